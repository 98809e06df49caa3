# Frame and line rates of the scenes that draw without a pause, on the bare,
# headless and window front ends (the window only with a display: the test
# below runs it under xvfb-run when that is installed).
add_executable(scene_rates_bench ${CMAKE_CURRENT_LIST_DIR}/scene_rates.cpp)
target_include_directories(scene_rates_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(scene_rates_bench PRIVATE PC_COLLECTION_DIR="${PC_COLLECTION_DIR}")
target_link_libraries(scene_rates_bench PRIVATE pc_platform benchmark::benchmark)
add_dependencies(scene_rates_bench gfx_layout pc_window)
# A short run of the quickest stretch, so that every build checks that it still runs.
add_test(NAME scene_rates_bench_runs
         COMMAND scene_rates_bench "--benchmark_filter=frame/100/")
find_program(PC_XVFB_RUN_BENCH xvfb-run)
if(PC_XVFB_RUN_BENCH)
  add_test(NAME scene_rates_bench_window_runs
           COMMAND ${PC_XVFB_RUN_BENCH} -a $<TARGET_FILE:scene_rates_bench> "--benchmark_filter=frame/100/")
  set_tests_properties(scene_rates_bench_window_runs PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()
