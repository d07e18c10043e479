// The help command's PDF viewer: the command cleaning rule, the split into
// program and arguments, the lookup through XDG folders (fixtures in
// fixtures/pdf, see its README) and OpenManual's start or notice.
//
//   CleanCommand("\"/opt/V/viewer\" \"%1\"") == "/opt/V/viewer"
//   SplitCommand(cleaned, quoted) -> program + arguments + "manual.pdf"
//   FindDesktopEntry(folders, "application/pdf") -> "home-viewer.desktop"
//   OpenManualWith(app, parent, folders, xdgMimeAnswer, starter)
#include "PdfViewer.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace fs = std::filesystem;

using PdfViewer::XdgFolders;

namespace {

const fs::path Fixtures = PDF_FIXTURES;

// Folders of the fixture tree; an empty name stands for a folder that does
// not exist.
XdgFolders Folders(const QString& configHome, const QStringList& configDirs, const QString& dataHome,
                   const QStringList& dataDirs, const QStringList& desktops = {})
{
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
    folders.CurrentDesktops = desktops;
    return folders;
}

struct StartCall {
    QString program;
    QStringList arguments;
    QString workingDir;
};

} // namespace

Q_DECLARE_METATYPE(XdgFolders)

class TestPdfViewer : public QObject {
    Q_OBJECT
private slots:
    void cleanCommand_data();
    void cleanCommand();
    void splitCommand_data();
    void splitCommand();
    void desktopEntryExec();
    void lookup_data();
    void lookup();
    void openManualStartsTheViewer();
    void openManualPrefersTheQueriedEntry();
    void openManualReportsMissingOrFailingViewer_data();
    void openManualReportsMissingOrFailingViewer();
    void openManualStartsARealProgram();
    void openManualReportsAProgramThatCannotStart();
    void foldersFromTheEnvironment();
    void queryXdgMime();
    void openManualFromTheEnvironment();
};

void TestPdfViewer::cleanCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("quoted path with %1") << R"("/opt/PDF Viewer/bin/viewer" "%1")" << "/opt/PDF Viewer/bin/viewer";
    QTest::newRow("bare path with a trailing blank") << "/usr/bin/viewer " << "/usr/bin/viewer";
    QTest::newRow("field code %U") << "evince %U" << "evince";
    QTest::newRow("arguments before the field code") << "evince --fullscreen %U" << "evince --fullscreen";
    QTest::newRow("quoted path, bare field code") << R"("/opt/My Viewer/viewer" %f)" << "/opt/My Viewer/viewer";
    QTest::newRow("quoted field code") << R"(viewer "%f")" << "viewer";
    QTest::newRow("cut at the first percent sign") << "viewer --zoom=100%% %f" << "viewer --zoom=100";
    QTest::newRow("only a field code") << "%f" << "";
    QTest::newRow("only quotes and blanks") << R"("" " )" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("inner quote kept") << R"("/opt/a" -x "%f")" << R"(/opt/a" -x)";
}

void TestPdfViewer::cleanCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, cleaned);
    QCOMPARE(PdfViewer::CleanCommand(command), cleaned);
}

void TestPdfViewer::splitCommand_data()
{
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<bool>("wasQuoted");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    const QString pdf = QStringLiteral("manual.pdf");
    QTest::newRow("bare program") << "evince" << false << "evince" << QStringList{pdf};
    QTest::newRow("program and an option") << "evince --fullscreen" << false << "evince"
                                           << QStringList{"--fullscreen", pdf};
    QTest::newRow("quoted path with blanks")
        << "/opt/PDF Viewer/bin/viewer" << true << "/opt/PDF Viewer/bin/viewer" << QStringList{pdf};
    QTest::newRow("quoted path and arguments")
        << R"(/opt/My Viewer/viewer" --page "1)" << true << "/opt/My Viewer/viewer" << QStringList{"--page", "1", pdf};
    QTest::newRow("quoted argument with escapes")
        << R"(viewer "--title=a \"b\" \$c")" << false << "viewer" << QStringList{R"(--title=a "b" $c)", pdf};
    QTest::newRow("several blanks between words") << "viewer   -a\t-b" << false << "viewer"
                                                  << QStringList{"-a", "-b", pdf};
    QTest::newRow("unquoted path with blanks that does not exist")
        << "/no/such dir/viewer" << false << "/no/such" << QStringList{"dir/viewer", pdf};
}

