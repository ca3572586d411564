# The layer check (a ctest case): run as
#   cmake -DROOT=<source dir> -P cmake/LayerCheck.cmake
# Fails when a library's file (its tests and their helper programs aside)
#  - outside platform/ includes an SDL, POSIX or Linux header: the platform
#    layer is the only code that knows where it runs;
#  - includes a header of an engine library not named on the "# may use:"
#    line at the top of its CMakeLists.txt (layers call downward only).
#  - inside game_sources, includes a game header other than by its path
#    below game_sources/sources, or game_sources/sources holds a folder that
#    is not on its floors (the build itself refuses a higher floor or a
#    sibling area: see game_sources/CMakeLists.txt).
# Headers are included by file name, so a header belongs to the library
# whose folder holds it.
# -DPLANT=<path>:<header> adds a file at <path> that includes <header>, so a
# test can show that the check catches it.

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

# Inside the game the build keeps the floors (game_sources/CMakeLists.txt):
# an area sees only its own folder and those of the areas it links. What it
# cannot see is a header reached by its bare name from its own folder, or by
# a path around the folders ("../"): a game header is included by its path
# below game_sources/sources, and every folder there is on the floors.
file(STRINGS ${ROOT}/game_sources/CMakeLists.txt game_head LIMIT_COUNT 2)
list(GET game_head 1 floors_line)
if(NOT floors_line MATCHES "^# floors of sources/, each using only those before it: (.*)$")
  message(FATAL_ERROR "game_sources/CMakeLists.txt: the second line must name the floors of sources/")
endif()
string(REGEX REPLACE "[ ,]+" ";" floor_areas "${CMAKE_MATCH_1}")
file(GLOB game_dirs LIST_DIRECTORIES true ${ROOT}/game_sources/sources/*)
set(faults_early 0)
foreach(d IN LISTS game_dirs)
  get_filename_component(area ${d} NAME)
  if(IS_DIRECTORY ${d} AND NOT area IN_LIST floor_areas)
    message("game_sources/sources/${area}: not on the floors of game_sources/CMakeLists.txt")
    math(EXPR faults_early "${faults_early} + 1")
  endif()
endforeach()
file(GLOB_RECURSE game_headers ${ROOT}/game_sources/sources/*.h)
foreach(h IN LISTS game_headers)
  get_filename_component(name ${h} NAME)
  file(RELATIVE_PATH hrel ${ROOT}/game_sources/sources ${h})
  set(gamepath_${name} ${hrel})
endforeach()

function(game_include_fault rel inc out)
  set(${out} "" PARENT_SCOPE)
  get_filename_component(name ${inc} NAME)
  if(DEFINED gamepath_${name} AND NOT inc STREQUAL gamepath_${name})
    set(${out} "${rel}: includes \"${inc}\": a game header is included as \"${gamepath_${name}}\"" PARENT_SCOPE)
  endif()
endfunction()

set(planted "")
if(PLANT)
  string(REGEX MATCH "^([^:]+):(.+)$" ok "${PLANT}")
  set(planted ${ROOT}/${CMAKE_MATCH_1})
  set(planted_include ${CMAKE_MATCH_2})
  string(REGEX MATCH "^[^/]+" planted_lib "${CMAKE_MATCH_1}")
endif()

set(faults ${faults_early})
foreach(lib IN LISTS libs)
  library_files(${lib} files)
  if(planted AND lib STREQUAL planted_lib)
    list(APPEND files ${planted})
  endif()
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${ROOT} ${f})
    if(f STREQUAL planted)
      set(includes "#include \"${planted_include}\"")
    else()
      file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    endif()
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
      if(lib STREQUAL "game_sources")
        game_include_fault(${rel} ${inc} fault)
        if(fault)
          message("${fault}")
          math(EXPR faults "${faults} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "layer check: ${faults} include(s) break the layers")
endif()
message("layer check: passed")
