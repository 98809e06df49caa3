# The stroke fonts: the loader of our stroke-font files and the face that
# draws them (pc/text.h comes with pc_machine).
add_library(pc_strokefont STATIC strokefont.cpp)
target_link_libraries(pc_strokefont PUBLIC pc_machine)
