// TakeWindow: the observer takes a window of the planner.
//
// TakeWindow(observation, folder, window)
//   The observation time becomes the window's best minute and the window's
//   formation (looked up by name in objects.dat of folder) the selection,
//   both in one change that every view is told of; a formation that
//   objects.dat no longer holds leaves the selection alone and only the
//   time changes.
#pragma once

#include "app/Observation.h"
#include "app/ObservationPlanner.h"

#include <filesystem>

namespace Planner {

void TakeWindow(App::Observation& observation, const std::filesystem::path& folder, const ObservingWindow& window);

} // namespace Planner
