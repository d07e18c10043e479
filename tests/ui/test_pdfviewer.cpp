// The help command's PDF viewer: the Exec line split and its field codes
// expanded, the lookup through XDG folders (fixtures in fixtures/pdf, see
// its README) and OpenManual's start or notice.
//
//   ExpandExec("flatpak run ... @@ %U @@", file, entry) -> program + arguments
//   FindDesktopEntry(folders, "application/pdf") -> "home-viewer.desktop"
//   LaunchForEntry(folders, id, file)
//   OpenManualWith(folder, boxes, parent, folders, xdgMimeAnswer, starter)
#include "platform/PdfViewer.h"
#include "tests/ui/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace fs = std::filesystem;

using PdfViewer::XdgFolders;

namespace {

// Root of the fixture tree; every folder name given to Folders below is taken relative to it.
const fs::path Fixtures = PDF_FIXTURES;
// The manual's path as the lookup tests pass it: with a blank, one argument.
const QString Manual = QStringLiteral("/srv/Vorla Daten/manual.pdf");

// Folders of the fixture tree; an empty name stands for a folder that does
// not exist.
XdgFolders Folders(const QString& configHome, const QStringList& configDirs, const QString& dataHome,
                   const QStringList& dataDirs, const QStringList& desktops = {})
{
    // Maps an empty name to a path that is not there rather than to Fixtures itself, which an
    // empty relative part would give and which would make the whole tree a candidate folder.
    const auto in = [](const QString& name) {
        return name.isEmpty() ? Fixtures / "does-not-exist" : Fixtures / name.toStdString();
    };
    XdgFolders folders;
    folders.ConfigHome = in(configHome);
    for (const QString& dir : configDirs)
        folders.ConfigDirs.push_back(in(dir));
    folders.DataHome = in(dataHome);
    for (const QString& dir : dataDirs)
        folders.DataDirs.push_back(in(dir));
    // Desktop names are kept in order; the "desktop-specific list first" row relies on a name here
    // to make a desktop's own association list win.
    folders.CurrentDesktops = desktops;
    return folders;
}

// One recorded call of the starter, so a test can check the program, its arguments and the working
// directory without starting anything.
struct StartCall {
    QString program;
    QStringList arguments;
    QString workingDir;
};

} // namespace

// Registering XdgFolders as a metatype is what lets the _data slots use it as a QTest column and
// QFETCH read it back.
Q_DECLARE_METATYPE(XdgFolders)

class TestPdfViewer : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs each slot without the _data suffix once per row that its _data slot adds.
    void expandExec_data();
    void expandExec();
    void desktopEntryExec();
    void lookup_data();
    void lookup();
    void openManualStartsTheViewer();
    void openManualPrefersTheQueriedEntry();
    void openManualReportsMissingOrFailingViewer_data();
    void openManualReportsMissingOrFailingViewer();
    void openManualStartsARealProgram_data();
    void openManualStartsARealProgram();
    void openManualReportsAProgramThatCannotStart();
    void foldersFromTheEnvironment();
    void queryXdgMime();
    void openManualFromTheEnvironment();
};

