// vorla_make_manual: writes the user manual as PDF from its Markdown source.
//
//   vorla_make_manual <handbuch.md> <manual.pdf> [--depfile <file>]
//
// Pictures are read relative to the Markdown file's folder. With --depfile
// a Makefile-style dependency file names the Markdown file and every picture
// read, so that the build remakes the PDF when one of them changes. Needs a
// Qt platform for the fonts; the build runs it with QT_QPA_PLATFORM=offscreen.
#include "tools/manual/ManualBook.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

QString DepfileEscaped(QString path)
{
    path.replace(QLatin1Char(' '), QStringLiteral("\\ "));
    return path;
}

void WriteOrThrow(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush())
        throw Manual::ManualError(QStringLiteral("%1 cannot be written: %2").arg(file, out.errorString()));
}

int Usage()
{
    std::fputs("usage: vorla_make_manual <handbuch.md> <manual.pdf> [--depfile <file>]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString depfile;
    const qsizetype option = arguments.indexOf(QStringLiteral("--depfile"));
    if (option >= 0) {
        if (option + 1 >= arguments.size())
            return Usage();
        depfile = arguments.at(option + 1);
        arguments.remove(option, 2);
    }
    if (arguments.size() != 2)
        return Usage();
    const QString source = arguments.at(0);
    const QString target = arguments.at(1);

    try {
        Manual::ManualBook book = Manual::ManualBook::FromFile(source);
        // Written beside the target and renamed, so that a failed run never
        // leaves a half-written manual that looks up to date.
        const QString partial = target + QStringLiteral(".part");
        book.WritePdf(partial);
        QFile::remove(target);
        if (!QFile::rename(partial, target))
            throw Manual::ManualError(QStringLiteral("%1 cannot be renamed to %2").arg(partial, target));
        if (!depfile.isEmpty()) {
            QString rule = DepfileEscaped(target) + QLatin1Char(':');
            QStringList inputs{QFileInfo(source).absoluteFilePath()};
            inputs += book.PictureFiles();
            for (const QString& input : inputs)
                rule += QStringLiteral(" \\\n  ") + DepfileEscaped(input);
            WriteOrThrow(depfile, (rule + QLatin1Char('\n')).toUtf8());
        }
        std::printf("%s: %d pages\n", qPrintable(target), book.PageCount());
    } catch (const Manual::ManualError& error) {
        std::fprintf(stderr, "vorla_make_manual: %s\n", error.what());
        return 1;
    }
    return 0;
}
