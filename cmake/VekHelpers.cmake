# vek_add_test(<name> SOURCES <files...> LIBS <libs...> [GUI])
# One GoogleTest binary per tested folder, each test in its own process through CTest; the test
# main of tests/support resets the global state before each test.
function(vek_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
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
  set(props "")
  if(T_GUI)
    set(props PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${props})
  set_property(GLOBAL APPEND PROPERTY VEK_TEST_BINARIES ${name})
endfunction()

# vek_add_bench(<name> SOURCES <files...> LIBS <libs...>)
function(vek_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
