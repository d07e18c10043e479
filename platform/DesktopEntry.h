// DesktopEntry: the freedesktop.org rules for desktop entries and for the
// XDG base folders, shared by the installer (it writes the user's start-menu
// entry) and the help command (it reads the entry of the PDF viewer).
// Standard library only, so that the installer's steps need no Qt.
//
// BaseFolder(value, fallback)
//   A single base folder ($XDG_DATA_HOME, $XDG_CONFIG_HOME): the variable's
//   value when it is an absolute path, else the fallback. Unset, empty and
//   relative values are ignored, as the base folder rules ask: a relative
//   value would make the folder depend on the working directory.
//
// BaseFolders(value, fallback)
//   A list of base folders ($XDG_DATA_DIRS, $XDG_CONFIG_DIRS), separated by
//   ':': the absolute entries of the value in their order, or those of the
//   fallback when the value holds none.
//
// StringValue(text)
//   A string value as it stands in the entry file: "\" becomes "\\".
//
// ExecArgument(text)
//   One argument of an Exec line as it stands in the entry file: double
//   quotes around it; inside, '"', '`', '$' and '\' get a backslash; "%"
//   becomes "%%" (no field code); then the string rule doubles every "\".
//   "/a b/$x" gives the characters "/a b/\\$x" in quotes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace DesktopEntry {

std::filesystem::path BaseFolder(std::string_view value, const std::filesystem::path& fallback);
std::vector<std::filesystem::path> BaseFolders(std::string_view value, std::string_view fallback);

std::string StringValue(std::string_view text);
std::string ExecArgument(std::string_view text);

} // namespace DesktopEntry
