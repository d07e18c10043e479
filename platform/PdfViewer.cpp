/*
 * Opens the program's PDF manual in the desktop's PDF viewer, following the XDG rules for default
 * applications. The viewer's desktop-entry id comes from xdg-mime when it answers, else from the
 * mimeapps.list files and the mimeinfo.cache files. The id is then located in the application
 * folders, its Exec line is split and its field codes are expanded into a program and arguments,
 * and the starter runs them in the manual's folder. If no viewer is found, or it fails to start,
 * the user gets a message box instead.
 */
#include "platform/PdfViewer.h"

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTextStream>

#include <set>

namespace fs = std::filesystem;

namespace PdfViewer {

namespace {

fs::path ToPath(const QString& text)
{
    // The path is built from the text's UTF-8 bytes.
    return fs::path(text.toStdString());
}

// An ini-style file (mimeapps.list, mimeinfo.cache, a desktop entry): for
// each group, its keys and values in file order. Comments and blank lines
// are skipped; blanks around "=" are ignored.
using Group = std::vector<std::pair<QString, QString>>;
using IniFile = std::vector<std::pair<QString, Group>>;

// Returns nullopt only when the file cannot be opened; an empty file gives an empty IniFile. Key
// lines before the first group header are dropped. Repeated groups and keys are kept as separate
// entries in file order.
std::optional<IniFile> ReadIniFile(const fs::path& file)
{
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    IniFile ini;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        QString line = in.readLine();
        // Drops the carriage return that a file with CRLF line ends leaves on each line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // A header is recognized on the trimmed line, so "  [Desktop Entry]  " gives the group
        // "Desktop Entry".
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            ini.emplace_back(trimmed.mid(1, trimmed.size() - 2), Group{});
            continue;
        }
        // A line without "=" is skipped. The key is trimmed, but the value loses only its leading
        // blanks and keeps any trailing ones.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || ini.empty())
            continue;
        QString value = line.mid(equals + 1);
        while (!value.isEmpty() && (value.front() == QLatin1Char(' ') || value.front() == QLatin1Char('\t')))
            value.remove(0, 1);
        ini.back().second.emplace_back(line.left(equals).trimmed(), value);
    }
    return ini;
}

// The ids of a "mime=a.desktop;b.desktop;" value in group of ini.
QStringList IdsIn(const IniFile& ini, const QString& group, const QString& mimeType)
{
    // Every group of that name and every matching key contribute, so duplicates stay in order.
    // "a.desktop;;b.desktop" gives two ids, because empty parts are skipped.
    QStringList ids;
    for (const auto& [name, entries] : ini) {
        if (name != group)
            continue;
        for (const auto& [key, value] : entries) {
            if (key != mimeType)
                continue;
            for (const QString& id : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString trimmed = id.trimmed();
                if (!trimmed.isEmpty())
                    ids.append(trimmed);
            }
        }
    }
    return ids;
}

std::vector<fs::path> ApplicationFolders(const XdgFolders& folders)
{
    // The user's data home comes before each system data dir, each with "applications" appended.
    std::vector<fs::path> dirs{folders.DataHome / "applications"};
    for (const fs::path& dir : folders.DataDirs)
        dirs.push_back(dir / "applications");
    return dirs;
}

// The mimeapps.list files in the order of precedence.
std::vector<fs::path> MimeAppsLists(const XdgFolders& folders)
{
    // Precedence is config home, then config dirs, then the application folders. Within each
    // folder the desktop-specific lists come before the plain one. With CurrentDesktops {"gnome"},
    // the first two files are ConfigHome/gnome-mimeapps.list and ConfigHome/mimeapps.list.
    std::vector<fs::path> dirs{folders.ConfigHome};
    dirs.insert(dirs.end(), folders.ConfigDirs.begin(), folders.ConfigDirs.end());
    for (const fs::path& dir : ApplicationFolders(folders))
        dirs.push_back(dir);
    std::vector<fs::path> files;
    for (const fs::path& dir : dirs) {
        for (const QString& desktop : folders.CurrentDesktops)
            files.push_back(dir / (desktop.toStdString() + "-mimeapps.list"));
        files.push_back(dir / "mimeapps.list");
    }
    return files;
}

