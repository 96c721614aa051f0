#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The lower layers never include the upper ones: what they need of them comes in through a
// signal or an interface that the shell connects at start-up.
TEST(LayerIncludes, TheLibraryAndPlatformLayersIncludeNothingFromTheLayersAbove)
{
    static const QRegularExpression upward(
        QStringLiteral(R"(^\s*#\s*include\s*"(shell|navigation|workspace|system)/)"),
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption);
    const QString src = QStringLiteral(VELLORA_TEST_DATA "/../../src/");
    int files = 0;
    for (const QString& layer : {QStringLiteral("library"), QStringLiteral("platform")}) {
        QDirIterator it(src + layer, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ++files;
            const QRegularExpressionMatch match = upward.match(QString::fromUtf8(file.readAll()));
            EXPECT_FALSE(match.hasMatch())
                << file.fileName().toStdString() << " includes from " << match.captured(1).toStdString();
        }
    }
    EXPECT_GT(files, 50) << "the sources were not found";
}
