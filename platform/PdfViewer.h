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
// The Exec line of that entry is read by the freedesktop.org rules for
// desktop entries (ExpandExec): split into arguments at blanks outside double quotes,
// then its field codes expanded: %f %F %u %U become the manual's path,
// %i the icon option, %c the entry's name, %k the entry's file, %% a
// percent sign; deprecated and unknown codes are dropped. A line without a
// file code gets the manual's path as its last argument. The program is
// started without a shell, in the data folder.
//
// No viewer, or a viewer that cannot be started: the notice "Zum Betrachten
// der Vorla-Nusk Hilfedatei muss ein Anzeigeprogramm für PDF-Dateien
// installiert und mit diesen verknüpft sein." (caption "Hinweis",
// exclamation icon).
#pragma once

#include "platform/Dialogs.h"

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

    // From the environment by the base folder rules of DesktopEntry.h: the
    // XDG defaults (~/.config, /etc/xdg, ~/.local/share,
    // /usr/local/share:/usr/share) for unset, empty or relative variables.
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

struct Launch {
    QString Program;
    QStringList Arguments;
};

// What the field codes %c, %i and %k of an entry stand for.
struct EntryFields {
    QString Name;     // the entry's Name (German where the entry has one)
    QString Icon;     // the entry's Icon, may be empty
    QString FilePath; // the desktop file
};

// The Exec value as program and arguments for opening file: split at blanks
// and tabs outside double quotes (inside them a backslash escapes ", `, $
// and \), then each argument's field codes expanded. An argument that is
// only %F or %U, or only %f or %u, becomes file; %i becomes "--icon" and the
// icon (nothing without one); %c the name, %k the file path, %% "%", inside
// an argument too. Deprecated codes (%d %D %n %N %v %m) and unknown ones are
// dropped, and an argument that consisted of them alone goes. Without any
// file code, file is appended. The first argument is the program; it may
// hold "%%" but no field code. Nothing when there is no program.
std::optional<Launch> ExpandExec(const QString& exec, const QString& file, const EntryFields& entry);

// The launch of a desktop entry id for opening file.
std::optional<Launch> LaunchForEntry(const XdgFolders& folders, const QString& id, const QString& file);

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
// (may be empty) is tried first, then the own lookup in folders. The viewer
// gets folder/manual.pdf and starts in folder.
void OpenManualWith(const std::filesystem::path& folder, Dialogs& boxes, QWidget* parent, const XdgFolders& folders,
                    const QString& queriedId, const Starter& start);

// The help command's work: manual.pdf of the data folder in the PDF viewer,
// or the notice.
void OpenManual(const std::filesystem::path& folder, Dialogs& boxes, QWidget* parent);

} // namespace PdfViewer
