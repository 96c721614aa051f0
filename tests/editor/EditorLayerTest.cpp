#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The editor sits below the application: the shell, the navigation, the workspace and the
// system layer wire themselves to it, never the other way round.
TEST(EditorLayerTest, EditorIncludesNothingFromTheLayersAboveIt)
{
    const QString editor = QStringLiteral(VELLORA_TEST_DATA "/../../src/editor");
    static const QRegularExpression above(R"(^\s*#\s*include\s*"(shell|navigation|workspace|system)/)",
                                          QRegularExpression::MultilineOption |
                                              QRegularExpression::UseUnicodePropertiesOption);
    int files = 0;
    for (QDirIterator it(editor, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++files;
        const QString source = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(above.match(source).hasMatch()) << file.fileName().toStdString();
    }
    EXPECT_GT(files, 0);
}

} // namespace