// Each row gives an Exec line and what ExpandExec must make of it; an empty program means it must
// return no launch at all.
void TestPdfViewer::expandExec_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("program"); // empty: no launch
    QTest::addColumn<QStringList>("arguments");
    const QString f = Manual;
    // With no file field code in the line, the manual's path is appended as the last argument.
    QTest::newRow("bare program: the file appended") << "evince" << "evince" << QStringList{f};
    QTest::newRow("options, no file code") << "evince --fullscreen" << "evince" << QStringList{"--fullscreen", f};
    QTest::newRow("%U alone") << "evince %U" << "evince" << QStringList{f};
    // The @@ markers stay as arguments of their own and %U is replaced in place, so the file lands
    // between them.
    QTest::newRow("Flatpak file forwarding keeps the closing @@")
        << "/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=evince --file-forwarding "
           "org.gnome.Evince @@ %U @@"
        << "/usr/bin/flatpak"
        << QStringList{"run", "--branch=stable", "--arch=x86_64", "--command=evince", "--file-forwarding",
                       "org.gnome.Evince", "@@", f, "@@"};
    // The quoted program path stays one word with its blanks, and the quotes are removed.
    QTest::newRow("quoted program path with blanks") << R"("/opt/My Viewer/viewer" %f)" << "/opt/My Viewer/viewer"
                                                     << QStringList{f};
    QTest::newRow("quoted field code") << R"(viewer "%f")" << "viewer" << QStringList{f};
    QTest::newRow("%u and %F") << "viewer %u --also %F" << "viewer" << QStringList{f, "--also", f};
    QTest::newRow("file code inside an argument") << "viewer --file=%f" << "viewer" << QStringList{"--file=" + f};
    // %% becomes a single percent sign and does not start a field code.
    QTest::newRow("%% is a percent sign") << "viewer --zoom=100%% %f" << "viewer" << QStringList{"--zoom=100%", f};
    // %i expands to two arguments, "--icon" and the entry's icon; %c gives the entry's name and %k
    // the desktop file's path, as set in expandExec.
    QTest::newRow("%i %c %k") << "viewer %i --title=%c %k %f" << "viewer"
                              << QStringList{"--icon", "doc-viewer", "--title=Betrachter",
                                             "/usr/share/applications/v.desktop", f};
    // Deprecated codes vanish even inside a word: "-x%d" leaves "-x".
    QTest::newRow("deprecated codes dropped") << "viewer %d %D %n %N %v %m -x%d %f" << "viewer"
                                              << QStringList{"-x", f};
    // The row expects only the manual's path as argument, with no literal %1 left behind.
    QTest::newRow("registry-style %1 is no field code") << R"("/opt/PDF Viewer/bin/viewer" "%1")"
                                                        << "/opt/PDF Viewer/bin/viewer" << QStringList{f};
    // Inside double quotes, backslash escapes of a quote and of a dollar sign are resolved.
    QTest::newRow("quoted argument with escapes") << R"(viewer "--title=a \"b\" \$c" %f)" << "viewer"
                                                  << QStringList{R"(--title=a "b" $c)", f};
    QTest::newRow("blanks and tabs between words") << "viewer   -a\t-b" << "viewer" << QStringList{"-a", "-b", f};
    // A field code where the program should be, an Exec of only quotes and blanks, and an empty
    // Exec all yield no launch.
    QTest::newRow("a field code as the program") << "%f" << "" << QStringList{};
    QTest::newRow("only quotes and blanks") << R"("" " )" << "" << QStringList{};
    QTest::newRow("empty") << "" << "" << QStringList{};
}

void TestPdfViewer::expandExec()
{
    QFETCH(QString, exec);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    // The entry's name, icon and desktop file path, which %c, %i and %k draw from.
    const PdfViewer::EntryFields entry{QStringLiteral("Betrachter"), QStringLiteral("doc-viewer"),
                                       QStringLiteral("/usr/share/applications/v.desktop")};
    const auto launch = PdfViewer::ExpandExec(exec, Manual, entry);
    // A launch must exist exactly when the row names a program.
    QCOMPARE(launch.has_value(), !program.isEmpty());
    if (launch) {
        QCOMPARE(launch->Program, program);
        QCOMPARE(launch->Arguments, arguments);
    }
    // Without an icon, %i gives nothing.
    if (exec.contains(QStringLiteral("%i"))) {
        // Only the "%i %c %k" row reaches here; with an empty icon the line must still launch,
        // just without the icon pair.
        const auto plain = PdfViewer::ExpandExec(exec, Manual, {QStringLiteral("B"), QString(), QString()});
        QVERIFY(plain);
        QVERIFY(!plain->Arguments.contains(QStringLiteral("--icon")));
    }
}

