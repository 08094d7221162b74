# Packaged assets that are plain copies of files in the repository or on the system.
set(ASSET_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets)

# Folders under assets/ copied as they stand (deal files, pictures drawn by hand, ...).
file(GLOB ASSET_COPY_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${ASSET_SOURCE_DIR}/copy/*)
foreach(dir ${ASSET_COPY_DIRS})
  get_filename_component(name ${dir} NAME)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*)
  set(stamp ${CMAKE_BINARY_DIR}/stamps/copy_${name}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CARDHAVEN_ASSET_DIR}/${name} ${CMAKE_BINARY_DIR}/stamps
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${dir} ${CARDHAVEN_ASSET_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files}
    COMMENT "Packaging assets/${name}")
  add_custom_target(copy_assets_${name} DEPENDS ${stamp})
  add_dependencies(cardhaven_assets copy_assets_${name})
endforeach()

# Fonts come from Debian's font packages; the game never reads the system font folders itself.
set(FONT_FILES
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf)
set(FONT_OUTPUTS)
foreach(font ${FONT_FILES})
  get_filename_component(name ${font} NAME)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Font ${font} is missing: run scripts/bootstrap")
  endif()
  add_custom_command(OUTPUT ${CARDHAVEN_ASSET_DIR}/Font/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${CARDHAVEN_ASSET_DIR}/Font/${name}
    DEPENDS ${font})
  list(APPEND FONT_OUTPUTS ${CARDHAVEN_ASSET_DIR}/Font/${name})
endforeach()
add_custom_target(copy_fonts DEPENDS ${FONT_OUTPUTS})
add_dependencies(cardhaven_assets copy_fonts)
