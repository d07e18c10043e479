// AppState: what every window of the program shares.
//
// The one owner of the observer's place, the observation time and the
// selected formation (every change goes through it and every view that
// shows any of it subscribes), the folder that holds the data files (the
// working directory) and the message and input boxes.
#pragma once

#include "app/Observation.h"
#include "platform/Dialogs.h"

#include <filesystem>

struct AppState {
    App::Observation Observation;
    std::filesystem::path Folder;
    Dialogs* Boxes = nullptr;
};