void TestPdfViewer::desktopEntryExec()
{
    // The Exec of [Desktop Entry] only (not a localised key, not an action).
    QCOMPARE(PdfViewer::DesktopEntryExec(Fixtures / "data-system/applications/system-viewer.desktop"),
             std::optional<QString>(QStringLiteral("/usr/bin/system-viewer %f")));
    QCOMPARE(PdfViewer::DesktopEntryExec(Fixtures / "data-home/applications/home-viewer.desktop"),
             std::optional<QString>(QStringLiteral(R"("/opt/PDF Viewer/bin/viewer" "%1")")));
    // Value escapes resolved.
    QCOMPARE(PdfViewer::DesktopEntryExec(Fixtures / "data-system/applications/vendor/nested.desktop"),
             std::optional<QString>(QStringLiteral("nested-viewer --page 1 %u")));
    // A desktop file without an Exec key and a file that does not exist both give no value.
    QCOMPARE(PdfViewer::DesktopEntryExec(Fixtures / "data-system/applications/noexec.desktop"), std::nullopt);
    QCOMPARE(PdfViewer::DesktopEntryExec(Fixtures / "data-system/applications/missing.desktop"), std::nullopt);
}

// Each row builds a fixture folder set; id is what FindDesktopEntry must return, and program and
// arguments are what LaunchForEntry must make of that id.
void TestPdfViewer::lookup_data()
{
    QTest::addColumn<XdgFolders>("folders");
    QTest::addColumn<QString>("id");      // empty: no association
    QTest::addColumn<QString>("program"); // empty: no launch
    QTest::addColumn<QStringList>("arguments");
    const QString pdf = Manual;
    const QStringList system{QStringLiteral("data-system")};

    // The user's config list is read before the system one; by the row's name it also names an
    // entry that is not installed, which the lookup passes over.
    QTest::newRow("user default, missing entry skipped")
        << Folders("config-home", {"config-system"}, "data-home", system) << "home-viewer.desktop"
        << "/opt/PDF Viewer/bin/viewer" << QStringList{pdf};
    // An empty config home maps to a missing folder, so the association comes from config-system.
    QTest::newRow("system default without a user list")
        << Folders("", {"config-system"}, "data-home", system) << "system-viewer.desktop" << "/usr/bin/system-viewer"
        << QStringList{pdf};
    QTest::newRow("desktop-specific list first")
        << Folders("", {"config-system"}, "data-home", system, {"xfce"}) << "xfce-viewer.desktop" << "xfce-viewer"
        << QStringList{"--fullscreen", pdf};
    QTest::newRow("hidden entry shadows the system one, cache used")
        << Folders("", {"config-system"}, "data-hidden", system) << "cached-viewer.desktop" << "cached-viewer"
        << QStringList{pdf};
    QTest::newRow("mimeinfo.cache without any list")
        << Folders("", {}, "", system) << "cached-viewer.desktop" << "cached-viewer" << QStringList{pdf};
    QTest::newRow("added association before the cache")
        << Folders("config-added", {}, "", system) << "added-viewer.desktop" << "added-viewer" << QStringList{pdf};
    // The removed association leaves no id at all, so the lookup stops there and nothing is
    // launched.
    QTest::newRow("removed association hides the cache entry")
        << Folders("config-removed", {}, "", system) << "" << "" << QStringList{};
    // The entry is found but has no Exec, so FindDesktopEntry succeeds while LaunchForEntry
    // returns nothing; the two steps fail independently.
    QTest::newRow("desktop entry without Exec")
        << Folders("config-noexec", {}, "", system) << "noexec.desktop" << "" << QStringList{};
    // With no data folders, the association cannot be resolved to a desktop file, and
    // FindDesktopEntry returns an empty id instead of the bare name.
    QTest::newRow("association to a missing desktop file")
        << Folders("config-missing", {}, "", {}) << "" << "" << QStringList{};
    // The desktop file lives in applications/vendor/nested.desktop; its id joins the subfolder to
    // the file name with a dash.
    QTest::newRow("entry id in a subfolder")
        << Folders("config-nested", {}, "", system) << "vendor-nested.desktop" << "nested-viewer"
        << QStringList{"--page", "1", pdf};
    QTest::newRow("Flatpak viewer: the file between the @@ markers")
        << Folders("config-flatpak", {}, "", system) << "org.gnome.Evince.desktop" << "/usr/bin/flatpak"
        << QStringList{"run", "--branch=stable", "--arch=x86_64", "--command=evince", "--file-forwarding",
                       "org.gnome.Evince", "@@", pdf, "@@"};
    // Every folder missing: no id and no launch.
    QTest::newRow("nothing at all") << Folders("", {}, "", {}) << "" << "" << QStringList{};
}

