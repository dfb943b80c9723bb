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
  # The engine's files parse only standard headers: a precompiled header
  # saves them little.
  if("${ARG_LINKS}" MATCHES "Qt6::|gui_")
    korvelt_use_pch(${name} korvelt_pch_qt)
  endif()
endfunction()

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
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KORVELT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KORVELT_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    KORVELT_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    KORVELT_RECORDED_WEATHER_DIR="${CMAKE_SOURCE_DIR}/data/weather/recorded"
    KORVELT_APP_DIR_BUILT="${KORVELT_APP_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
