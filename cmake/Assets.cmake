# The build's asset folder: the packaged assets plus the font files, which come from Debian's
# fonts-inter package and are never committed.
set(HF_FONT_DIR /usr/share/fonts/opentype/inter)
set(HF_FONTS Inter-Regular.otf Inter-Bold.otf Inter-Italic.otf)
foreach(font IN LISTS HF_FONTS)
  if(NOT EXISTS ${HF_FONT_DIR}/${font})
    message(FATAL_ERROR "Missing ${HF_FONT_DIR}/${font}: install fonts-inter (scripts/install-deps.sh)")
  endif()
endforeach()
list(TRANSFORM HF_FONTS PREPEND ${HF_FONT_DIR}/ OUTPUT_VARIABLE HF_FONT_PATHS)

add_custom_target(assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/Fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${HF_FONT_PATHS} ${CMAKE_BINARY_DIR}/assets/Fonts
  COMMENT "Copying assets and fonts into the build")
