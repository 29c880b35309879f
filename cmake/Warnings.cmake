# Every target of the project compiles warning-free; warnings are errors.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)

# GCC 12 reports impossible overlaps in inlined std::string copies at -O2 and
# above (a known false positive of -Wrestrict); it would fail every optimised
# build on plain string concatenation.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