// The desktop entry with this id below dir: "a-b.desktop" is dir/a-b.desktop
// or, in a subfolder, dir/a/b.desktop.
std::optional<fs::path> FindIdBelow(const fs::path& dir, const QString& id)
{
    // The error_code overloads report failure as false or as an ended loop instead of throwing.
    std::error_code error;
    const fs::path direct = dir / id.toStdString();
    if (fs::is_regular_file(direct, error))
        return direct;
    if (!id.contains(QLatin1Char('-')) || !fs::is_directory(dir, error))
        return std::nullopt;
    // The walk stops at the first error and returns the first match in iteration order. For
    // example, dir/kde/okular.desktop has the relative path "kde/okular.desktop", which becomes
    // "kde-okular.desktop".
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        QString relative = QString::fromStdString(fs::relative(it->path(), dir, error).generic_string());
        relative.replace(QLatin1Char('/'), QLatin1Char('-'));
        if (relative == id)
            return it->path();
    }
    return std::nullopt;
}

// The [Desktop Entry] value of key, value escapes resolved.
std::optional<QString> DesktopEntryValue(const fs::path& file, const QString& key)
{
    const std::optional<IniFile> ini = ReadIniFile(file);
    if (!ini)
        return std::nullopt;
    for (const auto& [name, entries] : *ini) {
        if (name != QLatin1String("Desktop Entry"))
            continue;
        for (const auto& [k, raw] : entries) {
            if (k != key)
                continue;
            QString value;
            for (qsizetype i = 0; i < raw.size(); ++i) {
                const QChar c = raw[i];
                if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
                    value += c;
                    continue;
                }
                switch (raw[++i].unicode()) {
                case 's': value += QLatin1Char(' '); break;
                case 'n': value += QLatin1Char('\n'); break;
                case 't': value += QLatin1Char('\t'); break;
                case 'r': value += QLatin1Char('\r'); break;
                case '\\': value += QLatin1Char('\\'); break;
                default: value += c; value += raw[i]; break;
                }
            }
            return value;
        }
        return std::nullopt; // only the first [Desktop Entry] group counts
    }
    return std::nullopt;
}

bool IsInstalled(const XdgFolders& folders, const QString& id)
{
    // Also false for an entry that says Hidden=true, since LocateDesktopEntry then returns
    // nothing.
    return LocateDesktopEntry(folders, id).has_value();
}

// Splits text at blanks outside double quotes; inside them a backslash
// escapes ", `, $ and \. An unclosed quote runs to the end.
QStringList SplitArguments(const QString& text)
{
    // Outside quotes a backslash is literal. Quotes join adjacent text, so ab"c d" gives the
    // single word "abc d". An empty "" still gives one empty word, because it sets inWord. For
    // example, a "b c" d gives a, "b c" and d.
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size()
                       && QStringLiteral("\"`$\\").contains(text[i + 1])) {
                word += text[++i];
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

} // namespace

