# The place dialog (TForm3), the time dialog (TForm4), the angle entry
# (TForm9) and the help command's PDF viewer lookup.
target_sources(vorla_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Unit3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit3.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit4.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit4.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit9.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit9.h
  ${CMAKE_CURRENT_LIST_DIR}/PdfViewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfViewer.h
)
