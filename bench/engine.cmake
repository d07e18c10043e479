# Engine speed: the routines beside libnova's nearest equivalents.
find_library(NOVA_LIBRARY nova REQUIRED)
add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_link_libraries(bench_engine PRIVATE rechn ${NOVA_LIBRARY} benchmark::benchmark)
