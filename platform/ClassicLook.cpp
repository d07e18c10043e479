/*
 * Sets the application font and installs Qt's German qtbase translation.
 */
#include "platform/ClassicLook.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void ApplyClassicLook(QApplication& app)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    app.setFont(font);

    // The static translator outlives the call. Once a load succeeds, isEmpty is false, so later
    // calls install nothing again.
    static QTranslator translator;
    if (translator.isEmpty()
        && translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}
