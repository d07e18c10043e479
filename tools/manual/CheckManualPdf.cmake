# Checks the built manual (run by the test manual_pdf):
#   cmake -DPDF=<manual.pdf> -DSOURCE=<handbuch.md> -P CheckManualPdf.cmake
# A4 pages, the title, the page numbers "Seite n von N" on every page after
# the title page, and every chapter heading of the source in the text.
cmake_minimum_required(VERSION 3.25)

find_program(PDFINFO pdfinfo REQUIRED)
find_program(PDFTOTEXT pdftotext REQUIRED)

execute_process(COMMAND ${PDFINFO} ${PDF} OUTPUT_VARIABLE info RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pdfinfo cannot read ${PDF}")
endif()
if(NOT info MATCHES "Page size: +59[56](\\.[0-9]+)? x 84[12](\\.[0-9]+)? pts")
  message(FATAL_ERROR "the manual is not A4:\n${info}")
endif()
string(REGEX MATCH "Pages: +([0-9]+)" _ "${info}")
set(pages ${CMAKE_MATCH_1})
if(pages LESS 2)
  message(FATAL_ERROR "the manual has ${pages} page(s)")
endif()

set(problems "")
foreach(page RANGE 1 ${pages})
  execute_process(COMMAND ${PDFTOTEXT} -f ${page} -l ${page} -enc UTF-8 ${PDF} -
                  OUTPUT_VARIABLE text RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pdftotext cannot read page ${page} of ${PDF}")
  endif()
  string(APPEND all "${text}\n")
  if(page GREATER 1 AND NOT text MATCHES "Seite ${page} von ${pages}")
    string(APPEND problems "\n  page ${page} has no \"Seite ${page} von ${pages}\"")
  endif()
endforeach()

file(STRINGS ${SOURCE} headings REGEX "^#+ ")
foreach(heading ${headings})
  string(REGEX REPLACE "^#+ +" "" heading "${heading}")
  string(FIND "${all}" "${heading}" at)
  if(at EQUAL -1)
    string(APPEND problems "\n  the heading \"${heading}\" is missing")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${PDF}:${problems}")
endif()
message(STATUS "${PDF}: ${pages} A4 pages, numbered, every heading present")