XdgFolders XdgFolders::FromEnvironment()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const auto value = [&env](const char* name) { return env.value(QString::fromLatin1(name)).toStdString(); };
    const fs::path home = ToPath(QDir::homePath());
    XdgFolders folders;
    // Each base folder is derived from its variable, with the usual XDG default handed in for when
    // it is unset.
    folders.ConfigHome = DesktopEntry::BaseFolder(value("XDG_CONFIG_HOME"), home / ".config");
    folders.ConfigDirs = DesktopEntry::BaseFolders(value("XDG_CONFIG_DIRS"), "/etc/xdg");
    folders.DataHome = DesktopEntry::BaseFolder(value("XDG_DATA_HOME"), home / ".local/share");
    folders.DataDirs = DesktopEntry::BaseFolders(value("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
    // Desktop names are lowercased for the list names, so "GNOME:Unity" gives "gnome" and "unity".
    for (const QString& desktop :
         env.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.CurrentDesktops.append(desktop.toLower());
    return folders;
}

std::optional<fs::path> LocateDesktopEntry(const XdgFolders& folders, const QString& id)
{
    // An id is a bare file name, so an empty id or one containing '/' is refused. This also makes
    // the empty id from a failed FindDesktopEntry come back as nothing.
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return std::nullopt;
    // The first application folder holding the id decides, in the order of ApplicationFolders.
    for (const fs::path& dir : ApplicationFolders(folders)) {
        if (const std::optional<fs::path> file = FindIdBelow(dir, id)) {
            // The first file of an id hides the later ones, also when it
            // says Hidden=true (the entry was deleted by the user).
            const std::optional<QString> hidden = DesktopEntryValue(*file, QStringLiteral("Hidden"));
            if (hidden && hidden->trimmed() == QLatin1String("true"))
                return std::nullopt;
            return file;
        }
    }
    return std::nullopt;
}

QString FindDesktopEntry(const XdgFolders& folders, const QString& mimeType)
{
    // Each list is read once, in precedence order; missing or unopenable files are left out.
    std::vector<IniFile> lists;
    for (const fs::path& file : MimeAppsLists(folders)) {
        if (std::optional<IniFile> ini = ReadIniFile(file))
            lists.push_back(std::move(*ini));
    }

    // A default that is not installed is passed over in favour of the next default, even in a less
    // important file.
    for (const IniFile& ini : lists) {
        for (const QString& id : IdsIn(ini, QStringLiteral("Default Applications"), mimeType)) {
            if (IsInstalled(folders, id))
                return id;
        }
    }

    // Removed associations hide the added ones of their own and of less
    // important files, and the caches.
    std::set<QString> removed;
    // Removed associations never hide defaults, since defaults were all tried above. Each file's
    // removals are added before its own added ids are checked.
    for (const IniFile& ini : lists) {
        for (const QString& id : IdsIn(ini, QStringLiteral("Removed Associations"), mimeType))
            removed.insert(id);
        for (const QString& id : IdsIn(ini, QStringLiteral("Added Associations"), mimeType)) {
            if (!removed.count(id) && IsInstalled(folders, id))
                return id;
        }
    }
    // Cache ids are filtered by the removals of every list file.
    for (const fs::path& dir : ApplicationFolders(folders)) {
        const std::optional<IniFile> cache = ReadIniFile(dir / "mimeinfo.cache");
        if (!cache)
            continue;
        for (const QString& id : IdsIn(*cache, QStringLiteral("MIME Cache"), mimeType)) {
            if (!removed.count(id) && IsInstalled(folders, id))
                return id;
        }
    }
    // An empty id means no viewer was found.
    return {};
}

std::optional<QString> DesktopEntryExec(const fs::path& file)
{
    return DesktopEntryValue(file, QStringLiteral("Exec"));
}

namespace {

// The field codes a launch of one file can fill; the deprecated ones and
// unknown letters expand to nothing.
struct Expansion {
    QStringList words; // for a code that stands alone as an argument
    QString text;      // for a code inside an argument
};

// Both %i with no icon and a nullopt add nothing. As a standalone word, %i gives two arguments,
// "--icon" and the icon; inside a word it gives the text "--icon NAME".
std::optional<Expansion> FieldCode(QChar code, const QString& file, const EntryFields& entry)
{
    switch (code.unicode()) {
    case 'f': case 'F': case 'u': case 'U': return Expansion{{file}, file};
    case 'i':
        if (entry.Icon.isEmpty())
            return Expansion{};
        return Expansion{{QStringLiteral("--icon"), entry.Icon}, QStringLiteral("--icon ") + entry.Icon};
    case 'c': return Expansion{{entry.Name}, entry.Name};
    case 'k': return Expansion{{entry.FilePath}, entry.FilePath};
    case '%': return Expansion{{QStringLiteral("%")}, QStringLiteral("%")};
    default: return std::nullopt; // deprecated (%d %D %n %N %v %m) or unknown
    }
}

bool IsFileCode(QChar code)
{
    return QStringLiteral("fFuU").contains(code);
}

} // namespace

// Returns nullopt for an empty Exec line or a program that still holds '%'. A lone trailing '%' in
// an argument is kept as is. Each file code expands to the file again, so "%f %f" passes it twice.
std::optional<Launch> ExpandExec(const QString& exec, const QString& file, const EntryFields& entry)
{
    QStringList words = SplitArguments(exec);
    if (words.isEmpty())
        return std::nullopt;
    // The program itself holds no field code, only perhaps a "%%".
    Launch launch;
    launch.Program = words.takeFirst().replace(QStringLiteral("%%"), QStringLiteral("%"));
    if (launch.Program.isEmpty() || launch.Program.contains(QLatin1Char('%')))
        return std::nullopt;

    bool hadFile = false;
    for (const QString& word : words) {
        // A two-character word beginning with '%' is a standalone code. It is replaced by its
        // words, or by no argument at all for %d and unknown codes.
        if (word.size() == 2 && word[0] == QLatin1Char('%')) {
            hadFile = hadFile || IsFileCode(word[1]);
            if (const std::optional<Expansion> e = FieldCode(word[1], file, entry))
                launch.Arguments += e->words;
            continue;
        }
        QString text;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] != QLatin1Char('%') || i + 1 == word.size()) {
                text += word[i];
                continue;
            }
            const QChar code = word[++i];
            hadFile = hadFile || IsFileCode(code);
            if (const std::optional<Expansion> e = FieldCode(code, file, entry))
                text += e->text;
        }
        launch.Arguments.append(text);
    }
    // With no file code in the line, the file is appended. For example, "evince" becomes evince
    // with the single argument /dir/manual.pdf.
    if (!hadFile)
        launch.Arguments.append(file);
    return launch;
}