void TestPdfViewer::splitCommand()
{
    QFETCH(QString, cleaned);
    QFETCH(bool, wasQuoted);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const auto launch = PdfViewer::SplitCommand(cleaned, wasQuoted);
    QVERIFY(launch);
    QCOMPARE(launch->Program, program);
    QCOMPARE(launch->Arguments, arguments);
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
    QCOMPARE(PdfViewer::DesktopEntryExec(Fixtures / "data-system/applications/noexec.desktop"), std::nullopt);
    QCOMPARE(PdfViewer::DesktopEntryExec(Fixtures / "data-system/applications/missing.desktop"), std::nullopt);

    // An unquoted path with blanks that names an existing file is the
    // program as a whole, as the association meant it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("PDF Viewer"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const auto launch = PdfViewer::SplitCommand(PdfViewer::CleanCommand(program + QStringLiteral(" %1")), false);
    QVERIFY(launch);
    QCOMPARE(launch->Program, program);
    QCOMPARE(launch->Arguments, QStringList{QStringLiteral("manual.pdf")});
}

void TestPdfViewer::lookup_data()
{
    QTest::addColumn<XdgFolders>("folders");
    QTest::addColumn<QString>("id");      // empty: no association
    QTest::addColumn<QString>("program"); // empty: no launch
    QTest::addColumn<QStringList>("arguments");
    const QString pdf = QStringLiteral("manual.pdf");
    const QStringList system{QStringLiteral("data-system")};

    QTest::newRow("user default, missing entry skipped")
        << Folders("config-home", {"config-system"}, "data-home", system) << "home-viewer.desktop"
        << "/opt/PDF Viewer/bin/viewer" << QStringList{pdf};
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
    QTest::newRow("removed association hides the cache entry")
        << Folders("config-removed", {}, "", system) << "" << "" << QStringList{};
    QTest::newRow("desktop entry without Exec")
        << Folders("config-noexec", {}, "", system) << "noexec.desktop" << "" << QStringList{};
    QTest::newRow("association to a missing desktop file")
        << Folders("config-missing", {}, "", {}) << "" << "" << QStringList{};
    QTest::newRow("entry id in a subfolder")
        << Folders("config-nested", {}, "", system) << "vendor-nested.desktop" << "nested-viewer"
        << QStringList{"--page", "1", pdf};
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
    const auto launch = PdfViewer::LaunchForEntry(folders, found);
    QCOMPARE(launch.has_value(), !program.isEmpty());
    if (launch) {
        QCOMPARE(launch->Program, program);
        QCOMPARE(launch->Arguments, arguments);
    }
}

void TestPdfViewer::openManualStartsTheViewer()
{
    ScriptedDialogs boxes;
    AppState app;
    app.Boxes = &boxes;
    app.Folder = "/srv/vorla";
    QList<StartCall> calls;
    const auto starter = [&](const QString& program, const QStringList& arguments, const QString& dir) {
        calls.append({program, arguments, dir});
        return true;
    };
    PdfViewer::OpenManualWith(app, nullptr, Folders("config-home", {}, "data-home", {"data-system"}), QString(),
                              starter);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].program, QStringLiteral("/opt/PDF Viewer/bin/viewer"));
    QCOMPARE(calls[0].arguments, QStringList{QStringLiteral("manual.pdf")});
    QCOMPARE(calls[0].workingDir, QStringLiteral("/srv/vorla"));
    QVERIFY(boxes.shown.isEmpty());
}

