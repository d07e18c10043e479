// ChildWindow: how a window of the program opens over the main window and
// goes back to it.
//
// While a dialog, a report or the About box is shown, the main window is
// disabled and receives no input; the window manager keeps the shown window
// above the main window (its owner), even when the user clicks on the main
// window. Closing the window enables the main window again.
#pragma once

#include <functional>

class QWidget;

// Disables owner, centres window over it (outer sizes, frame included) and
// shows window, owned by owner. Without an owner it just shows window.
void ShowOverOwner(QWidget& window, QWidget* owner);

// Hides window and enables owner (when there is one).
void HideAndEnableOwner(QWidget& window, QWidget* owner);

// Centres window over owner, when there is one.
void CentreOverOwner(QWidget& window, const QWidget* owner);

// Escape anywhere in window runs close: the "Abbrechen" or "Ok" that
// leaves the window as it is.
void CloseOnEscape(QWidget& window, const std::function<void()>& close);
