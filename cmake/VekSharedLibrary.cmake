# vek_add_shared_library(<name> [CORE <static library>] SOURCES <files...>
#                        (EXPORTS <symbols...> | EXPORTS_OF <library target>)
#                        [OUTPUT_NAME <name>] [OUTPUT_DIRECTORY <folder>])
#
# The one way a shared library of the system is made. The library's work lives in a static CORE
# (what its tests link); the shared target adds only the thin file of its extern "C" entries. It
#   - compiles with hidden visibility, so an entry leaves the library only when marked
#     VEK_ABI_EXPORT (abi/libraryhost.h),
#   - exports exactly EXPORTS through a version script (EXPORTS_OF takes the list of another
#     library, for a stand-in of it),
#   - keeps every symbol of the static libraries linked into it inside (--exclude-libs,ALL): it
#     holds its own copy of what it needs from common/, and the host's copy is never touched,
#   - is linked with --no-undefined: it leaves no symbol for the host program to supply. Host
#     services reach it through its attach entry (VekAttachHost).
# The list is kept in the target property VEK_EXPORTS.
function(vek_add_shared_library name)
  cmake_parse_arguments(L "" "CORE;OUTPUT_NAME;OUTPUT_DIRECTORY;EXPORTS_OF" "SOURCES;EXPORTS"
                        ${ARGN})
  if(L_EXPORTS_OF)
    get_target_property(L_EXPORTS ${L_EXPORTS_OF} VEK_EXPORTS)
  endif()
  if(NOT L_SOURCES OR NOT L_EXPORTS)
    message(FATAL_ERROR "vek_add_shared_library(${name}): SOURCES and EXPORTS are required")
  endif()

  add_library(${name} SHARED ${L_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(L_CORE)
    target_link_libraries(${name} PRIVATE ${L_CORE})
  endif()

  list(JOIN L_EXPORTS ";\n    " globals)
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  file(CONFIGURE OUTPUT ${map} CONTENT "{\n  global:\n    ${globals};\n  local: *;\n};\n")

  set(options "LINKER:--version-script=${map}" "LINKER:--exclude-libs,ALL")
  # clang links its sanitizer runtimes into executables only: a sanitized shared library leaves
  # their symbols to the program.
  set(clang_sanitized FALSE)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (VEK_SANITIZE OR VEK_FUZZ))
    set(clang_sanitized TRUE)
  endif()
  if(NOT clang_sanitized)
    list(APPEND options "LINKER:--no-undefined")
  endif()
  target_link_options(${name} PRIVATE ${options})

  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${map}
    VEK_EXPORTS "${L_EXPORTS}")
  if(L_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${L_OUTPUT_NAME})
  endif()
  if(L_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${L_OUTPUT_DIRECTORY})
  endif()
endfunction()
