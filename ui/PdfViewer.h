// PdfViewer: opening the manual manual.pdf in the desktop's PDF viewer.
//
// The viewer is the program that the freedesktop MIME defaults associate with
// application/pdf. OpenManual asks `xdg-mime query default application/pdf`
// first; when that gives no usable desktop entry, it reads the association
// itself (FindPdfDesktopEntry) from the mimeapps.list files of the XDG search
// path:
//   $XDG_CONFIG_HOME, each of $XDG_CONFIG_DIRS, then the applications/
//   folders of $XDG_DATA_HOME and each of $XDG_DATA_DIRS; in each folder the
//   desktop-specific <desktop>-mimeapps.list ($XDG_CURRENT_DESKTOP, lower
//   case) before mimeapps.list. The first installed entry of a
//   [Default Applications] line wins; without one, the [Added Associations]
//   in the same order, then the mimeinfo.cache files of the applications/
//   folders. Entries named in [Removed Associations] are skipped.
// A desktop entry is installed when its file is found in an applications/
// folder (data home first; "a-b.desktop" may also live in a/b.desktop) and
// it is not Hidden=true.
//
// The Exec line of that entry becomes the command by the program's old rule
// (CleanCommand): cut at the first "%" (which also drops the field codes %f,
// %U ...), remove a leading double quote and a trailing one, then blanks and
// double quotes from the end. The cleaned command is split into the program
// and its arguments (SplitCommand) and started without a shell, with
// manual.pdf as its last argument and the data folder as working directory.
//
// No viewer, or a viewer that cannot be started: the notice "Zum Betrachten
// der Vorla-Nusk Hilfedatei muss ein Anzeigeprogramm für PDF-Dateien
// installiert und mit diesen verknüpft sein." (caption "Hinweis",
// exclamation icon).
#pragma once

#include "AppState.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace PdfViewer {

// The XDG base folders and desktop names that the lookup searches.
struct XdgFolders {
    std::filesystem::path ConfigHome;
    std::vector<std::filesystem::path> ConfigDirs;
    std::filesystem::path DataHome;
    std::vector<std::filesystem::path> DataDirs;
    QStringList CurrentDesktops; // lower case, most specific first

    // From the environment, with the XDG defaults for unset or empty
    // variables (~/.config, /etc/xdg, ~/.local/share, /usr/local/share:/usr/share).
    static XdgFolders FromEnvironment();
};

// The desktop entry id (e.g. "org.gnome.Evince.desktop") associated with
// mimeType, or an empty text.
QString FindDesktopEntry(const XdgFolders& folders, const QString& mimeType);

// The file of an installed desktop entry id, or nothing (not found, or
// Hidden=true).
std::optional<std::filesystem::path> LocateDesktopEntry(const XdgFolders& folders, const QString& id);

// The Exec value of the [Desktop Entry] group, with the value escapes (\s,
// \n, \t, \r, \\) resolved; nothing when the file or the key is missing.
std::optional<QString> DesktopEntryExec(const std::filesystem::path& file);

// The old rule: cut at the first "%", remove one leading and one trailing
// double quote, then blanks and double quotes from the end.
QString CleanCommand(QString command);

struct Launch {
    QString Program;
    QStringList Arguments; // ending with "manual.pdf"
};

// The cleaned command as program and arguments, manual.pdf appended.
// wasQuoted tells that the Exec value began with a double quote: the
// program path then runs to the next double quote (blanks included). A
// cleaned command that names an existing file as a whole is the program,
// blanks included. Otherwise the text is split at blanks outside double
// quotes; inside them a backslash escapes ", `, $ and \. Nothing for an
// empty command.
std::optional<Launch> SplitCommand(const QString& cleaned, bool wasQuoted);

// The launch for a desktop entry id: its Exec line cleaned and split.
std::optional<Launch> LaunchForEntry(const XdgFolders& folders, const QString& id);

// What `xdg-mime query default <mimeType>` prints (trimmed), or an empty
// text when the tool is missing or fails.
QString QueryXdgMime(const QString& mimeType);

// Starts program with arguments in workingDir without a shell; false when it
// could not be started.
using Starter = std::function<bool(const QString& program, const QStringList& arguments, const QString& workingDir)>;
bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingDir);

inline const QString NoViewerText = QStringLiteral(
    "Zum Betrachten der Vorla-Nusk Hilfedatei muss ein Anzeigeprogramm für PDF-Dateien installiert und mit "
    "diesen verknüpft sein.");

// OpenManual's work with its inputs given: the entry id that xdg-mime named
// (may be empty) is tried first, then the own lookup in folders.
void OpenManualWith(AppState& app, QWidget* parent, const XdgFolders& folders, const QString& queriedId,
                    const Starter& start);

} // namespace PdfViewer

// Hilfe1Click's work: manual.pdf of the data folder in the PDF viewer.
void OpenManual(AppState& app, QWidget* parent);
