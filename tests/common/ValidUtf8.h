// Whether a text is well-formed UTF-8, for the checks of every output that
// leaves the program as UTF-8 (JSON, converted file lines).
#pragma once

#include <cstddef>
#include <string_view>

namespace TestText {

// True when every character of text is a lead byte followed by its
// continuation bytes and no sequence is longer than longestSequence bytes
// (4 for any UTF-8; 3 where only characters of the Basic Multilingual Plane
// may occur, such as converted Windows-1252).
inline bool IsValidUtf8(std::string_view text, std::size_t longestSequence = 4)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || length > longestSequence || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace TestText
