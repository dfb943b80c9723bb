# ccache as the compiler launcher when it is installed (its cache lives in
# the user's cache folder, not in the clone). A launcher given on the command
# line is kept. ccache only caches files built with a precompiled header when
# it may ignore the header's defines, time macros and fresh timestamps, so
# the launcher passes that setting, on top of the user's own.
option(KORVELT_CCACHE "Use ccache as the compiler launcher when it is installed" ON)

if(KORVELT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(KORVELT_CCACHE_PROGRAM ccache)
  if(KORVELT_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${KORVELT_CCACHE_PROGRAM})
  endif()
endif()

if(KORVELT_PCH AND CMAKE_CXX_COMPILER_LAUNCHER)
  list(GET CMAKE_CXX_COMPILER_LAUNCHER -1 _launcher)
  get_filename_component(_launcher_name "${_launcher}" NAME)
  find_program(KORVELT_ENV_PROGRAM env)
  if(_launcher_name STREQUAL "ccache" AND KORVELT_ENV_PROGRAM)
    execute_process(COMMAND ${_launcher} --get-config sloppiness
                    OUTPUT_VARIABLE _sloppy OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE _rc ERROR_QUIET)
    if(NOT _rc EQUAL 0)
      set(_sloppy "")
    endif()
    string(REPLACE " " "" _sloppy "${_sloppy}")
    string(REPLACE "," ";" _sloppy "${_sloppy}")
    list(APPEND _sloppy pch_defines time_macros include_file_mtime include_file_ctime)
    list(REMOVE_DUPLICATES _sloppy)
    list(REMOVE_ITEM _sloppy "")
    list(JOIN _sloppy "," _sloppy)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${KORVELT_ENV_PROGRAM} CCACHE_SLOPPINESS=${_sloppy}
        ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()
