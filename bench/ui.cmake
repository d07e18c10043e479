# The main window's speed targets (offscreen): start-up to the first shown
# main window under 300 ms, one keystroke in the shadow-time entry (height
# chain and labels) under 1 ms. Run: bench_ui [--benchmark_filter=...]
if(NOT VORLA_BUILD_GUI)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
add_executable(bench_ui ${CMAKE_CURRENT_LIST_DIR}/ui_mainwindow.cpp)
target_link_libraries(bench_ui PRIVATE vorla_ui Qt6::Test benchmark::benchmark)
target_compile_definitions(bench_ui PRIVATE VORLA_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