void TestPdfViewer::openManualPrefersTheQueriedEntry()
{
    // xdg-mime's answer comes first; an answer that names no installed entry
    // falls back to the own lookup.
    ScriptedDialogs boxes;
    AppState app;
    app.Boxes = &boxes;
    QStringList programs;
    const auto starter = [&](const QString& program, const QStringList&, const QString&) {
        programs.append(program);
        return true;
    };
    const XdgFolders folders = Folders("config-home", {}, "data-home", {"data-system"});
    PdfViewer::OpenManualWith(app, nullptr, folders, QStringLiteral("system-viewer.desktop"), starter);
    PdfViewer::OpenManualWith(app, nullptr, folders, QStringLiteral("ghost.desktop"), starter);
    PdfViewer::OpenManualWith(app, nullptr, folders, QStringLiteral("noexec.desktop"), starter);
    QCOMPARE(programs, (QStringList{"/usr/bin/system-viewer", "/opt/PDF Viewer/bin/viewer",
                                    "/opt/PDF Viewer/bin/viewer"}));
    QVERIFY(boxes.shown.isEmpty());
}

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
    AppState app;
    app.Boxes = &boxes;
    int started = 0;
    const auto starter = [&](const QString&, const QStringList&, const QString&) {
        ++started;
        return startSucceeds;
    };
    PdfViewer::OpenManualWith(app, nullptr, folders, QString(), starter);
    QCOMPARE(started, starts);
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
    QTemporaryDir root;
    QString dataFolder;
    QString output;
    XdgFolders folders;

    explicit ScriptViewer(const QString& exec)
    {
        QDir(root.path()).mkpath(QStringLiteral("Vorla Daten"));
        QDir(root.path()).mkpath(QStringLiteral("PDF Viewer"));
        QDir(root.path()).mkpath(QStringLiteral("data/applications"));
        QDir(root.path()).mkpath(QStringLiteral("config"));
        dataFolder = root.filePath(QStringLiteral("Vorla Daten"));
        output = root.filePath(QStringLiteral("Vorla Daten/args.txt"));
        const QString script = root.filePath(QStringLiteral("PDF Viewer/viewer.sh"));
        Write(script, "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > args.tmp && mv args.tmp args.txt\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Write(root.filePath(QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\napplication/pdf=script.desktop\n");
        Write(root.filePath(QStringLiteral("data/applications/script.desktop")),
              ("[Desktop Entry]\nType=Application\nName=Script\nExec=" + QString(exec).replace("@DIR@", root.path())
               + "\n")
                  .toUtf8());
        folders.ConfigHome = root.filePath(QStringLiteral("config")).toStdString();
        folders.DataHome = root.filePath(QStringLiteral("data")).toStdString();
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

} // namespace

void TestPdfViewer::openManualStartsARealProgram()
{
    ScriptViewer viewer(QStringLiteral(R"("@DIR@/PDF Viewer/viewer.sh" --fullscreen "%f")"));
    QVERIFY(viewer.root.isValid());
    ScriptedDialogs boxes;
    AppState app;
    app.Boxes = &boxes;
    app.Folder = viewer.dataFolder.toStdString();
    PdfViewer::OpenManualWith(app, nullptr, viewer.folders, QString(), PdfViewer::StartDetached);
    QVERIFY(boxes.shown.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(viewer.output), 10000);
    QFile file(viewer.output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines, (QStringList{viewer.dataFolder, "--fullscreen", "manual.pdf"}));
}

void TestPdfViewer::openManualReportsAProgramThatCannotStart()
{
    // The association names a program that is not there.
    ScriptViewer viewer(QStringLiteral(R"("@DIR@/PDF Viewer/no-such-viewer" %U)"));
    QVERIFY(viewer.root.isValid());
    ScriptedDialogs boxes;
    AppState app;
    app.Boxes = &boxes;
    app.Folder = viewer.dataFolder.toStdString();
    PdfViewer::OpenManualWith(app, nullptr, viewer.folders, QString(), PdfViewer::StartDetached);
    QCOMPARE(boxes.messageTexts(), QStringList{PdfViewer::NoViewerText});
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("Hinweis"));
}

namespace {

// Sets environment variables for the lifetime of the object.
class ScopedEnvironment {
public:
    void set(const char* name, const QByteArray& value)
    {
        if (!m_saved.contains(name))
            m_saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        set(name, {});
        qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    QMap<QByteArray, std::optional<QByteArray>> m_saved;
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
    QCOMPARE(folders.CurrentDesktops, (QStringList{"ubuntu", "gnome"}));

    env.set("XDG_CONFIG_HOME", "/c");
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
    env.set("XDG_CONFIG_DIRS", viewer.root.filePath(QStringLiteral("none")).toUtf8());
    env.set("XDG_DATA_DIRS", viewer.root.filePath(QStringLiteral("none")).toUtf8());
    env.unset("XDG_CURRENT_DESKTOP");

    ScriptedDialogs boxes;
    AppState app;
    app.Boxes = &boxes;
    app.Folder = viewer.dataFolder.toStdString();
    OpenManual(app, nullptr);
    QVERIFY(boxes.shown.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(viewer.output), 10000);
    QFile file(viewer.output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{viewer.dataFolder, "manual.pdf"}));
}

QTEST_MAIN(TestPdfViewer)
#include "test_pdfviewer.moc"