void TestPdfViewer::lookup()
{
    QFETCH(XdgFolders, folders);
    QFETCH(QString, id);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);

    const QString found = PdfViewer::FindDesktopEntry(folders, QStringLiteral("application/pdf"));
    QCOMPARE(found, id);
    // The id is passed on even when it is empty, so LaunchForEntry must also give no launch for an
    // empty id.
    const auto launch = PdfViewer::LaunchForEntry(folders, found, Manual);
    QCOMPARE(launch.has_value(), !program.isEmpty());
    if (launch) {
        QCOMPARE(launch->Program, program);
        QCOMPARE(launch->Arguments, arguments);
    }
}

void TestPdfViewer::openManualStartsTheViewer()
{
    ScriptedDialogs boxes;
    const fs::path folder = "/srv/vorla";
    QList<StartCall> calls;
    // The starter replaces the real process start and records every call; returning true reports a
    // successful start.
    const auto starter = [&](const QString& program, const QStringList& arguments, const QString& dir) {
        calls.append({program, arguments, dir});
        return true;
    };
    // An empty xdg-mime answer leaves the choice to the package's own lookup, which finds
    // home-viewer through config-home.
    PdfViewer::OpenManualWith(folder, boxes, nullptr, Folders("config-home", {}, "data-home", {"data-system"}), QString(),
                              starter);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].program, QStringLiteral("/opt/PDF Viewer/bin/viewer"));
    // The manual is expected as manual.pdf inside the data folder, and the viewer runs in that
    // folder.
    QCOMPARE(calls[0].arguments, QStringList{QStringLiteral("/srv/vorla/manual.pdf")});
    QCOMPARE(calls[0].workingDir, QStringLiteral("/srv/vorla"));
    QVERIFY(boxes.shown.isEmpty());
}

void TestPdfViewer::openManualPrefersTheQueriedEntry()
{
    // xdg-mime's answer comes first; an answer that names no installed entry
    // falls back to the own lookup.
    ScriptedDialogs boxes;
    // An empty data folder path is enough here, since only the started program is checked.
    const fs::path folder;
    QStringList programs;
    const auto starter = [&](const QString& program, const QStringList&, const QString&) {
        programs.append(program);
        return true;
    };
    const XdgFolders folders = Folders("config-home", {}, "data-home", {"data-system"});
    // An answer naming an installed entry with an Exec line is used directly: system-viewer.
    PdfViewer::OpenManualWith(folder, boxes, nullptr, folders, QStringLiteral("system-viewer.desktop"), starter);
    // ghost.desktop is installed nowhere, so the own lookup picks home-viewer.
    PdfViewer::OpenManualWith(folder, boxes, nullptr, folders, QStringLiteral("ghost.desktop"), starter);
    // noexec.desktop is installed but has no Exec, so it also falls back to home-viewer rather
    // than failing.
    PdfViewer::OpenManualWith(folder, boxes, nullptr, folders, QStringLiteral("noexec.desktop"), starter);
    QCOMPARE(programs, (QStringList{"/usr/bin/system-viewer", "/opt/PDF Viewer/bin/viewer",
                                    "/opt/PDF Viewer/bin/viewer"}));
    QVERIFY(boxes.shown.isEmpty());
}

// starts counts the calls the starter must get: a missing association or Exec never reaches it,
// while a start that fails reaches it once.
void TestPdfViewer::openManualReportsMissingOrFailingViewer_data()
{
    QTest::addColumn<XdgFolders>("folders");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<int>("starts");
    QTest::newRow("no association") << Folders("config-removed", {}, "", {"data-system"}) << true << 0;
    QTest::newRow("entry without Exec") << Folders("config-noexec", {}, "", {"data-system"}) << true << 0;
    QTest::newRow("viewer cannot be started") << Folders("", {"config-system"}, "", {"data-system"}) << false << 1;
}

