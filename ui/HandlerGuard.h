// HandlerGuard: the one error guard around every event handler.
//
// A Rechn::RuntimeError (file error, failed conversion, failed floating-point
// operation) ends the handler where it happened; what was done stays done.
// Its message shows in an error box captioned with the application title
// "Vorla-Nusk", a full stop added when the text ends in a letter or a digit.
// An allocation failure (std::bad_alloc, or a text beyond the largest
// string) shows "Zu wenig Arbeitsspeicher." in the same way.
#pragma once

#include "platform/Dialogs.h"

#include <QString>

#include <functional>

class QWidget;

// "Datei nicht gefunden" -> "Datei nicht gefunden."; "...wert" -> "...wert."
QString ErrorBoxText(const QString& message);

// Runs handler; shows a RuntimeError's message in the error box.
// Returns false when the handler ended with an error.
bool GuardHandler(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

inline const QString ApplicationTitle = QStringLiteral("Vorla-Nusk");
inline const QString OutOfMemoryText = QStringLiteral("Zu wenig Arbeitsspeicher.");
