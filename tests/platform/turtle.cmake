# The turtle-graphics library.
add_executable(turtle_tests ${CMAKE_CURRENT_LIST_DIR}/turtle_test.cpp)
target_include_directories(turtle_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(turtle_tests PRIVATE pc_turtle GTest::gtest_main)
gtest_discover_tests(turtle_tests)
