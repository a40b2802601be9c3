# How the tests of a GoogleTest binary are registered with CTest (VEK_TEST_SHARDS):
#   0 (the default): one CTest test per GoogleTest test, each in its own process; the binary is run
#     once after its link to list its tests (gtest_discover_tests), so `ctest -R <test>` runs one.
#   N: the binary's tests in N CTest tests "<binary>.shard<i>" (GoogleTest's sharding: shard i runs
#     every N-th test), each shard's tests in one process in a shuffled order, so that every test
#     runs once, after whatever other tests of its shard the order puts first. GoogleTest prints
#     the seed of the order; GTEST_RANDOM_SEED=<seed> repeats it. scripts/test.sh builds so.
set(VEK_TEST_SHARDS 0 CACHE STRING
    "0: one CTest test per GoogleTest test; N: N shuffled shards per test binary")

# vek_register_gtest(<binary> [GUI] [SHARDS <n>])
# Registers the tests of a GoogleTest binary with CTest as VEK_TEST_SHARDS says; SHARDS multiplies
# the shards of a binary whose tests take long. GUI tests run on the offscreen platform.
function(vek_register_gtest name)
  cmake_parse_arguments(R "GUI" "SHARDS" "" ${ARGN})
  set(env "")
  if(R_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(VEK_TEST_SHARDS LESS_EQUAL 0)
    set(props "")
    if(env)
      set(props PROPERTIES ENVIRONMENT "${env}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${props})
    return()
  endif()
  set(shards ${VEK_TEST_SHARDS})
  if(R_SHARDS)
    math(EXPR shards "${shards} * ${R_SHARDS}")
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    add_test(NAME ${name}.shard${n} COMMAND ${name} --gtest_shuffle)
    set(env_shard ${env} GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${i})
    set_tests_properties(${name}.shard${n} PROPERTIES
      ENVIRONMENT "${env_shard}")
  endforeach()
endfunction()

# vek_add_test(<name> SOURCES <files...> LIBS <libs...> [GUI] [SHARDS <n>])
# One GoogleTest binary per tested folder, registered with CTest by vek_register_gtest; the test
# main of tests/support resets the global state before each test.
function(vek_add_test name)
  cmake_parse_arguments(T "GUI" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vektestmain GTest::gtest Threads::Threads)
  # GUI tests get one QApplication for the binary.
  if(T_GUI)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qtapp.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  endif()
  target_compile_definitions(${name} PRIVATE
    VEK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VEK_BIN_DIR="${VEK_BIN_DIR}")
  target_compile_options(${name} PRIVATE ${VEK_TEST_COMPILE_OPTIONS})
  set(args "")
  if(T_GUI)
    list(APPEND args GUI)
  endif()
  if(T_SHARDS)
    list(APPEND args SHARDS ${T_SHARDS})
  endif()
  vek_register_gtest(${name} ${args})
endfunction()

# vek_add_bench(<name> SOURCES <files...> LIBS <libs...>)
function(vek_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