void TestPdfViewer::openManualReportsMissingOrFailingViewer()
{
    QFETCH(XdgFolders, folders);
    QFETCH(bool, startSucceeds);
    QFETCH(int, starts);
    ScriptedDialogs boxes;
    const fs::path folder;
    int started = 0;
    const auto starter = [&](const QString&, const QStringList&, const QString&) {
        ++started;
        return startSucceeds;
    };
    PdfViewer::OpenManualWith(folder, boxes, nullptr, folders, QString(), starter);
    QCOMPARE(started, starts);
    // All three cases end in the same single notice, with the same caption, text, icon and
    // buttons.
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("Hinweis"));
    QCOMPARE(boxes.shown[0].text,
             QStringLiteral("Zum Betrachten der Vorla-Nusk Hilfedatei muss ein Anzeigeprogramm für PDF-Dateien "
                            "installiert und mit diesen verknüpft sein."));
    QCOMPARE(boxes.shown[0].icon, Dialogs::Icon::Exclamation);
    QCOMPARE(boxes.shown[0].buttons, Dialogs::Buttons::Ok);
}

namespace {

// A data folder and an XDG tree whose PDF viewer is a shell script in a
// folder with a blank in its name; the script writes its working directory
// and its arguments into args.txt there.
struct ScriptViewer {
    // The scratch root, removed together with everything in it when the viewer object is
    // destroyed.
    QTemporaryDir root;
    QString dataFolder;
    QString output;
    XdgFolders folders;

    explicit ScriptViewer(const QString& exec)
    {
        // Both the data folder and the script's folder have a blank in their names, so quoting of
        // the program path and of the working directory is exercised for real.
        QDir(root.path()).mkpath(QStringLiteral("Vorla Daten"));
        QDir(root.path()).mkpath(QStringLiteral("PDF Viewer"));
        QDir(root.path()).mkpath(QStringLiteral("data/applications"));
        QDir(root.path()).mkpath(QStringLiteral("config"));
        dataFolder = root.filePath(QStringLiteral("Vorla Daten"));
        output = root.filePath(QStringLiteral("Vorla Daten/args.txt"));
        const QString script = root.filePath(QStringLiteral("PDF Viewer/viewer.sh"));
        // The script writes into args.tmp relative to its working directory and then renames it,
        // so args.txt in the data folder appears only if the viewer started there, and appears
        // fully written.
        Write(script, "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > args.tmp && mv args.tmp args.txt\n");
        // Without the execute bit the start would fail and the test would see the notice instead.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Write(root.filePath(QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\napplication/pdf=script.desktop\n");
        // @DIR@ becomes the scratch root; the Exec value is copied before replace because exec is
        // const.
        Write(root.filePath(QStringLiteral("data/applications/script.desktop")),
              ("[Desktop Entry]\nType=Application\nName=Script\nExec=" + QString(exec).replace("@DIR@", root.path())
               + "\n")
                  .toUtf8());
        // Only the config and data home folders are set here, pointing at the trees written above.
        folders.ConfigHome = root.filePath(QStringLiteral("config")).toStdString();
        folders.DataHome = root.filePath(QStringLiteral("data")).toStdString();
    }

    // Writes bytes to a file, replacing any earlier contents; a failed open fails the running
    // test.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

} // namespace

// The Exec line's program really starts, in the data folder, with the
// arguments the line gives it. @DIR@ stands for the scratch root; the
// launcher is a script that records its working directory and arguments.
void TestPdfViewer::openManualStartsARealProgram_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("arguments"); // @DATA@: the data folder

    // The program path is quoted because of its blank, and the quoted %f still becomes the
    // manual's path.
    QTest::newRow("program with a blank in its folder")
        << QStringLiteral(R"("@DIR@/PDF Viewer/viewer.sh" --fullscreen "%f")")
        << QStringList{"--fullscreen", "@DATA@/manual.pdf"};
    QTest::newRow("flatpak-style entry")
        << QStringLiteral(R"("@DIR@/PDF Viewer/viewer.sh" run --command=evince --file-forwarding org.gnome.Evince @@ %U @@)")
        << QStringList{"run", "--command=evince", "--file-forwarding", "org.gnome.Evince", "@@", "@DATA@/manual.pdf", "@@"};
}

