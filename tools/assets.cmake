# Generators of the delivered pictures and data files.
#
# The generated files are committed under assets/ and are what the programs
# and the installer use; a normal build never regenerates them. After a change
# of a generator or of a source under assets/src/, run
#
#   cmake --build <build> --target assets
#
# which rewrites every picture, assets/assets.qrc and the three data files.

set(asset_tools_dir ${CMAKE_CURRENT_LIST_DIR}/assets)
set(assets_dir ${PROJECT_SOURCE_DIR}/assets)

# The catalogues (objects.dat, places.dat, vorla.ini): no Qt.
add_library(vorla_assetcatalogues STATIC
  ${asset_tools_dir}/SourceTables.cpp
  ${asset_tools_dir}/FormationEntries.cpp
  ${asset_tools_dir}/CatalogueFiles.cpp
)
target_include_directories(vorla_assetcatalogues PUBLIC ${asset_tools_dir})
target_link_libraries(vorla_assetcatalogues PUBLIC vorla_data rechn)

add_executable(vorla_make_catalogues ${asset_tools_dir}/make_catalogues.cpp)
target_link_libraries(vorla_make_catalogues PRIVATE vorla_assetcatalogues)

set(asset_generate_commands
  COMMAND $<TARGET_FILE:vorla_make_catalogues> ${assets_dir}/src ${assets_dir})
set(asset_generators vorla_make_catalogues)

# The pictures: QtGui (QImage, QPainter), run on the offscreen platform.
if(VORLA_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Gui)

  add_library(vorla_assetpictures STATIC
    ${asset_tools_dir}/MoonDisc.cpp
    ${asset_tools_dir}/Markers.cpp
    ${asset_tools_dir}/ToolPictures.cpp
    ${asset_tools_dir}/Branding.cpp
    ${asset_tools_dir}/PictureSet.cpp
  )
  target_include_directories(vorla_assetpictures PUBLIC ${asset_tools_dir})
  target_link_libraries(vorla_assetpictures PUBLIC Qt6::Gui rechn)

  add_executable(vorla_make_pictures ${asset_tools_dir}/make_pictures.cpp)
  target_link_libraries(vorla_make_pictures PRIVATE vorla_assetpictures)

  list(APPEND asset_generate_commands
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime
            $<TARGET_FILE:vorla_make_pictures> ${assets_dir}/src ${assets_dir})
  list(APPEND asset_generators vorla_make_pictures)
endif()

add_custom_target(assets
  ${asset_generate_commands}
  DEPENDS ${asset_generators}
  WORKING_DIRECTORY ${assets_dir}
  COMMENT "Regenerating the delivered pictures and data files in assets/"
  VERBATIM)
