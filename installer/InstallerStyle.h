// The installer's look: the look it shares with the program (ClassicLook:
// the classic 8-point sans dialog font, German standard texts in the folder
// dialog) and the application title "Vorla-Nusk INSTALLER".
// Called by the program and by the window tests before the window is built.
#pragma once

#include <QString>

class QApplication;

inline const QString InstallerTitle = QStringLiteral("Vorla-Nusk INSTALLER");

void ApplyInstallerStyle(QApplication& app);
