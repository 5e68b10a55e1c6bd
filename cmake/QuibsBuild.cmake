# Shared build rules: warnings, sanitizers, source discovery and test targets.

set(QUIBS_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

if(QUIBS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quibs_target_defaults(<target>): warnings every target of ours gets.
function(quibs_target_defaults target)
  target_compile_options(${target} PRIVATE ${QUIBS_WARNINGS})
endfunction()

# quibs_platform_sources(<out-var> <dir>...): the .cpp files of each folder,
# plus those of its subfolder for this OS (linux/ or windows/). Other OS
# folders and headless/ are left to the caller.
function(quibs_platform_sources out)
  set(result)
  if(WIN32)
    set(os windows)
  else()
    set(os linux)
  endif()
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/${os}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# quibs_add_test_dirs(<prefix> <tests-dir> LIBS <libs>...): one test program per
# folder of *_test.cpp files under <tests-dir> (the folder itself included),
# named <prefix>_<folder path with _>_tests, registered with CTest.
function(quibs_add_test_dirs prefix tests_dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT QUIBS_TESTS)
    return()
  endif()
  file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS ${tests_dir}/*_test.cpp)
  set(dirs)
  foreach(t IN LISTS all_tests)
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(GLOB sources CONFIGURE_DEPENDS ${d}/*_test.cpp ${d}/*_fixture.cpp)
    file(RELATIVE_PATH rel ${tests_dir} ${d})
    if(rel STREQUAL "")
      set(name ${prefix}_tests)
    else()
      string(REPLACE "/" "_" rel ${rel})
      set(name ${prefix}_${rel}_tests)
    endif()
    add_executable(${name} ${sources})
    quibs_target_defaults(${name})
    target_include_directories(${name} PRIVATE ${tests_dir})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE QUIBS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()

# quibs_component_sources(<out-var> <dir>): every .cpp under <dir> except its
# tests/ folder and code for another OS (folders named linux/, windows/ and
# headless/ are kept only for this OS and headless).
function(quibs_component_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER found EXCLUDE REGEX "^${dir}/tests/")
  if(WIN32)
    list(FILTER found EXCLUDE REGEX "/linux/")
  else()
    list(FILTER found EXCLUDE REGEX "/windows/")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
