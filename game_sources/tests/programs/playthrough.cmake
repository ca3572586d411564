# The demo played from a fresh player to its end by the real program,
# headless, in stages: each stage is a process of its own that continues
# from the save the one before left, as a player who quits and comes back.
# The run on the demo's folders and the run on the packs the program writes
# with "-pack" go side by side; each pack stage waits for its folder stage
# and must show the same frames. The cut runs play each stage again, ended
# as a signal ends the game at many points and continued each time.
if(ENGINE_TESTS AND TARGET game_sources_tests)
  add_executable(playthrough_tests ${CMAKE_CURRENT_LIST_DIR}/../playthrough/PlaythroughTests.cpp)
  target_compile_options(playthrough_tests PRIVATE ${ENGINE_WARNINGS})
  engine_test_pch(playthrough_tests)
  target_link_libraries(playthrough_tests PRIVATE game_testkit GTest::gtest GTest::gtest_main)
  add_dependencies(playthrough_tests corvelle)

  set(play_root ${CMAKE_BINARY_DIR}/playthrough)
  set(play_env "ENGINE_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  add_test(NAME playthrough.packs.make COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:corvelle>
    -DDEMO=${CMAKE_SOURCE_DIR}/demo -DOUT=${play_root}/packs -P ${CMAKE_CURRENT_LIST_DIR}/../playthrough/MakePacks.cmake)
  set_tests_properties(playthrough.packs.make PROPERTIES FIXTURES_SETUP playthrough_packs TIMEOUT 300 COST 150)

  set(stages 1_NewPlayerAndTheHall 2_TheStudy 3_ThePantry 4_TheAtticAndTheEnd 5_TheExtras)
  set(previous "")
  foreach(stage IN LISTS stages)
    string(REGEX REPLACE "^[0-9]+_" "" test ${stage})
    set(folders playthrough.folders.${stage})
    set(packs playthrough.packs.${stage})
    add_test(NAME ${folders} COMMAND playthrough_tests --gtest_filter=Playthrough.${test})
    add_test(NAME ${packs} COMMAND playthrough_tests --gtest_filter=Playthrough.${test})
    # COST: each stage is among the longest cases, and the folder stages
    # are a chain that every later stage waits for: ctest starts them first.
    set_tests_properties(${folders} PROPERTIES TIMEOUT 1200 COST 250 FIXTURES_SETUP pt_folders_${stage}
      ENVIRONMENT "${play_env};PLAYTHROUGH_DIR=${play_root}/folders")
    set_tests_properties(${packs} PROPERTIES TIMEOUT 1200 COST 250 FIXTURES_SETUP pt_packs_${stage}
      FIXTURES_REQUIRED "playthrough_packs;pt_folders_${stage}"
      ENVIRONMENT "${play_env};PLAYTHROUGH_DIR=${play_root}/packs_run;PLAYTHROUGH_CONTENT=${play_root}/packs;PLAYTHROUGH_REFERENCE=${play_root}/folders")
    if(previous)
      set_property(TEST ${folders} APPEND PROPERTY FIXTURES_REQUIRED pt_folders_${previous})
      set_property(TEST ${packs} APPEND PROPERTY FIXTURES_REQUIRED pt_packs_${previous})
    endif()
    # The stage again, cut and continued at many points, from the save the
    # unbroken stage before left; its end compared with the unbroken stage's.
    set(cuts playthrough.cuts.${stage})
    add_test(NAME ${cuts} COMMAND playthrough_tests --gtest_filter=PlaythroughCuts.${test})
    set_tests_properties(${cuts} PROPERTIES TIMEOUT 1200 COST 300 FIXTURES_REQUIRED pt_folders_${stage}
      ENVIRONMENT "${play_env};PLAYTHROUGH_DIR=${play_root}/cuts/${stage};PLAYTHROUGH_UNBROKEN=${play_root}/folders")
    set(previous ${stage})
  endforeach()
endif()
