# Shared build rules: warnings, sanitizers, source discovery and test targets.

set(QUIBS_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

if(QUIBS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Unity build: each target's C++ files are compiled in batches of at most
# QUIBS_UNITY_BATCH_SIZE files of one folder, each batch one generated unit
# that includes them, so that the headers and the inline and template code
# the files share are compiled once per batch rather than once per file.
# Batches stay within a folder, so an edit recompiles a few neighbours only.
#
# In a batch, the files share one anonymous namespace: two files with a
# helper, a constant or a type of the same name (kIconSize, box(), Fixture)
# cannot share a unit. The files' top-level names (lines that start in the
# first column and define a function, a variable, a type or a macro) are read
# when CMake runs, and a file goes into the first batch of its folder without
# any of its names. A collision this misses (a name defined further in, a
# `using namespace` that makes a later call ambiguous) is settled by
# quibs_unity_exclude(); an edit that adds a colliding name to a file already
# batched is settled by re-running CMake, which CI always does.
option(QUIBS_UNITY_BUILD "Compile the sources of each folder in batches (unity build)" ON)
set(QUIBS_UNITY_BATCH_SIZE 8 CACHE STRING "Most source files of one folder compiled as one unit")

# _quibs_top_level_names(<out-var> <file>): the names a file defines in the
# first column, members defined out of line (Class::member) excepted.
function(_quibs_top_level_names out path)
  file(STRINGS ${path} lines REGEX "^[][A-Za-z_#]")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#define ([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(MATCHER|ACTION)[A-Z0-9_]*\\(([A-Za-z_][A-Za-z0-9_]*)")
      # GoogleMock's matchers and actions: classes named after them.
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(line MATCHES "^(#|namespace|using namespace|template|extern \"C\"|static_assert|[A-Z][A-Z0-9_]*\\()")
      # Preprocessor lines, namespaces, macros such as TEST(...).
    elseif(line MATCHES "^(struct|class|union|enum class|enum struct|enum) ([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using ([A-Za-z_][A-Za-z0-9_]*) *=")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "^[^=(]*[^A-Za-z0-9_:]([A-Za-z_][A-Za-z0-9_]*) *[(=[{;]")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# quibs_unity_batches(<target>): the unity batches of the target's sources
# (those it has when called; sources added later are compiled one by one).
function(quibs_unity_batches target)
  if(NOT QUIBS_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(base ${target} SOURCE_DIR)
  set(keys)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${base})
    get_filename_component(dir ${path} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "${target}_${rel}" key)
    list(APPEND keys ${key})
    list(APPEND files_${key} ${path})
  endforeach()
  if(NOT keys)
    return()
  endif()
  list(REMOVE_DUPLICATES keys)
  foreach(key IN LISTS keys)
    list(SORT files_${key})
    set(count 0)
    foreach(path IN LISTS files_${key})
      _quibs_top_level_names(names ${path})
      # The first batch with room and none of the file's names.
      set(batch 0)
      while(batch LESS count)
        if(size_${batch} LESS QUIBS_UNITY_BATCH_SIZE)
          set(clash OFF)
          foreach(name IN LISTS names)
            if(name IN_LIST names_${batch})
              set(clash ON)
              break()
            endif()
          endforeach()
          if(NOT clash)
            break()
          endif()
        endif()
        math(EXPR batch "${batch} + 1")
      endwhile()
      if(batch EQUAL count)
        math(EXPR count "${count} + 1")
        set(size_${batch} 0)
        set(names_${batch})
      endif()
      math(EXPR size_${batch} "${size_${batch}} + 1")
      list(APPEND names_${batch} ${names})
      set_source_files_properties(${path} PROPERTIES UNITY_GROUP ${key}_${batch})
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC reports a class whose member has a type without linkage (a lambda, a
  # type in an anonymous namespace) only outside the main file; in a unity
  # unit every file is outside it, so the warning says nothing there. Builds
  # without unity batches keep it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# quibs_unity_exclude(<file>...): compiles these files of the current folder's
# CMakeLists.txt one by one, outside the unity batches, for a collision with
# a neighbour that the names read from the files do not show.
function(quibs_unity_exclude)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# quibs_target_defaults(<target>): warnings every target of ours gets, and
# its unity batches.
function(quibs_target_defaults target)
  target_compile_options(${target} PRIVATE ${QUIBS_WARNINGS})
  quibs_unity_batches(${target})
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
    # The tests' own code is not optimised in Debug builds; the code under
    # test keeps the configuration's flags. Optimising the tests took a sixth
    # of the test configuration's compile time and made CTest no faster.
    target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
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
