# The machine, the run-time library and the console library.
add_executable(core_tests
  ${CMAKE_CURRENT_LIST_DIR}/console_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runtime_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/watchdog_test.cpp)
target_include_directories(core_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(core_tests PRIVATE pc_graph pc_crt pc_system pc_machine GTest::gtest_main)
gtest_discover_tests(core_tests)

add_executable(graph_tests ${CMAKE_CURRENT_LIST_DIR}/graph_test.cpp ${CMAKE_CURRENT_LIST_DIR}/extremes_test.cpp)
target_include_directories(graph_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(graph_tests PRIVATE PC_GFX_DIR="${PC_GFX_DIR}")
target_link_libraries(graph_tests PRIVATE pc_graph pc_crt pc_system pc_machine pc_linked_graphics GTest::gtest_main)
add_dependencies(graph_tests gfx_fonts)
gtest_discover_tests(graph_tests)
