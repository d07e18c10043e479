#include "InstallerStyle.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void ApplyInstallerStyle(QApplication& app)
{
    // The title names the application to the window system (not shown in
    // the window's caption).
    QApplication::setApplicationName(InstallerTitle);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    app.setFont(font);

    static QTranslator translator;
    if (translator.isEmpty()
        && translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}
