// A small JSON writer: objects, arrays, UTF-8 strings and numbers with 17
// significant digits (they read back to the same double).
#pragma once

#include <string>
#include <string_view>

class JsonWriter {
public:
    JsonWriter& BeginObject(std::string_view key = {});
    JsonWriter& EndObject();
    JsonWriter& BeginArray(std::string_view key);
    JsonWriter& EndArray();
    JsonWriter& Number(std::string_view key, double value);
    JsonWriter& Integer(std::string_view key, long long value);
    JsonWriter& Null(std::string_view key);
    JsonWriter& Boolean(std::string_view key, bool value);
    JsonWriter& String(std::string_view key, std::string_view value);
    JsonWriter& ArrayString(std::string_view value);
    JsonWriter& ArrayNumber(double value);

    const std::string& Text() const { return text_; }

    static std::string Quote(std::string_view text);

private:
    void Key(std::string_view key);
    std::string text_;
    bool first_ = true;
    int depth_ = 0;
};
