# The drawing core of the graphics library (state, primitives, images, text
# placement) and the 8x8 bitmap face.
add_library(pc_painter STATIC
  ${CMAKE_CURRENT_LIST_DIR}/painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_ellipses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_fills.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bitmap_face.cpp)
target_link_libraries(pc_painter PUBLIC pc_machine)
