// Sha256: the SHA-256 digest (FIPS 180-4) of a file or of bytes, as 64
// lower-case hexadecimal digits, the form sha256sum prints.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace Installer {

std::string Sha256Hex(std::string_view bytes);

// The digest of a file's contents, read in blocks; on a failure `error` is
// set and the result is empty.
std::string Sha256HexOfFile(const std::filesystem::path& file, std::error_code& error);

} // namespace Installer
