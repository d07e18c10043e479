// TerminatorOverlay: the night side and the terminator drawn over the Moon
// map.
//
// A transparent child of the map picture that covers it exactly and lets
// every mouse event through to the map, so the markers (siblings above the
// map), the rubber-band frame and the definition mode work as before. It
// darkens the night side to half brightness and draws the terminator line
// (TerminatorMap in app/) for the observation context's instant, and
// recomputes when the context's time or place has changed: whenever the
// main window is enabled again (every dialog that changes them disables it
// while open) or refresh() is called.
//
// Whether it is shown is the user's choice, remembered in the user's
// configuration (QSettings, organisation "Vorla-Nusk", application
// "vorla", key "Karte/TerminatorAnzeigen"; on Linux
// $XDG_CONFIG_HOME/Vorla-Nusk/vorla.conf), off by default; never in the
// program's own vorla.ini.
#pragma once

#include "engine/ObservationContext.h"
#include "app/TerminatorMap.h"

#include <QImage>
#include <QPolygonF>
#include <QWidget>

#include <vector>

class TerminatorOverlay : public QWidget {
    Q_OBJECT
public:
    // Covers `map`; watches `mainWindow` for the end of a dialog.
    TerminatorOverlay(QWidget* map, QWidget* mainWindow, const Rechn::ObservationContext& context);

    // Shows or hides the overlay (computing it first if need be).
    void setOverlayShown(bool shown);
    // Recomputes if the context's time or place changed since the last time.
    void refresh();

    // The remembered choice.
    static bool StoredChoice();
    static void StoreChoice(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Rechn::ObservationContext& context_;
    Rechn::ObservationContext computedFor_;
    bool computed_ = false;
    QImage shade_;
    std::vector<QPolygonF> lines_;
};
