#include <gtest/gtest.h>

#include "text/Utf8.h"

namespace {

// Long enough that every sequence also lands on both sides of a sixteen-byte block.
QByteArray padded(const QByteArray& middle, int lead)
{
    return QByteArray(lead, 'a') + middle + QByteArray("ž konec");
}

} // namespace

// The converters must give exactly what the library gives, on good text and bad.
TEST(Utf8, ReadsAndWritesExactlyAsTheLibrary)
{
    const QByteArray sequences[] = {
        "", "abc", "Příliš žluťoučký kůň úpěl ďábelské ódy.", "\xEF\xBB\xBF" "bom",
        "\xE2\x80\x9E" "uvozovky\xE2\x80\x9C" " a \xE2\x80\xA6", // three-byte letters
        "\xF0\x9F\x98\x80 emoji",                                   // four bytes: a surrogate pair
        "\xC3\x28", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF",
        "\xC5", "\xE2\x82", "\xF0\x9F\x98",                         // cut short at the end
        "\xEF\xBF\xBE\xEF\xBF\xBF",                                 // noncharacters
    };
    for (const QByteArray& sequence : sequences) {
        for (int lead : {0, 1, 7, 14, 15, 16, 17, 31}) {
            const QByteArray bytes = lead ? padded(sequence, lead) : sequence;
            const QString expected = QString::fromUtf8(bytes);
            EXPECT_EQ(TextTools::decodeUtf8(bytes), expected) << bytes.toHex().constData();
            EXPECT_EQ(TextTools::encodeUtf8(expected), expected.toUtf8()) << bytes.toHex().constData();
        }
    }
    EXPECT_TRUE(TextTools::decodeUtf8(QByteArrayView()).isNull());

    // Every character of the basic plane, and lone surrogates on the way out.
    QString every;
    for (char32_t u = 1; u < 0x10000; ++u) {
        if (u < 0xD800 || u > 0xDFFF)
            every += QChar(char16_t(u));
    }
    EXPECT_EQ(TextTools::decodeUtf8(every.toUtf8()), every);
    EXPECT_EQ(TextTools::encodeUtf8(every), every.toUtf8());
    for (const QString& text : {QString(QChar(0xD800)) + "abcdefghijk", "ščřžýáíé" + QString(QChar(0xDC00)),
                                QStringLiteral("řřřřřřřř") + QChar(0xD83D) + QChar(0xDE00) + "x"})
        EXPECT_EQ(TextTools::encodeUtf8(text), text.toUtf8());

    // The buffer form keeps nothing of a longer text it held before.
    QString buffer;
    TextTools::decodeUtf8(QByteArray(100, 'x'), buffer);
    TextTools::decodeUtf8("řeka", buffer);
    EXPECT_EQ(buffer, QStringLiteral("řeka"));
}
