# Shared helpers of the build: warnings and one library per source folder.

# Our own code compiles without warnings.
function(moldaris_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# moldaris_library(NAME DIRS dir... [EXCLUDE file...] LIBS lib...)
# Builds a static library from every .cpp/.h below the given folders.
function(moldaris_library name)
  cmake_parse_arguments(ML "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ML_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${ML_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ML_LIBS})
  moldaris_warnings(${name})
endfunction()