std::optional<Launch> LaunchForEntry(const XdgFolders& folders, const QString& id, const QString& file)
{
    const std::optional<fs::path> entryFile = LocateDesktopEntry(folders, id);
    if (!entryFile)
        return std::nullopt;
    const std::optional<QString> exec = DesktopEntryExec(*entryFile);
    if (!exec)
        return std::nullopt;
    EntryFields fields;
    // The German name is preferred, then Name, then empty.
    fields.Name = DesktopEntryValue(*entryFile, QStringLiteral("Name[de]"))
                      .value_or(DesktopEntryValue(*entryFile, QStringLiteral("Name")).value_or(QString()));
    fields.Icon = DesktopEntryValue(*entryFile, QStringLiteral("Icon")).value_or(QString());
    fields.FilePath = QString::fromStdString(entryFile->string());
    return ExpandExec(*exec, file, fields);
}

QString QueryXdgMime(const QString& mimeType)
{
    // Gives an empty id when xdg-mime is not installed, does not finish within 5 seconds (it is
    // then killed), crashes or exits non-zero. Trimming drops the trailing newline.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    // Has the shape of a Starter, so it can be handed to OpenManualWith.
    return QProcess::startDetached(program, arguments, workingDir);
}

void OpenManualWith(const fs::path& folder, Dialogs& boxes, QWidget* parent, const XdgFolders& folders,
                    const QString& queriedId, const Starter& start)
{
    // The manual is always manual.pdf in folder, and the viewer is started with folder as its
    // working directory.
    const QString manual = QString::fromStdString((folder / "manual.pdf").string());
    std::optional<Launch> launch;
    // The queried id goes first. If it is empty, cannot be located or has no usable Exec, the id
    // from the file search is tried instead.
    if (!queriedId.isEmpty())
        launch = LaunchForEntry(folders, queriedId, manual);
    if (!launch)
        launch = LaunchForEntry(folders, FindDesktopEntry(folders, QStringLiteral("application/pdf")), manual);
    // The hint box appears both when no launch could be built and when the starter reports
    // failure.
    if (!launch || !start(launch->Program, launch->Arguments, QString::fromStdString(folder.string())))
        boxes.message(parent, QStringLiteral("Hinweis"), NoViewerText, Dialogs::Icon::Exclamation);
}

void OpenManual(const fs::path& folder, Dialogs& boxes, QWidget* parent)
{
    // Takes the folders from the environment and asks xdg-mime first.
    OpenManualWith(folder, boxes, parent, XdgFolders::FromEnvironment(),
                   QueryXdgMime(QStringLiteral("application/pdf")), StartDetached);
}

} // namespace PdfViewer
