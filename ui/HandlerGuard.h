// HandlerGuard: the one error guard around every event handler.
//
// A Rechn::RuntimeError (file error, failed conversion, failed floating-point
// operation) ends the handler where it happened; what was done stays done.
// Its message shows in an error box captioned with the application title
// "Vorla-Nusk", a full stop added when the text ends in a letter or a digit.
#pragma once

#include "Dialogs.h"

#include <QString>

#include <functional>

class QWidget;

// "Datei nicht gefunden" -> "Datei nicht gefunden."; "...wert" -> "...wert."
QString ErrorBoxText(const QString& message);

// Runs handler; shows a RuntimeError's message in the error box.
// Returns false when the handler ended with an error.
bool GuardHandler(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

inline const QString ApplicationTitle = QStringLiteral("Vorla-Nusk");
