# The fuzzing build (-DVEK_FUZZ=ON, clang only): the libraries of the file readers, instrumented
# for libFuzzer and built with AddressSanitizer and UndefinedBehaviorSanitizer, and one fuzz
# target per reader (tests/fuzz/). No GUI, tests or benchmarks. scripts/test.sh runs the targets.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VEK_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)
# Line tables give the reports their files and lines at a fraction of the cost of full debug info.
add_compile_options(-gline-tables-only)

find_package(Eigen3 3.3 REQUIRED NO_MODULE)
find_package(Threads REQUIRED)

# The readers' folders, in the order of the subsystems (the run takes the drawing control of
# platform/vdraw); data/ ships the tables beside the targets (the model reader sizes crane runway
# beams from them).
foreach(dir common model run cranebeam platform/sapsolver platform/vdraw data)
  add_subdirectory(${dir})
endforeach()
# The connection library's input readers (".vel", ".tdt", ".th").
add_subdirectory(platform/connection)
# The design-check library's readers (the solver output ".OUT", the scheme, the design input).
add_subdirectory(designcheck)
add_subdirectory(tests/fuzz)
