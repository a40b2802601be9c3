# What `cmake --install` puts in a prefix: the program folder as the build makes it, in
# <prefix>/lib/vek (the programs find their libraries, tables, help and examples beside
# themselves, and write nothing there), and links to the two programs in <prefix>/bin.
include(GNUInstallDirs)
set(VEK_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/vek)
install(TARGETS VEK2005 VEKCKIEN RUNTIME DESTINATION ${VEK_INSTALL_DIR})
install(TARGETS dllSapUtility VEKKTRADLL VEKBEAM VeklketDLL VekslvlkDll vekdwg
        LIBRARY DESTINATION ${VEK_INSTALL_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VEK_INSTALL_DIR}
        PATTERN CMakeLists.txt EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${VEK_INSTALL_DIR}/examples
        FILES_MATCHING PATTERN "*.vef")
foreach(program VEK2005 VEKCKIEN)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"../${VEK_INSTALL_DIR}/${program}\" \"\${bin}/${program}\" SYMBOLIC)")
endforeach()
