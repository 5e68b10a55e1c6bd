# How a native plug-in is built. Each plug-in folder (plugins/<name>/) holds
# one call of quibs_add_plugin(); what the plug-ins share in code is in
# plugins/common/ (quibs_plugin_common), what their tests share in
# testing/plugin_support/ (quibs_plugin_testing).

# quibs_add_plugin(<name> [LINUX_PACKAGES <pkg-config module>...]
#                  [LOADED_BY <test program>...])
#
# Makes, from the current folder:
#  - <name>_core, a static library of every source but <name>_entry.cpp and
#    tests/ (this OS's folder included), so that the tests reach the parts
#    (an interface library when the plug-in is its entry alone).
#    Its include directory is the folder; it links the engine, the plug-ins'
#    common code and, on Linux, the LINUX_PACKAGES (privately).
#  - <name>_plugin, the shared library the host links: <name>_entry.cpp
#    around the core, exporting only the registration entry (it is built with
#    QUIBS_PLUGIN_BUILDING, see plugins/common/plugin_export.h), put in the
#    bundle's lib/. Who links it gets the folder as an include directory, for
#    the registration header.
#  - one test program per folder of tests (quibs_add_test_dirs: <name>_tests,
#    <name>_window_tests, …) linking the core and the plug-in test support.
#    The programs named in LOADED_BY load the built library the way the host
#    does, to drive the real system service: they are built after it, get its
#    path as QUIBS_PLUGIN_LIBRARY and link the LINUX_PACKAGES.
function(quibs_add_plugin name)
  cmake_parse_arguments(ARG "" "" "LINUX_PACKAGES;LOADED_BY" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(core ${name}_core)
  set(plugin ${name}_plugin)

  quibs_component_sources(core_sources ${dir})
  list(REMOVE_ITEM core_sources ${dir}/${name}_entry.cpp)
  if(NOT core_sources)
    # A plug-in that is its entry alone.
    add_library(${core} INTERFACE)
    target_include_directories(${core} INTERFACE ${dir})
    target_link_libraries(${core} INTERFACE quibs_engine quibs_plugin_common)
  else()
    add_library(${core} STATIC ${core_sources})
    quibs_target_defaults(${core})
    target_include_directories(${core} PUBLIC ${dir})
    target_link_libraries(${core} PUBLIC quibs_engine quibs_plugin_common)
  endif()
  set(packages)
  if(ARG_LINUX_PACKAGES AND NOT WIN32)
    find_package(PkgConfig REQUIRED)
    string(TOUPPER "QUIBS_PLUGIN_${name}" prefix)
    pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${ARG_LINUX_PACKAGES})
    set(packages PkgConfig::${prefix})
    target_link_libraries(${core} PRIVATE ${packages})
  endif()

  add_library(${plugin} SHARED ${dir}/${name}_entry.cpp)
  quibs_target_defaults(${plugin})
  target_compile_definitions(${plugin} PRIVATE QUIBS_PLUGIN_BUILDING)
  target_include_directories(${plugin} INTERFACE ${dir})
  target_link_libraries(${plugin} PRIVATE ${core} INTERFACE quibs_plugin_common)
  set_target_properties(${plugin} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${QUIBS_BUNDLE_DIR}/lib)
  if(WIN32)
    # A DLL is a program's file: beside the test programs in bin/, and
    # beside the engine's in the bundle.
    add_custom_command(TARGET ${plugin} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${plugin}> ${QUIBS_BUNDLE_DIR}
      VERBATIM)
  endif()

  if(WIN32)
    # The tests of the Windows back end, on their own: the plug-in test
    # support (the host's loading, the GTK window fixture) is Linux's so far.
    if(EXISTS ${dir}/tests/windows)
      quibs_add_test_dirs(${name} ${dir}/tests LIBS ${core} ONLY windows)
    endif()
    return()
  endif()
  quibs_add_test_dirs(${name} ${dir}/tests LIBS ${core} quibs_plugin_testing)
  if(NOT QUIBS_TESTS)
    return()
  endif()
  foreach(program IN LISTS ARG_LOADED_BY)
    if(NOT TARGET ${program})
      message(FATAL_ERROR "quibs_add_plugin(${name}): LOADED_BY names ${program}, which is no test program of it")
    endif()
    add_dependencies(${program} ${plugin})
    target_link_libraries(${program} PRIVATE ${packages} ${CMAKE_DL_LIBS})
    quibs_build_path(${program} QUIBS_PLUGIN_LIBRARY $<TARGET_FILE:${plugin}>)
  endforeach()
endfunction()
