# The window front end, run for real. `window_probe wave` needs no display;
# the others open a window on a virtual X server, so they run only where
# xvfb-run is installed. The dummy audio driver makes the speaker's callback
# run without a sound card.
add_executable(window_probe ${CMAKE_CURRENT_LIST_DIR}/window_probe.cpp ${CMAKE_SOURCE_DIR}/platform/machine/audio.cpp)
target_link_libraries(window_probe PRIVATE pc_machine PkgConfig::SDL2)
add_dependencies(window_probe pc_window)

add_test(NAME window_wave COMMAND window_probe wave)

find_program(PC_XVFB_RUN xvfb-run)
if(PC_XVFB_RUN)
  # Ctrl+F5 writes into the current folder; the test gets one of its own.
  set(window_keys_dir ${CMAKE_CURRENT_BINARY_DIR}/window_keys)
  file(MAKE_DIRECTORY ${window_keys_dir})
  set(window_runs show keys desktop)
  foreach(how close quit ctrl-break ctrl-scroll sigterm sigint)
    list(APPEND window_runs "break compute ${how}")
  endforeach()
  list(APPEND window_runs "break stdin ctrl-break" "break stdin close")
  foreach(run ${window_runs})
    string(REPLACE " " ";" arguments ${run})
    string(REPLACE " " "_" command ${run})
    add_test(NAME window_${command}
             COMMAND ${PC_XVFB_RUN} -a $<TARGET_FILE:window_probe> ${arguments}
             WORKING_DIRECTORY ${window_keys_dir})
    # xvfb-run -a can hand two servers starting at once the same number.
    set_tests_properties(window_${command} PROPERTIES TIMEOUT 60 ENVIRONMENT "SDL_AUDIODRIVER=dummy"
                         RESOURCE_LOCK xvfb)
  endforeach()
  # The way a GPU draws (textures, scaling by the renderer), here on SDL's
  # software renderer, named as a user would name one.
  add_test(NAME window_show_renderer
           COMMAND ${PC_XVFB_RUN} -a $<TARGET_FILE:window_probe> show
           WORKING_DIRECTORY ${window_keys_dir})
  set_tests_properties(window_show_renderer PROPERTIES TIMEOUT 60 RESOURCE_LOCK xvfb
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
else()
  message(STATUS "xvfb-run not found: the window tests are left out")
endif()

# What the window redraws, in process.
add_executable(screen_tests ${CMAKE_CURRENT_LIST_DIR}/screen_changes_test.cpp ${CMAKE_CURRENT_LIST_DIR}/scale_test.cpp)
target_link_libraries(screen_tests PRIVATE pc_machine GTest::gtest_main)
gtest_discover_tests(screen_tests)
