engine_fuzz_target(settings ${CMAKE_CURRENT_LIST_DIR}/SettingsFuzz.cpp LIBS graphics sound)
