#include "tools/ephem/Json.h"

#include "data/Cp1252.h"

#include <cmath>
#include <cstdio>

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate
// or a code point beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

// A number with all 17 significant digits, so that a reader gets the same
// double back; JSON has no NaN or infinity, so those are written as null.
std::string JsonNumber(double value)
{
    if (!std::isfinite(value))
        return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

} // namespace

std::string JsonWriter::Quote(std::string_view text)
{
    std::string out = "\"";
    // JSON is UTF-8: a byte that starts no well-formed sequence (an argument
    // typed in a Windows-1252 or Latin-1 terminal) is taken as the
    // Windows-1252 character it stands for there.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        if (length == 0) {
            out += DataFiles::Cp1252ToUtf8(text.substr(i, 1));
            ++i;
            continue;
        }
        const char c = text[i++];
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

JsonWriter& JsonWriter::Boolean(std::string_view key, bool value)
{
    Key(key);
    text_ += value ? "true" : "false";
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
    text_ += JsonNumber(value);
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

JsonWriter& JsonWriter::ArrayNumber(double value)
{
    if (!first_)
        text_ += ", ";
    first_ = false;
    text_ += JsonNumber(value);
    return *this;
}
