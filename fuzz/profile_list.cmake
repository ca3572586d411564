engine_fuzz_target(profile_list ${CMAKE_CURRENT_LIST_DIR}/ProfileListFuzz.cpp LIBS game_sources)
