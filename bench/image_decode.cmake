# Pictures that cost far more to read than their size suggests.
pkg_check_modules(BENCH_ZLIB REQUIRED IMPORTED_TARGET zlib)
engine_bench(image_decode ${CMAKE_CURRENT_LIST_DIR}/ImageDecodeBench.cpp LIBS platform testsupport PkgConfig::BENCH_ZLIB)
