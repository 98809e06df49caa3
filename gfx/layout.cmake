# The driver file and the laid-out driver directories. Every folder that a
# program names as its driver directory gets EGAVGA.DRV and the stroke fonts:
# the programs' own folders (the empty directory), collection/gfx ("..\gfx"),
# and the drive folders behind "c:\PC\GFX", "E:\PC\GFX", "D:\Ed\Gfx",
# "C:\ED\GFX" and "a:\work" (the last with the user font SYSV.CHR).
set(PC_DRIVER_FILE ${PC_GFX_DIR}/EGAVGA.DRV)
add_custom_command(OUTPUT ${PC_DRIVER_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PC_GFX_DIR}
  COMMAND make_driver ${PC_DRIVER_FILE}
  DEPENDS make_driver
  COMMENT "Writing the graphics driver EGAVGA.DRV")

set(PC_DRIVER_DIRS
  ${PC_COLLECTION_DIR}/word_menu
  ${PC_COLLECTION_DIR}/board_parts
  ${PC_COLLECTION_DIR}/plotters
  ${PC_COLLECTION_DIR}/scenes
  ${PC_COLLECTION_DIR}/drives/c/PC/GFX
  ${PC_COLLECTION_DIR}/drives/c/ED/GFX
  ${PC_COLLECTION_DIR}/drives/d/Ed/Gfx
  ${PC_COLLECTION_DIR}/drives/e/PC/GFX
  ${PC_COLLECTION_DIR}/drives/a/work)
set(PC_GFX_FILES ${PC_DRIVER_FILE} ${PC_STROKE_FONT_FILES})

set(layout_stamps)
foreach(dir ${PC_DRIVER_DIRS})
  string(MD5 tag ${dir})
  set(stamp ${CMAKE_BINARY_DIR}/gfx_layout_${tag}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PC_GFX_FILES} ${dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${PC_GFX_FILES}
    COMMENT "Laying out the driver directory ${dir}")
  list(APPEND layout_stamps ${stamp})
endforeach()
add_custom_target(gfx_layout ALL DEPENDS ${PC_DRIVER_FILE} ${layout_stamps})
add_dependencies(gfx_layout gfx_fonts)
