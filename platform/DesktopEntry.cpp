/*
 * Chooses the XDG base folders and escapes desktop-entry values, using plain string scans only.
 */
#include "platform/DesktopEntry.h"

namespace DesktopEntry {

namespace fs = std::filesystem;

namespace {

// A path is absolute only if it starts with '/'; an empty value is not absolute, so the fallback
// applies.
bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// Splits the list on ':' and keeps the absolute entries in order: "/a::rel:/b" gives /a and /b.
std::vector<fs::path> AbsoluteEntries(std::string_view list)
{
    std::vector<fs::path> folders;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (IsAbsolute(entry))
            folders.emplace_back(entry);
        if (colon == std::string_view::npos)
            break;
        // A trailing colon leaves the list empty, which ends the loop; an entry after the last
        // colon ends it through the break.
        list.remove_prefix(colon + 1);
    }
    return folders;
}

} // namespace

fs::path BaseFolder(std::string_view value, const fs::path& fallback)
{
    return IsAbsolute(value) ? fs::path(value) : fallback;
}

std::vector<fs::path> BaseFolders(std::string_view value, std::string_view fallback)
{
    std::vector<fs::path> folders = AbsoluteEntries(value);
    // The fallback replaces the value only when the value has no absolute entry; the two are never
    // merged.
    return folders.empty() ? AbsoluteEntries(fallback) : folders;
}

std::string StringValue(std::string_view text)
{
    std::string value;
    for (const char c : text) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return value;
}

std::string ExecArgument(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // StringValue runs after quoting, so the backslashes just added are doubled too: "$" ends up
    // as "\\$" in the file.
    return StringValue(quoted);
}

} // namespace DesktopEntry
