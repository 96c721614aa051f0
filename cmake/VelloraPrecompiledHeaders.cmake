# Precompiled headers: much of a compile here is spent parsing Qt's, the standard library's and
# GoogleTest's headers again for every file. The library, interface and test targets parse the
# ones their files use most once (not the text toolkit: its dozen files parse mostly their own
# code). Only outside headers go in, so editing one of ours rebuilds no more than before.
# -DVELLORA_PCH=OFF builds without them (to check that every file includes what it uses).
option(VELLORA_PCH "Use precompiled headers" ON)

set(vellora_pch_std <algorithm> <cmath> <functional> <memory> <optional> <utility> <vector>)
set(vellora_pch_core_qt
  <QByteArray> <QHash> <QList> <QObject> <QRegularExpression> <QString> <QStringList>
  <QVariant>)
set(vellora_pch_library_qt
  <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QJsonArray> <QJsonDocument>
  <QJsonObject> <QLocale> <QPointer> <QSet> <QTextDocument> <QTimer> <QUrl> <QUuid>)
set(vellora_pch_widgets_qt
  <QApplication> <QCheckBox> <QDialog> <QFrame> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter>
  <QPushButton> <QToolButton> <QVBoxLayout> <QWidget>)

if(VELLORA_PCH)
  target_precompile_headers(vellora_core PRIVATE
    ${vellora_pch_std} ${vellora_pch_core_qt} ${vellora_pch_library_qt})
  target_precompile_headers(vellora_ui PRIVATE
    ${vellora_pch_std} ${vellora_pch_core_qt} ${vellora_pch_library_qt} ${vellora_pch_widgets_qt})
  if(TARGET vellora_tests)
    # support/QtPrinters.h (GoogleTest's printers of Qt values) goes into every test. It is one of
    # the precompiled headers rather than a -include of its own: that would come before the
    # precompiled header, and the compiler uses one only when nothing precedes it.
    target_precompile_headers(vellora_tests PRIVATE
      ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h
      <gtest/gtest.h> ${vellora_pch_std} ${vellora_pch_core_qt} ${vellora_pch_library_qt}
      ${vellora_pch_widgets_qt} <QProcess> <QSignalSpy> <QStandardPaths> <QTemporaryDir> <QTest>)
  endif()
  # ccache keys a file that uses a precompiled header by the preprocessed text only with this.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(target vellora_core vellora_ui vellora_tests)
      if(TARGET ${target})
        target_compile_options(${target} PRIVATE -fpch-preprocess)
      endif()
    endforeach()
  endif()
elseif(TARGET vellora_tests)
  target_compile_options(vellora_tests PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
endif()
