#include "Json.h"

#include <cmath>
#include <cstdio>

std::string JsonWriter::Quote(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void JsonWriter::Key(std::string_view key)
{
    if (!first_)
        text_ += ",";
    if (depth_ > 0)
        text_ += "\n" + std::string(2 * depth_, ' ');
    first_ = false;
    if (!key.empty())
        text_ += Quote(key) + ": ";
}

JsonWriter& JsonWriter::Null(std::string_view key)
{
    Key(key);
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::BeginObject(std::string_view key)
{
    if (depth_ > 0 || !text_.empty())
        Key(key);
    text_ += "{";
    ++depth_;
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    --depth_;
    text_ += "\n" + std::string(2 * depth_, ' ') + "}";
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray(std::string_view key)
{
    Key(key);
    text_ += "[";
    ++depth_;
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    --depth_;
    text_ += "]";
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::Number(std::string_view key, double value)
{
    Key(key);
    if (!std::isfinite(value)) {
        text_ += "null";
        return *this;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    text_ += buf;
    return *this;
}

JsonWriter& JsonWriter::Integer(std::string_view key, long long value)
{
    Key(key);
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view key, std::string_view value)
{
    Key(key);
    text_ += Quote(value);
    return *this;
}

JsonWriter& JsonWriter::ArrayString(std::string_view value)
{
    if (!first_)
        text_ += ", ";
    first_ = false;
    text_ += Quote(value);
    return *this;
}
