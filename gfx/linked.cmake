# pc_linked_graphics: EGAVGA.DRV and TRIP.CHR as byte arrays, for the program
# that carries its driver and font inside itself.
set(linked_driver ${CMAKE_BINARY_DIR}/linked/egavga_driver.cpp)
set(linked_font ${CMAKE_BINARY_DIR}/linked/triplex_font.cpp)
add_custom_command(OUTPUT ${linked_driver}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/linked
  COMMAND bin2cpp ${PC_DRIVER_FILE} EgaVgaDriverImage ${linked_driver}
  DEPENDS bin2cpp ${PC_DRIVER_FILE}
  COMMENT "Linking EGAVGA.DRV into a program")
add_custom_command(OUTPUT ${linked_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/linked
  COMMAND bin2cpp ${PC_GFX_DIR}/TRIP.CHR TriplexFontImage ${linked_font}
  DEPENDS bin2cpp gfx_fonts ${PC_GFX_DIR}/TRIP.CHR
  COMMENT "Linking TRIP.CHR into a program")
add_library(pc_linked_graphics STATIC ${linked_driver} ${linked_font})
target_include_directories(pc_linked_graphics PUBLIC ${CMAKE_SOURCE_DIR}/gfx)
add_dependencies(pc_linked_graphics gfx_fonts gfx_layout)
