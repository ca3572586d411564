# The layer check (a ctest case): run as
#   cmake -DROOT=<source dir> -P cmake/LayerCheck.cmake
# Fails when a library's file (its tests and their helper programs aside)
#  - outside platform/ includes an SDL, POSIX or Linux header: the platform
#    layer is the only code that knows where it runs;
#  - includes a header of an engine library not named on the "# may use:"
#    line at the top of its CMakeLists.txt (layers call downward only).
# Headers are included by file name, so a header belongs to the library
# whose folder holds it.

cmake_minimum_required(VERSION 3.25)

set(libs platform basic resource_man script input sound crash graphics game_scene video game_sources testsupport)
set(system_only "^(SDL[^/]*\\.h|SDL2/|unistd\\.h|fcntl\\.h|dlfcn\\.h|dirent\\.h|poll\\.h|pthread\\.h|sched\\.h|semaphore\\.h|signal\\.h|spawn\\.h|syslog\\.h|termios\\.h|pwd\\.h|grp\\.h|execinfo\\.h|ucontext\\.h|libgen\\.h|strings\\.h|fnmatch\\.h|glob\\.h|wordexp\\.h|link\\.h|elf\\.h|sys/|linux/|asm/|netinet/|arpa/|X11/|wayland)")

function(library_files lib out)
  file(GLOB_RECURSE files ${ROOT}/${lib}/*.h ${ROOT}/${lib}/*.cpp)
  list(FILTER files EXCLUDE REGEX "/tests/")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

foreach(lib IN LISTS libs)
  file(STRINGS ${ROOT}/${lib}/CMakeLists.txt first LIMIT_COUNT 1)
  if(NOT first MATCHES "^# may use: ([^|]*)\\| must not use: ")
    message(SEND_ERROR "${lib}/CMakeLists.txt: the first line must read \"# may use: ... | must not use: ...\"")
    continue()
  endif()
  string(REGEX REPLACE "[ ,;]+" ";" may "${CMAKE_MATCH_1}")
  set(may_${lib} ${may})
  library_files(${lib} files)
  foreach(f IN LISTS files)
    if(f MATCHES "\\.h$")
      get_filename_component(name ${f} NAME)
      set(owner_${name} ${lib})
    endif()
  endforeach()
endforeach()

set(faults 0)
foreach(lib IN LISTS libs)
  library_files(${lib} files)
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${ROOT} ${f})
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" inc "${line}")
      if(NOT lib STREQUAL "platform" AND NOT lib STREQUAL "testsupport" AND inc MATCHES "${system_only}")
        message("${rel}: includes <${inc}>: only platform/ may use SDL, POSIX or Linux headers")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      get_filename_component(name ${inc} NAME)
      set(owner ${owner_${name}})
      if(owner AND NOT owner STREQUAL lib AND NOT owner IN_LIST may_${lib})
        message("${rel}: includes \"${inc}\" of ${owner}, which ${lib} may not use (may use: ${may_${lib}})")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "layer check: ${faults} include(s) break the layers")
endif()
message("layer check: passed")