void TestPdfViewer::openManualStartsARealProgram()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, arguments);
    ScriptViewer viewer(exec);
    QVERIFY(viewer.root.isValid());
    ScriptedDialogs boxes;
    const fs::path folder = viewer.dataFolder.toStdString();
    // StartDetached really starts the process, so the script's output file is the only evidence of
    // what it got.
    PdfViewer::OpenManualWith(folder, boxes, nullptr, viewer.folders, QString(), PdfViewer::StartDetached);
    QVERIFY(boxes.shown.isEmpty());
    // The detached script runs on its own; the check polls for the output file for up to ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(viewer.output), 10000);
    QFile file(viewer.output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // @DATA@ in the expected arguments becomes the real data folder, whose path is known only at
    // run time.
    arguments.replaceInStrings(QStringLiteral("@DATA@"), viewer.dataFolder);
    // The first line is the script's working directory, followed by one line per argument.
    QCOMPARE(lines, QStringList{viewer.dataFolder} + arguments);
}

void TestPdfViewer::openManualReportsAProgramThatCannotStart()
{
    // The association names a program that is not there.
    ScriptViewer viewer(QStringLiteral(R"("@DIR@/PDF Viewer/no-such-viewer" %U)"));
    QVERIFY(viewer.root.isValid());
    ScriptedDialogs boxes;
    const fs::path folder = viewer.dataFolder.toStdString();
    PdfViewer::OpenManualWith(folder, boxes, nullptr, viewer.folders, QString(), PdfViewer::StartDetached);
    // A program that cannot be started produces the same notice text as a missing viewer.
    QCOMPARE(boxes.messageTexts(), QStringList{PdfViewer::NoViewerText});
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("Hinweis"));
}

