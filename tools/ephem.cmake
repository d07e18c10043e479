# vorla-ephem: the Moon report, the formation catalogue and the shadow height
# on the command line.
add_library(vorla_ephem_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ephem/EphemCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ephem/Json.cpp
)
target_include_directories(vorla_ephem_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/ephem)
target_link_libraries(vorla_ephem_core PUBLIC rechn vorla_data)

add_executable(vorla-ephem ${CMAKE_CURRENT_LIST_DIR}/ephem/main.cpp)
target_link_libraries(vorla-ephem PRIVATE vorla_ephem_core)
