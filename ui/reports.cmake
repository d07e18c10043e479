# The About box (TForm2), the Moon position report (TForm5), the physical
# ephemerides report (TForm6) and the visibility assessment (TForm7) with its
# phase drawing; the three reports share ReportWindow.
target_sources(vorla_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PhaseDrawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhaseDrawing.h
  ${CMAKE_CURRENT_LIST_DIR}/ReportWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit2.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit5.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit6.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit6.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit7.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit7.h
)
