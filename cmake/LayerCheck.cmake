# The layer check (a ctest case): run as
#   cmake -DROOT=<source dir> -P cmake/LayerCheck.cmake
# Fails when a library's file (its tests and their helper programs aside)
#  - outside platform/ includes an SDL, POSIX or Linux header: the platform
#    layer is the only code that knows where it runs;
#  - includes a header of an engine library not named on the "# may use:"
#    line at the top of its CMakeLists.txt (layers call downward only).
#  - inside game_sources/sources, includes a header of a higher floor, or
#    of a sibling area other than the headers that area shares (the second
#    and third lines of game_sources/CMakeLists.txt name the floors and the
#    shared headers).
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

# Floors inside the game library: folder -> floor number; the shared headers.
file(STRINGS ${ROOT}/game_sources/CMakeLists.txt game_head LIMIT_COUNT 3)
list(GET game_head 1 floors_line)
list(GET game_head 2 shared_line)
if(NOT floors_line MATCHES "^# floors of sources/, each using only those before it: (.*)$")
  message(FATAL_ERROR "game_sources/CMakeLists.txt: the second line must name the floors of sources/")
endif()
string(REPLACE " " ";" floors "${CMAKE_MATCH_1}")
set(floor 0)
foreach(group IN LISTS floors)
  string(REPLACE "," ";" dirs "${group}")
  foreach(d IN LISTS dirs)
    set(floor_${d} ${floor})
    set(group_${d} "${dirs}")
  endforeach()
  math(EXPR floor "${floor} + 1")
endforeach()
if(NOT shared_line MATCHES "^# area headers other areas may use: (.*)$")
  message(FATAL_ERROR "game_sources/CMakeLists.txt: the third line must name the headers areas share")
endif()
string(REPLACE " " ";" area_shared "${CMAKE_MATCH_1}")
file(GLOB_RECURSE game_headers ${ROOT}/game_sources/sources/*.h)
foreach(h IN LISTS game_headers)
  get_filename_component(name ${h} NAME)
  file(RELATIVE_PATH hrel ${ROOT}/game_sources/sources ${h})
  string(REGEX REPLACE "/.*" "" hdir "${hrel}")
  set(gamedir_${name} ${hdir})
endforeach()

function(game_floor_fault rel inc out)
  set(${out} "" PARENT_SCOPE)
  if(NOT rel MATCHES "^game_sources/sources/([^/]+)/")
    return()
  endif()
  set(dir ${CMAKE_MATCH_1})
  get_filename_component(name ${inc} NAME)
  set(to ${gamedir_${name}})
  if(NOT to OR to STREQUAL dir)
    return()
  endif()
  if(NOT DEFINED floor_${dir})
    set(${out} "${rel}: its folder ${dir} is not on the floors of game_sources/CMakeLists.txt" PARENT_SCOPE)
  elseif(floor_${to} GREATER floor_${dir})
    set(${out} "${rel}: includes \"${inc}\" of ${to}, a floor above ${dir}" PARENT_SCOPE)
  elseif(floor_${to} EQUAL floor_${dir} AND NOT name IN_LIST area_shared)
    set(${out} "${rel}: includes \"${inc}\", an inside header of the area ${to}" PARENT_SCOPE)
  endif()
endfunction()

# Upward includes being taken out, "<file>:<header>": reported, not failed.
set(game_floor_pending
  game_sources/sources/location/cExitsHighlighter.cpp:cGame.h
  game_sources/sources/location/cGameLocation.h:cGame.h
  game_sources/sources/location/cGameLocationSeams.cpp:cGame.h
  game_sources/sources/location/cLoadingScreen.cpp:cGame.h
  game_sources/sources/location/cLocationLoader.cpp:cGame.h
  game_sources/sources/search/cGameScriptHints.cpp:cGame.h
  game_sources/sources/search/cGameScriptIspy.cpp:cGame.h
  game_sources/sources/search/cHintButton.cpp:cGame.h
  game_sources/sources/search/cIspyManager.cpp:cGame.h
  game_sources/sources/search/cSearchSeams.cpp:cGame.h
)

set(planted "")
if(PLANT)
  string(REGEX MATCH "^([^:]+):(.+)$" ok "${PLANT}")
  set(planted ${ROOT}/${CMAKE_MATCH_1})
  set(planted_include ${CMAKE_MATCH_2})
  string(REGEX MATCH "^[^/]+" planted_lib "${CMAKE_MATCH_1}")
endif()

set(faults 0)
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
        game_floor_fault(${rel} ${inc} fault)
        get_filename_component(inc_name ${inc} NAME)
        if(fault AND "${rel}:${inc_name}" IN_LIST game_floor_pending)
          message("pending: ${fault}")
        elseif(fault)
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
