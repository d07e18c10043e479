// The look of every window: the classic 8-point sans dialog font at 96 dpi
// ("Liberation Sans" 8 pt, metrically Arial) and German standard buttons.
// Also registers the compiled-in pictures (":/moon_map.png" ...).
// Called by the program and by every window test before a window is built.
#pragma once

class QApplication;

void ApplyApplicationStyle(QApplication& app);
