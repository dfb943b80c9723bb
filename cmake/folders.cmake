# Unity builds: the Qt headers cost more to parse than most of our files cost
# to compile, so each folder's files are compiled in batches, one translation
# unit per batch. File-local names of one batch share a unit, so they must
# not clash. The one-definition check loses nothing by them: two definitions
# of one name within a batch fail to compile, and the link compares batches.
option(KORVELT_UNITY "Compile each folder's files in batches (unity builds)" ON)
set(KORVELT_UNITY_BATCH 8 CACHE STRING "Files per unity batch")

function(korvelt_unity target)
  if(KORVELT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${KORVELT_UNITY_BATCH})
    # GCC takes a batched file for a header, and a test fixture in an
    # anonymous namespace for a header's type that leaks it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Compiles FILES of TARGET's folder as one batch of their own, named BATCH:
# files whose file-local names would clash with the folder's other batches,
# but not with each other. Compiled one by one, each parsed the Qt and
# GoogleTest headers again, which costs most of such a file's compile.
function(korvelt_batch target batch)
  if(NOT KORVELT_UNITY)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    return()
  endif()
  set(_text "")
  foreach(_f ${ARGN})
    get_filename_component(_f ${_f} ABSOLUTE)
    string(APPEND _text "#include \"${_f}\"\n")
  endforeach()
  set(_unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_${batch}.cxx)
  # Rewritten only when the list changes, so an unchanged batch is not rebuilt.
  file(CONFIGURE OUTPUT ${_unit} CONTENT "${_text}")
  set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${_unit} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE ${_unit})
endfunction()

# One static library per source folder; every .cpp in the folder belongs to it.
function(korvelt_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  # Headers are listed too, so that the meta-object compiler sees a new
  # header with Q_OBJECT in an existing build tree.
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src} ${_hdr})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
  korvelt_unity(${name})
  # The engine's files parse only standard headers: a precompiled header
  # saves them little.
  if("${ARG_LINKS}" MATCHES "Qt6::|gui_")
    korvelt_use_pch(${name} korvelt_pch_qt)
  endif()
endfunction()

# Each test runs as a process of its own, unless KORVELT_TEST_SHARDS is
# above 0: then each test executable runs as that many processes, each with
# every so-many-th of its tests. Under the sanitizers starting a Qt test
# process costs more than most tests do. GTEST_FILTER in the environment
# leaves tests out of the shards.
set(KORVELT_TEST_SHARDS 0 CACHE STRING "Processes per test executable (0: one process a test)")
# A project's tables take megabytes; a test that reads many projects one
# after another would otherwise hand the heap back to the system after each
# and fault it in again (the table of cut sample lines spent two thirds of
# its time so). Sixteen megabytes of heap stay; the sanitizers' allocator
# ignores it. Set as a modification, one item: the discovered tests'
# properties lose a list's separators.
set(KORVELT_TEST_HEAP "GLIBC_TUNABLES=set:glibc.malloc.top_pad=16777216")

# One test executable per test folder; every .cpp in it is a test source.
# Paths the tests need arrive as compile definitions.
function(korvelt_tests name)
  cmake_parse_arguments(ARG "GUI" "" "LINKS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE korvelt_gui_test_main GTest::gtest ${ARG_LINKS})
    korvelt_use_pch(${name} korvelt_pch_guitest)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    korvelt_use_pch(${name} korvelt_pch_enginetest)
  endif()
  korvelt_unity(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KORVELT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KORVELT_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    KORVELT_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    KORVELT_RECORDED_WEATHER_DIR="${CMAKE_SOURCE_DIR}/data/weather/recorded"
    KORVELT_APP_DIR_BUILT="${KORVELT_APP_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(KORVELT_TEST_SHARDS GREATER 0)
    # The programs with the most test files start first, so that a long
    # shard does not start last on a machine of few cores.
    list(LENGTH _src _files)
    math(EXPR _last "${KORVELT_TEST_SHARDS} - 1")
    foreach(_k RANGE ${_last})
      add_test(NAME ${name}/shard${_k} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(${name}/shard${_k} PROPERTIES COST ${_files} ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${KORVELT_TEST_SHARDS};GTEST_SHARD_INDEX=${_k}"
        ENVIRONMENT_MODIFICATION "${KORVELT_TEST_HEAP}")
    endforeach()
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "${KORVELT_TEST_HEAP}")
  endif()
endfunction()
