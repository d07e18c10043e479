// ClassicLook: the look the program and the installer share.
//
// The classic 8-point sans dialog font at 96 dpi ("Liberation Sans" 8 pt,
// metrically Arial, so that every fixed label keeps its width) and the German
// texts of Qt's standard buttons and dialogs ("Abbrechen", "&Ja", "&Nein").
// Called once before the first window is built; a second call changes
// nothing.
#pragma once

class QApplication;

void ApplyClassicLook(QApplication& app);
