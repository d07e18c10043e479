# The screenshot tools: pictures of the real windows for the user manual,
# written into docs/manual/images/ (committed; the manual build only reads
# them). Not part of the normal build; after a change of a window run
#
#   cmake --build <build> --target screenshots
#
# and look at the pictures before committing them. Both tools run on the
# offscreen platform, so no display is needed.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

set(screenshot_tool_dir ${CMAKE_CURRENT_LIST_DIR}/screenshots)
set(screenshot_output ${PROJECT_SOURCE_DIR}/docs/manual/images)

add_library(vorla_screenshotkit STATIC ${screenshot_tool_dir}/WindowPicture.cpp)
target_include_directories(vorla_screenshotkit PUBLIC ${screenshot_tool_dir})
target_link_libraries(vorla_screenshotkit PUBLIC Qt6::Widgets)

# The main program's windows and the installer's window both have a TForm1,
# so each is photographed by a program of its own.
add_executable(vorla_screenshots_program EXCLUDE_FROM_ALL ${screenshot_tool_dir}/program_screenshots.cpp)
target_link_libraries(vorla_screenshots_program PRIVATE vorla_screenshotkit vorla_ui)

add_executable(vorla_screenshots_installer EXCLUDE_FROM_ALL ${screenshot_tool_dir}/installer_screenshot.cpp)
target_link_libraries(vorla_screenshots_installer PRIVATE vorla_screenshotkit vorla_installer_window)

# Qt wants its runtime folder private to the user.
set(screenshot_runtime ${CMAKE_CURRENT_BINARY_DIR}/screenshot-runtime)
file(MAKE_DIRECTORY ${screenshot_runtime})
file(CHMOD ${screenshot_runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(screenshot_environment
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${screenshot_runtime}
  LANG=C.UTF-8 LC_ALL=C.UTF-8)
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -E env ${screenshot_environment}
          $<TARGET_FILE:vorla_screenshots_program> ${PROJECT_SOURCE_DIR}/assets ${screenshot_output}
  COMMAND ${CMAKE_COMMAND} -E env ${screenshot_environment}
          $<TARGET_FILE:vorla_screenshots_installer> ${screenshot_output}
  DEPENDS vorla_screenshots_program vorla_screenshots_installer
  COMMENT "Photographing the windows into ${screenshot_output}"
  VERBATIM)
