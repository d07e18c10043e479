// Windows-1252 <-> UTF-8, total and round-tripping.
//
// The data files keep their lines as Windows-1252 bytes; the windows show
// Unicode. Every byte maps to one code point: 0x00-0x7F and 0xA0-0xFF to the
// same value, 0x80-0x9F to the Windows-1252 characters (Euro sign, quotes,
// dashes ...), and the five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) to the C1 controls of the same value. Utf8ToCp1252 maps
// each of those code points back to its byte; any other character, and each
// byte of a broken UTF-8 sequence, becomes '?'.
//
// FoldCase(bytes) is the one case folding of Windows-1252 text: lower case
// for A-Z and the Windows-1252 capitals (À-Þ without ×, Š Œ Ž Ÿ); every
// other byte unchanged, so the length stays (ß has no capital here).
#pragma once

#include <string>
#include <string_view>

namespace DataFiles {

std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);
std::string FoldCase(std::string_view bytes);

} // namespace DataFiles
