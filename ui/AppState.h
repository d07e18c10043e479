// AppState: what every window of the program shares.
//
// The observation context (one instance, owned here), the folder that holds
// the data files (the working directory) and the message and input boxes.
#pragma once

#include "platform/Dialogs.h"
#include "engine/ObservationContext.h"

#include <filesystem>

struct AppState {
    Rechn::ObservationContext Context;
    std::filesystem::path Folder;
    Dialogs* Boxes = nullptr;
};
