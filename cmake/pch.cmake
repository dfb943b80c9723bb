# Precompiled headers. Parsing the Qt and GoogleTest headers costs more than
# compiling most of our files, so each kind of target reuses one header
# compiled once per tree:
#   korvelt_pch_qt          Qt Widgets + standard  the front end's libraries
#   korvelt_pch_guitest     Qt + GoogleTest        the front end's tests
#   korvelt_pch_enginetest  GoogleTest + standard  the engine's tests
# A target may only reuse a header compiled with the same flags, so each
# holder is a target of the same kind as its users (Qt's -fPIC included).
# CMake passes -Winvalid-pch: a header that stopped matching is a warning (an
# error with KORVELT_WERROR) instead of a silently slow build.
#
# On by default with clang only. GCC 12 does not treat the system headers
# loaded from a precompiled header as system headers, so its -O2 builds stop
# on -Warray-bounds reports inside <string>; and loading GCC's 225 MB Qt
# header costs nearly as much as parsing the headers did.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(_pch_default ON)
else()
  set(_pch_default OFF)
endif()
option(KORVELT_PCH "Precompiled headers for the standard, Qt and GoogleTest headers" ${_pch_default})

set(KORVELT_PCH_STD
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <sstream> <stdexcept> <string> <string_view> <utility> <vector>)
set(KORVELT_PCH_QT
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDir> <QEvent> <QFrame>
  <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
  <QListWidget> <QMenu> <QMenuBar> <QMouseEvent> <QPainter> <QPixmap>
  <QPlainTextEdit> <QPointer> <QPrinter> <QPushButton> <QRadioButton>
  <QScreen> <QScrollBar> <QString> <QStringList> <QTimer> <QVBoxLayout>
  <QWidget>)

# Makes the holder target NAME with HEADERS, linked like the users.
function(korvelt_pch_holder name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
  if(NOT KORVELT_PCH)
    return()
  endif()
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  # Without this clang stamps the header with its build time, and ccache
  # cannot reuse what was compiled with it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${name} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# Makes TARGET use the header of holder HOLDER.
function(korvelt_use_pch target holder)
  if(KORVELT_PCH AND TARGET ${holder})
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()
