# An installed copy of the program in a prefix that nobody writes: installs the build into a fresh
# prefix, makes it read-only, copies an example into a folder of the user and runs it with the
# installed program (VEK2005 --run). The run must end accepted and save the model, the program
# must write nothing into the prefix (checked by its listing as well, since the super-user writes
# into read-only folders) and must leave its settings and scratch files only in the user's folders.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DEXAMPLE=<model.vef> -P installed.cmake
cmake_minimum_required(VERSION 3.25)

function(fail)
  execute_process(COMMAND chmod -R u+w ${WORK_DIR})
  message(FATAL_ERROR ${ARGN})
endfunction()

if(EXISTS ${WORK_DIR})
  execute_process(COMMAND chmod -R u+w ${WORK_DIR})
  file(REMOVE_RECURSE ${WORK_DIR})
endif()
set(prefix ${WORK_DIR}/prefix)
set(home ${WORK_DIR}/home)
file(MAKE_DIRECTORY ${home}/config ${home}/data ${home}/tmp ${home}/runtime ${home}/models)
execute_process(COMMAND chmod 700 ${home}/runtime)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("cmake --install failed: ${out}")
endif()
foreach(file bin/VEK2005 lib/vek/VEK2005 lib/vek/libVEKKTRADLL.so lib/vek/libdllSapUtility.so
             lib/vek/Table.txt lib/vek/help lib/vek/bangtra lib/vek/examples)
  if(NOT EXISTS ${prefix}/${file})
    fail("the install has no ${file}")
  endif()
endforeach()
execute_process(COMMAND chmod -R a-w ${prefix})
file(GLOB_RECURSE before LIST_DIRECTORIES true ${prefix}/*)

get_filename_component(name ${EXAMPLE} NAME)
file(COPY ${EXAMPLE} DESTINATION ${home}/models)
set(model ${home}/models/${name})
file(READ ${model} original)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${home}/config XDG_DATA_HOME=${home}/data
          TMPDIR=${home}/tmp XDG_RUNTIME_DIR=${home}/runtime QT_QPA_PLATFORM=offscreen ${prefix}/bin/VEK2005 --run ${model} 1
  WORKING_DIRECTORY ${home}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the installed program did not run ${model} to an accepted analysis (${rc}):\n${out}\n${err}")
endif()
file(READ ${model} saved)
if(saved STREQUAL original OR NOT saved MATCHES "PHANTICH= DAT")
  fail("the installed program did not save the model")
endif()
string(REGEX REPLACE "\\.vef$" ".th" th ${model})
if(NOT EXISTS ${th})
  fail("the run left no ${th}")
endif()
file(GLOB_RECURSE after LIST_DIRECTORIES true ${prefix}/*)
if(NOT before STREQUAL after)
  fail("the program wrote into its install folder")
endif()
file(GLOB scratch ${home}/tmp/*)
if(scratch)
  fail("the run left ${scratch}")
endif()
execute_process(COMMAND chmod -R u+w ${WORK_DIR})
file(REMOVE_RECURSE ${WORK_DIR})
