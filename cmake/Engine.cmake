# Build helpers shared by every engine folder.

if(ENGINE_SANITIZE)
  string(REPLACE "," ";" _san_list "${ENGINE_SANITIZE}")
  add_compile_options(-fsanitize=${ENGINE_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${ENGINE_SANITIZE})
  if("undefined" IN_LIST _san_list)
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
  # The sanitizers' usual level: several times faster than -O0 with every
  # check kept; no tail calls, so that each frame stays in a report's stack.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-O1 -fno-optimize-sibling-calls)
  endif()
  # Every test is a process of its own: a position-dependent program starts
  # without relocating millions of pointers first.
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
endif()

# The system libraries' own leaks the leak check leaves out: read from this
# file by the tests (LSAN_OPTIONS) and built into the game of a sanitizer
# build (engine_leak_suppressions), so that a plain run of it leaves them
# out too.
set(ENGINE_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
if(ENGINE_SANITIZE AND ("address" IN_LIST _san_list OR "leak" IN_LIST _san_list))
  file(READ ${ENGINE_LSAN_SUPPRESSIONS} ENGINE_LSAN_SUPPRESSIONS_TEXT)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ENGINE_LSAN_SUPPRESSIONS})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/LeakSuppressions.cpp.in ${CMAKE_BINARY_DIR}/LeakSuppressions.cpp @ONLY)
  add_library(engine_leak_suppressions OBJECT ${CMAKE_BINARY_DIR}/LeakSuppressions.cpp)
endif()
# Links the built-in list into a program of a sanitizer build with the leak
# check.
function(engine_leak_suppressions target)
  if(TARGET engine_leak_suppressions)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:engine_leak_suppressions>)
  endif()
endfunction()

# lld links the large test programs several times faster than the default
# linker.
find_program(ENGINE_LLD ld.lld)
option(ENGINE_USE_LLD "Link with lld where it is installed" ON)
if(ENGINE_USE_LLD AND ENGINE_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "Clang|GNU")
  # The build id crash reports name, as long as the default linker's.
  add_link_options(-fuse-ld=lld -Wl,--build-id=sha1)
endif()

# Test programs include GoogleTest through one precompiled header.
option(ENGINE_TEST_PCH "Precompile the test framework's headers" ON)
# The test programs' own code unoptimised, for the test command's builds:
# the Release build only checks that the tests compile, and the sanitizer
# build spends the tests' time in the libraries, not in the test code, which
# is most of its compile time at -O1.
option(ENGINE_TESTS_UNOPTIMISED "Compile the test programs' own code without optimisation" OFF)
# A test program's files compiled a few at a time: their shared headers are
# read once per batch, which is most of a test file's compile time.
option(ENGINE_TESTS_UNITY "Compile test files in batches" ON)
# The libraries' files likewise (engine_batch_libraries). Off by default: a
# batch is recompiled whole when one of its files changes, and its source
# names this tree's paths, so another clone's compiler cache never has it.
# The test command, which builds a tree from scratch, turns it on.
option(ENGINE_LIBS_UNITY "Compile library files in batches" OFF)
set(ENGINE_LIBS_UNITY_BATCH 8 CACHE STRING "Library files per batch")

# Fuzzing builds instrument every library, so the fuzzer sees coverage
# inside the readers, not only in the target's own file.
if(ENGINE_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The warnings gate, in one place: every engine target (libraries, tests,
# test programs, fuzz targets, benchmarks, the game) builds with these flags,
# and a Debug build (the test command) turns them into errors so a warning
# cannot land. Release builds only warn, so a newer compiler on a player's
# machine cannot stop the game from building.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_engine_werror_default ON)
else()
  set(_engine_werror_default OFF)
endif()
option(ENGINE_WERROR "Treat warnings as errors" ${_engine_werror_default})
set(ENGINE_WARNINGS -Wall -Wextra -Wshadow -Wno-unused-parameter -Wno-missing-field-initializers)
# Clang warns of a type declared "class" and defined "struct" (or the other
# way round) on its own; GCC only when asked, so the fuzz build's clang
# cannot meet a warning the test build let through.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ENGINE_WARNINGS -Wmismatched-tags)
endif()
if(ENGINE_WERROR)
  list(APPEND ENGINE_WARNINGS -Werror)
  # GCC's optimiser warns of paths it invents inside the standard library;
  # those stay warnings in an optimised build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(APPEND ENGINE_WARNINGS -Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=stringop-overread
         -Wno-error=array-bounds -Wno-error=maybe-uninitialized -Wno-error=free-nonheap-object
         -Wno-error=dangling-pointer -Wno-error=use-after-free)
  endif()
endif()

# engine_library(NAME DIRS dir... [DEPS lib...])
# Globs *.cpp of the given folders (relative to the current one); the same
# folders are its public include paths, so headers are included by file name.
function(engine_library name)
  cmake_parse_arguments(EL "" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  set(incs "")
  foreach(d IN LISTS EL_DIRS)
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
    list(APPEND incs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
  endforeach()
  if(NOT srcs)
    # Folders whose code is not written yet still give a library to link.
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/Empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${incs})
  target_compile_options(${name} PRIVATE ${ENGINE_WARNINGS})
  if(EL_DEPS)
    target_link_libraries(${name} PUBLIC ${EL_DEPS})
  endif()
endfunction()

# engine_batch_libraries(DIR): with ENGINE_LIBS_UNITY, every static library
# made in DIR or below it compiles its files in batches. A file that cannot
# share a batch sets SKIP_UNITY_BUILD_INCLUSION; one with options of its own
# is compiled alone anyway.
function(engine_batch_libraries dir)
  if(NOT ENGINE_LIBS_UNITY)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ENGINE_LIBS_UNITY_BATCH})
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A batched file is an included file to GCC: its classes holding a
        # type of the unnamed namespace are not a header's.
        target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    engine_batch_libraries(${d})
  endforeach()