namespace {

// Sets environment variables for the lifetime of the object.
class ScopedEnvironment {
public:
    // The original value is saved only on the first change of a name, so later changes within the
    // same scope still restore the value from before it; an unset variable is saved as no value.
    void set(const char* name, const QByteArray& value)
    {
        if (!saved_.contains(name))
            saved_.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
    // Calls set first only so that the original value is recorded, then removes the variable.
    void unset(const char* name)
    {
        set(name, {});
        qunsetenv(name);
    }
    // Puts every touched variable back: a saved value is restored, a variable that was unset
    // before is removed again.
    ~ScopedEnvironment()
    {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    // Names of the variables changed so far, each with its original value, or no value if it was
    // unset.
    QMap<QByteArray, std::optional<QByteArray>> saved_;
};

// A folder with a stand-in xdg-mime that answers "query default
// application/pdf" with answer (exit code 0) and anything else with exit
// code 3; put in front of PATH.
void InstallFakeXdgMime(ScopedEnvironment& env, const QTemporaryDir& dir, const QByteArray& answer, int exitCode = 0)
{
    const QString tool = dir.filePath(QStringLiteral("xdg-mime"));
    QFile file(tool);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n[ \"$*\" = \"query default application/pdf\" ] || exit 3\nprintf '%s' '" + answer
               + "'\nexit " + QByteArray::number(exitCode) + "\n");
    file.close();
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.set("PATH", dir.path().toUtf8() + ":" + qgetenv("PATH"));
}

} // namespace

void TestPdfViewer::foldersFromTheEnvironment()
{
    ScopedEnvironment env;
    env.set("HOME", "/home/mond");
    // An empty XDG_CONFIG_HOME and an empty XDG_DATA_DIRS are expected to act like unset ones,
    // falling back to HOME and the standard folders.
    env.set("XDG_CONFIG_HOME", "");
    env.unset("XDG_CONFIG_DIRS");
    env.unset("XDG_DATA_HOME");
    env.set("XDG_DATA_DIRS", "");
    env.set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    XdgFolders folders = XdgFolders::FromEnvironment();
    QCOMPARE(folders.ConfigHome, fs::path("/home/mond/.config"));
    QCOMPARE(folders.ConfigDirs, std::vector<fs::path>{"/etc/xdg"});
    QCOMPARE(folders.DataHome, fs::path("/home/mond/.local/share"));
    QCOMPARE(folders.DataDirs, (std::vector<fs::path>{"/usr/local/share", "/usr/share"}));
    // XDG_CURRENT_DESKTOP is split at colons and lowercased: "ubuntu:GNOME" gives ubuntu and
    // gnome.
    QCOMPARE(folders.CurrentDesktops, (QStringList{"ubuntu", "gnome"}));

    env.set("XDG_CONFIG_HOME", "/c");
    // The empty entry between the two colons is dropped.
    env.set("XDG_CONFIG_DIRS", "/x::/y");
    env.set("XDG_DATA_HOME", "/d");
    env.set("XDG_DATA_DIRS", "/e:/f");
    env.unset("XDG_CURRENT_DESKTOP");
    folders = XdgFolders::FromEnvironment();
    QCOMPARE(folders.ConfigHome, fs::path("/c"));
    QCOMPARE(folders.ConfigDirs, (std::vector<fs::path>{"/x", "/y"}));
    QCOMPARE(folders.DataHome, fs::path("/d"));
    QCOMPARE(folders.DataDirs, (std::vector<fs::path>{"/e", "/f"}));
    QVERIFY(folders.CurrentDesktops.isEmpty());
}

void TestPdfViewer::queryXdgMime()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        ScopedEnvironment env;
        // The answer is trimmed of surrounding blanks and newlines before it is returned.
        InstallFakeXdgMime(env, dir, "  org.example.Viewer.desktop\n\n");
        QCOMPARE(PdfViewer::QueryXdgMime(QStringLiteral("application/pdf")), QStringLiteral("org.example.Viewer.desktop"));
        // Other arguments make the stand-in fail: no answer.
        QCOMPARE(PdfViewer::QueryXdgMime(QStringLiteral("image/png")), QString());
    }
    {
        ScopedEnvironment env;
        InstallFakeXdgMime(env, dir, "broken.desktop", 4);
        QCOMPARE(PdfViewer::QueryXdgMime(QStringLiteral("application/pdf")), QString());
    }
    {
        ScopedEnvironment env;
        // A PATH with only a missing folder finds no xdg-mime, which also gives an empty answer.
        env.set("PATH", dir.filePath(QStringLiteral("nothing-here")).toUtf8());
        QCOMPARE(PdfViewer::QueryXdgMime(QStringLiteral("application/pdf")), QString());
    }
}

void TestPdfViewer::openManualFromTheEnvironment()
{
    // OpenManual itself: the XDG folders from the environment, xdg-mime
    // naming no entry, the viewer script started in the data folder.
    ScriptViewer viewer(QStringLiteral(R"("@DIR@/PDF Viewer/viewer.sh" %U)"));
    QVERIFY(viewer.root.isValid());
    QTemporaryDir tools;
    ScopedEnvironment env;
    InstallFakeXdgMime(env, tools, "");
    env.set("XDG_CONFIG_HOME", QByteArray::fromStdString(viewer.folders.ConfigHome.string()));
    env.set("XDG_DATA_HOME", QByteArray::fromStdString(viewer.folders.DataHome.string()));
    // Both system folder lists point at a folder that does not exist, so only the test's own
    // config and data trees can supply the association.
    env.set("XDG_CONFIG_DIRS", viewer.root.filePath(QStringLiteral("none")).toUtf8());
    env.set("XDG_DATA_DIRS", viewer.root.filePath(QStringLiteral("none")).toUtf8());
    env.unset("XDG_CURRENT_DESKTOP");

    ScriptedDialogs boxes;
    const fs::path folder = viewer.dataFolder.toStdString();
    PdfViewer::OpenManual(folder, boxes, nullptr);
    QVERIFY(boxes.shown.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(viewer.output), 10000);
    QFile file(viewer.output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // %U gives the manual as the single argument, and the first line shows the viewer ran in the
    // data folder.
    QCOMPARE(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{viewer.dataFolder, viewer.dataFolder + "/manual.pdf"}));
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestPdfViewer)
#include "test_pdfviewer.moc"
