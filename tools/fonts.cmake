# The stroke-font converter: Hershey fonts into our .CHR files. gfx/ runs it;
# it shares the file layout with the loader through graph/strokefont.h.
add_executable(hershey2chr ${CMAKE_CURRENT_LIST_DIR}/hershey2chr.cpp)
target_include_directories(hershey2chr PRIVATE ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/platform/include)
