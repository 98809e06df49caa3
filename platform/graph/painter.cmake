add_library(pc_painter STATIC painter_placeholder.cpp)
target_link_libraries(pc_painter PUBLIC pc_machine)
