# Whole program runs in virtual time.
add_executable(program_runs_bench ${CMAKE_CURRENT_LIST_DIR}/program_runs.cpp)
target_compile_definitions(program_runs_bench PRIVATE PC_COLLECTION_DIR="${PC_COLLECTION_DIR}")
target_link_libraries(program_runs_bench PRIVATE benchmark::benchmark)
add_dependencies(program_runs_bench heart_border word_menu)
add_test(NAME program_runs_bench COMMAND program_runs_bench --benchmark_min_time=0.01)
