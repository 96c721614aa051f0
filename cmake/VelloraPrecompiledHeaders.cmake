# Precompiled Qt and GoogleTest headers for the three big targets. Most of the compile time
# of a Vellora source goes into parsing the same Qt headers again; parsing them once per
# target makes a clean build markedly faster. Applied here, after the targets exist, so that
# the source lists stay free of build tuning. A source must still include what it uses: the
# build without them (-DVELLORA_PCH=OFF) has to compile too.
option(VELLORA_PCH "Precompile the Qt and GoogleTest headers" ON)
if(NOT VELLORA_PCH)
  return()
endif()

set(vellora_core_pch
  <QByteArray> <QColor> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
  <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QObject> <QPointer>
  <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QUrl> <QUuid> <functional>
  <memory> <vector>)
target_precompile_headers(vellora_core PRIVATE ${vellora_core_pch})
target_precompile_headers(vellora_ui PRIVATE ${vellora_core_pch}
  <QApplication> <QLabel> <QMenu> <QPainter> <QVBoxLayout> <QWidget>)
if(TARGET vellora_tests)
  # The tests force-include their Qt printers. GCC ignores a precompiled header that comes
  # after another forced include, so the printers move into the header instead.
  set(printers ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
  get_target_property(test_options vellora_tests COMPILE_OPTIONS)
  list(FIND test_options ${printers} at)
  if(at GREATER 0)
    math(EXPR flag_at "${at} - 1")
    list(REMOVE_AT test_options ${flag_at} ${at})
    set_target_properties(vellora_tests PROPERTIES COMPILE_OPTIONS "${test_options}")
  endif()
  target_precompile_headers(vellora_tests PRIVATE ${vellora_core_pch}
    <QSignalSpy> <QTemporaryDir> <QTest> <gtest/gtest.h> <gmock/gmock.h> ${printers})
endif()

# ccache (the compiler launcher scripts/build sets) only caches compiles that use a
# precompiled header when told that their macros and the header's fresh time stamps are
# safe to ignore; the header's content is still hashed.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(pch_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  foreach(target vellora_core vellora_ui vellora_tests)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${pch_launcher}")
    endif()
  endforeach()
endif()