endfunction()

# engine_test_pch(TARGET [OWN]): the test framework's headers, precompiled
# once and shared by the test programs (engine_share_test_pch). OWN: the
# program's dependencies add compile options, and a header precompiled with
# other macros is refused, so it precompiles its own.
set(ENGINE_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <functional> <filesystem>)
function(engine_test_pch target)
  cmake_parse_arguments(TP "OWN" "" "" ${ARGN})
  if(ENGINE_TEST_PCH AND TP_OWN)
    target_precompile_headers(${target} PRIVATE ${ENGINE_TEST_PCH_HEADERS})
  elseif(ENGINE_TEST_PCH)
    set_property(GLOBAL APPEND PROPERTY ENGINE_TEST_PCH_USERS ${target})
  endif()
  if(ENGINE_TESTS_UNOPTIMISED)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# engine_share_test_pch(): once every folder is added, the shared header is
# made by engine_test_pch with the test programs' flags. A program given
# options of its own (the crash tests' -g) precompiles its own header: GCC
# refuses one made with other debug or code options.
function(engine_share_test_pch)
  get_property(users GLOBAL PROPERTY ENGINE_TEST_PCH_USERS)
  if(NOT users)
    return()
  endif()
  add_library(engine_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/Empty.cpp)
  target_compile_options(engine_test_pch PRIVATE ${ENGINE_WARNINGS})
  if(ENGINE_TESTS_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(engine_test_pch PRIVATE -Wno-subobject-linkage)
  endif()
  if(ENGINE_TESTS_UNOPTIMISED)
    target_compile_options(engine_test_pch PRIVATE -O0)
  endif()
  target_link_libraries(engine_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(engine_test_pch PRIVATE ${ENGINE_TEST_PCH_HEADERS})
  get_target_property(shared engine_test_pch COMPILE_OPTIONS)
  foreach(t IN LISTS users)
    get_target_property(options ${t} COMPILE_OPTIONS)
    list(REMOVE_ITEM options ${shared})
    if(options)
      target_precompile_headers(${t} PRIVATE ${ENGINE_TEST_PCH_HEADERS})
    else()
      target_precompile_headers(${t} REUSE_FROM engine_test_pch)
    endif()
  endforeach()
endfunction()

# A test program's suites are ctest cases of their own, one process each,
# listed when ctest starts (so a new test needs no new configure). Suites
# matching one of these patterns run one process per test instead: those
# whose tests each start a game (the play harness), the real program or a
# crashing child and its report, and take seconds (up to a minute under
# load), so that a slow machine keeps each case well under its timeout and
# runs them side by side.
set(ENGINE_TESTS_ALONE "Harness$" "^Demo$" "^SaveKill$" "^PlayerView" "^WayIn" "CrashKinds$" "^CrashReporter$"
    # The process's one application window quits once and stays quitting;
    # a pack run also reuses a pack folder an earlier case left mounted.
    "^GameApplication$")
# More patterns for one program: ENGINE_TESTS_ALONE_<program>. The game's
# suites have not yet been run side by side in one process: all of them
# stay one process per test for now.
set(ENGINE_TESTS_ALONE_game_sources_tests ".*")
set(ENGINE_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EngineTestSuites.cmake)
# The long cases, as pairs of a pattern (matched against "Suite.Test" or
# "Suite.*") and a rough cost in seconds; the first pattern that matches
# gives the case's COST. ctest starts the costliest cases first, so that
# the last minutes do not leave a core idle behind one long case; a fresh
# clone has no timings of an earlier run to go by.
set(ENGINE_TESTS_COST
  "^Demo.ContentMatchesItsSources" 300 "TextFitHarness" 120 "SolvedRoomsHarness" 100
  "^(Modes/|Starts/)?PlayerView" 50 "^WayIn" 50 "^SaveKill" 40
  "^(Minigame|Puzzle|PuzzleLooks|GermanMenus)Harness" 30 "Harness" 10)

# engine_discover_suites(TARGET [ENVIRONMENT var=value...])
function(engine_discover_suites target)
  cmake_parse_arguments(ED "" "" "ENVIRONMENT" ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  set(program $<TARGET_FILE:${target}>)
  set(alone ${ENGINE_TESTS_ALONE} ${ENGINE_TESTS_ALONE_${target}})
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS [==[${program}]==])
  if(NOT EXISTS [==[${list_file}]==] OR
     NOT [==[${list_file}]==] IS_NEWER_THAN [==[${program}]==] OR
     NOT [==[${list_file}]==] IS_NEWER_THAN \${CMAKE_CURRENT_LIST_FILE} OR
     NOT [==[${list_file}]==] IS_NEWER_THAN [==[${ENGINE_TEST_SUITES_SCRIPT}]==])
    include([==[${ENGINE_TEST_SUITES_SCRIPT}]==])
    engine_write_suite_tests(PROGRAM [==[${program}]==] OUTPUT [==[${list_file}]==]
      WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]
      ALONE [==[${alone}]==] COST [==[${ENGINE_TESTS_COST}]==] ENVIRONMENT [==[${ED_ENVIRONMENT}]==])
  endif()
  include([==[${list_file}]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# engine_tests(LIB [RECURSE [SKIP folder...]] [DEPS lib...]): every
# tests/*.cpp of the folder becomes one GoogleTest program named LIB_tests;
# its ctest cases: see above. RECURSE takes the .cpp files of the
# folders below tests/ too, but those of tests/programs/ and of the SKIP
# folders (relative to tests/).
function(engine_tests lib)
  if(NOT ENGINE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ET "RECURSE" "" "DEPS;SKIP" ${ARGN})
  if(ET_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    foreach(skip IN ITEMS programs LISTS ET_SKIP)
      set(kept "")
      foreach(s IN LISTS srcs)
        string(FIND "${s}" "${CMAKE_CURRENT_SOURCE_DIR}/tests/${skip}/" at)
        if(NOT at EQUAL 0)
          list(APPEND kept ${s})
        endif()
      endforeach()
      set(srcs ${kept})
    endforeach()
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  if(srcs)
    add_executable(${lib}_tests ${srcs})
    target_compile_options(${lib}_tests PRIVATE ${ENGINE_WARNINGS})
    set(own "")
    foreach(d IN LISTS ET_DEPS)
      if(TARGET ${d})
        get_target_property(options ${d} INTERFACE_COMPILE_OPTIONS)
        get_target_property(definitions ${d} INTERFACE_COMPILE_DEFINITIONS)
        if(options OR definitions)
          set(own OWN)
        endif()
      endif()
    endforeach()
    engine_test_pch(${lib}_tests ${own})
    if(ENGINE_TESTS_UNITY)
      set_target_properties(${lib}_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A test's fixture in an unnamed namespace is not a header's.
        target_compile_options(${lib}_tests PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
    target_link_libraries(${lib}_tests PRIVATE ${lib} testsupport ${ET_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    engine_discover_suites(${lib}_tests ENVIRONMENT "ENGINE_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()
  # Small programs checked by their output (tests/programs/*.cmake); they
  # come after the test program, which some of them hand their paths to.
  file(GLOB programs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/programs/*.cmake)
  foreach(p IN LISTS programs)
    include(${p})
  endforeach()
endfunction()

# engine_test_program(NAME SOURCE LIBS... PASS regex): a small program run by
# ctest whose output must match the regex (exit order and similar checks).
function(engine_test_program name source)
  if(NOT ENGINE_TESTS)
    return()
  endif()
  cmake_parse_arguments(EP "" "PASS" "LIBS;ARGS" ${ARGN})
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${ENGINE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${EP_LIBS})
  add_test(NAME ${name} COMMAND ${name} ${EP_ARGS})
  if(EP_PASS)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${EP_PASS}")
  endif()
endfunction()

# engine_fuzz_target(NAME SOURCE LIBS...): SOURCE defines
# LLVMFuzzerTestOneInput. Always built as a plain program that runs every
# saved input under fuzz/corpus/NAME (a ctest case); with ENGINE_FUZZ and
# clang it is also built as a libFuzzer binary NAME_fuzzer.
function(engine_fuzz_target name source)
  cmake_parse_arguments(EF "" "" "LIBS" ${ARGN})
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  if(ENGINE_TESTS)
    # The runner's main is compiled once and shared by every target.
    if(NOT TARGET engine_corpus_runner)
      add_library(engine_corpus_runner OBJECT ${CMAKE_SOURCE_DIR}/fuzz/CorpusRunner.cpp)
      target_compile_options(engine_corpus_runner PRIVATE ${ENGINE_WARNINGS})
    endif()
    add_executable(${name}_corpus ${source} $<TARGET_OBJECTS:engine_corpus_runner>)
    target_compile_options(${name}_corpus PRIVATE ${ENGINE_WARNINGS})
    target_link_libraries(${name}_corpus PRIVATE ${EF_LIBS})
    add_test(NAME ${name}_corpus COMMAND ${name}_corpus ${corpus})
  endif()
  if(ENGINE_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(${name}_fuzzer ${source})
    target_compile_options(${name}_fuzzer PRIVATE ${ENGINE_WARNINGS} -fsanitize=fuzzer)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_fuzzer PRIVATE ${EF_LIBS})
  endif()
endfunction()

# engine_bench(NAME SOURCE LIBS...): a Google Benchmark program (not a test).
function(engine_bench name source)
  cmake_parse_arguments(EB "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${ENGINE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${EB_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
