# Lookups in the formation catalogue (the main window scans objects.dat on
# every keystroke in the list and every click on the map).
add_executable(data_bench ${CMAKE_CURRENT_LIST_DIR}/data_formations.cpp)
target_link_libraries(data_bench PRIVATE vorla_data benchmark::benchmark)
