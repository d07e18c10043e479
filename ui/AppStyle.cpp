#include "AppStyle.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The pictures compiled into the window library (assets/assets.qrc).
static void RegisterPictures()
{
    Q_INIT_RESOURCE(assets);
}

void ApplyApplicationStyle(QApplication& app)
{
    RegisterPictures();

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    app.setFont(font);

    // German standard buttons ("Abbrechen", "&Ja", "&Nein").
    static QTranslator translator;
    if (translator.isEmpty()
        && translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}
