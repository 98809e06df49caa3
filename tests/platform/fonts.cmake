# The stroke fonts: the format, loader and face on fonts made in the tests,
# and the font files the build generates into the driver directory.
add_executable(strokefont_test
  ${CMAKE_CURRENT_LIST_DIR}/strokefont_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_fonts_test.cpp)
target_link_libraries(strokefont_test PRIVATE pc_strokefont GTest::gtest_main)
target_compile_definitions(strokefont_test PRIVATE PC_GFX_DIR="${PC_GFX_DIR}")
add_dependencies(strokefont_test gfx_fonts)
gtest_discover_tests(strokefont_test)
