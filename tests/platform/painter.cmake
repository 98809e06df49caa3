# The painter: the graphics library's drawing core and the bitmap face.
add_executable(painter_tests
  ${CMAKE_CURRENT_LIST_DIR}/painter_state_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_lines_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_ellipses_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_fills_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_images_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_text_test.cpp)
target_link_libraries(painter_tests PRIVATE pc_painter GTest::gtest_main)
gtest_discover_tests(painter_tests)
