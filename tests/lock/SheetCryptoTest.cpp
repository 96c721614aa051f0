/*
 * Tests the whole path from a password to a readable sheet: deriving the key, sealing and opening
 * text, proving a key against the stored check, and reading a file's state. Fixed vectors and
 * sample files tie the format to known bytes, while random keys cover round trips and wrong keys.
 * Sheets and check values are held to different standards: a sealed sheet still opens after its
 * line ends or spacing change, but a check value must match character for character. Damage and
 * wrong keys have to give an empty result, not altered text.
 */
#include <QJsonArray>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "LockTestData.h"
#include "lock/SheetCrypto.h"

using namespace LockTestData;

namespace {

// Written out byte by byte here, independently of the program's constant.
const QByteArray kHeader =
    "VELLORA-ZAMCENO-1\n"
    "Tento list je zam\xc4\x8d\x65n\xc3\xbd v aplikaci Vellora. Otev\xc5\x99\x65te ho tam a "
    "odemkn\xc4\x9bte heslem zam\xc4\x8d\x65n\xc3\xbd\x63h list\xc5\xaf.\n\n";

LockKey randomKey()
{
    // Two 16-byte salts make the 32 bytes a key needs; value() would throw if fromBytes refused
    // them.
    return LockKey::fromBytes(SheetCrypto::randomSalt() + SheetCrypto::randomSalt()).value();
}

QString sealedSample()
{
    return QString::fromUtf8(fileBytes(QStringLiteral("sheet-sealed.md")));
}

QString plainSample()
{
    return QString::fromUtf8(fileBytes(QStringLiteral("sheet-plain.md")));
}

// The base64 lines after the header, without the final LF.
QStringList payloadLines(const QString& locked)
{
    // The cut is made in UTF-8 bytes because the header has seven two-byte letters: it is 120
    // bytes long but only 113 characters.
    QString payload = QString::fromUtf8(locked.toUtf8().mid(120));
    EXPECT_TRUE(payload.endsWith(u'\n'));
    payload.chop(1);
    return payload.split(u'\n');
}

TEST(SheetCrypto, DerivationMatchesKnownAnswers)
{
    const QJsonArray cases = vectors().value(QStringLiteral("pbkdf2")).toArray();
    // An unreadable vectors.json gives an empty object, and without this count the loop would then
    // pass having compared nothing.
    ASSERT_EQ(cases.size(), 3);
    for (const QJsonValue& value : cases) {
        const QJsonObject c = value.toObject();
        const QString password = c.value(QStringLiteral("password")).toString();
        SCOPED_TRACE(password.toStdString());
        const QByteArray salt = QByteArray::fromHex(c.value(QStringLiteral("salt")).toString().toLatin1());
        const std::optional<LockKey> key =
            SheetCrypto::deriveKey(password, salt, c.value(QStringLiteral("rounds")).toInteger());
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, keyFromHex(c.value(QStringLiteral("key")).toString()));
        // Decomposed accents are the same password.
        if (password != password.normalized(QString::NormalizationForm_D)) {
            EXPECT_EQ(SheetCrypto::deriveKey(password.normalized(QString::NormalizationForm_D), salt,
                                             c.value(QStringLiteral("rounds")).toInteger()),
                      key);
        }
    }
}

TEST(SheetCrypto, RoundsOutsideTheBoundsDeriveNothingAndDoNotHang)
{
    const QByteArray salt(16, 'x');
    // The values sit just outside the bounds or are too big for 32 bits: 4294967296 is 2^32 and
    // would be cut to 0, and 4000000000 would turn negative as a signed int. The largest ones
    // would run practically without end if they were not refused up front.
    for (qint64 rounds : {qint64(-1), qint64(0), qint64(1), qint64(99999), qint64(10000001),
                          qint64(4000000000), qint64(4294967296), std::numeric_limits<qint64>::max()}) {
        SCOPED_TRACE(rounds);
        EXPECT_FALSE(SheetCrypto::deriveKey(QStringLiteral("heslo"), salt, rounds));
    }
}

TEST(SheetCrypto, KnownSealedSheetOpensToItsExactBytes)
{
    const std::optional<QString> plain = SheetCrypto::open(sealedSample(), vectorKey());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->toUtf8(), fileBytes(QStringLiteral("sheet-plain.md")));
    EXPECT_TRUE(plain->contains(QStringLiteral("\r\n"))); // no line ends were converted
}

TEST(SheetCrypto, SealedTextOpensDespiteConvertedOrPaddedLines)
{
    const QString sealed = sealedSample();
    const QString header = QString::fromUtf8(kHeader);
    const QString payload = sealed.mid(header.size());
    // Line ends may change in the header, the payload or both. The third case also adds a space
    // before and a tab after each payload break, and puts stray spaces and a CR into the first
    // base64 line, ten characters in.
    const QString cases[] = {
        QString(sealed).replace(u"\n"_qs, u"\r\n"_qs), // a whole file converted to CR LF
        QString(header).replace(u"\n"_qs, u"\r\n"_qs) + payload,
        header + QString(payload).replace(u"\n"_qs, u" \r\n\t"_qs).insert(10, u"  \r"_qs),
        sealed.chopped(1), // without the final LF
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        // An empty optional never equals a string, so a failed open shows up here as well.
        EXPECT_EQ(SheetCrypto::open(text, vectorKey()), plainSample());
    }
}

TEST(SheetCrypto, WrongKeyOrDamagedTextOpensNothing)
{
    const QString sealed = sealedSample();
    EXPECT_FALSE(SheetCrypto::open(sealed, randomKey()));

    // The first blank line ends the header, so this is the index of the first base64 character,
    // counted in characters and not in bytes.
    const qsizetype payload = sealed.indexOf(u"\n\n"_qs) + 2;
    QString flippedCipher = sealed;
    // Swapping A for B, and anything else for A, guarantees a real change while the text stays
    // valid base64.
    flippedCipher[payload + 20] = flippedCipher[payload + 20] == u'A' ? u'B' : u'A';
    QString flippedNonce = sealed;
    flippedNonce[payload] = flippedNonce[payload] == u'A' ? u'B' : u'A';
    QString flippedTag = sealed;
    flippedTag[sealed.size() - 6] = flippedTag[sealed.size() - 6] == u'A' ? u'B' : u'A';
    // Searching from -2 steps over the final LF and finds the one before the last line, so the
    // text still ends in a complete line.
    const QString lastLineDropped = sealed.left(sealed.lastIndexOf(u'\n', -2) + 1);
    QString noBlankLine = sealed;
    noBlankLine.replace(u"\n\n"_qs, u"\n"_qs);
    QString padInTheMiddle = sealed;
    // Eight characters in is a boundary between groups of four, so the total length stays a
    // multiple of four and only the place of the padding is wrong.
    padInTheMiddle.insert(payload + 8, u"===="_qs);

    const QString cases[] = {
        flippedCipher,
        flippedNonce,
        flippedTag,
        lastLineDropped,
        noBlankLine,
        padInTheMiddle,
        sealed.mid(1),                                                       // magic damaged
        sealed.left(120),                                                    // no payload at all
        sealed.left(120) + u"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\n"_qs, // shorter than a box
        QString(sealed).replace(0, 7, u"vellora"_qs),                        // the magic is compared exactly
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(SheetCrypto::open(text, vectorKey()));
    }
    EXPECT_FALSE(SheetCrypto::open(QString::fromUtf8(fileBytes(QStringLiteral("invalid-utf8-sealed.md"))),
                                   vectorKey()));
}

TEST(SheetCrypto, SealWritesTheFixedHeaderAndShortBase64Lines)
{
    struct Case {
        int plainBytes;
        qsizetype fileBytes; // 0: not fixed by the case
        QList<int> lineLengths;
    };
    const QList<int> thousandLines = [] {
        QList<int> lengths(18, 76);
        lengths << 1372 - 18 * 76;
        return lengths;
    }();
    // Sealing adds 28 bytes before base64, which turns every 3 bytes into 4 characters. So 0 bytes
    // give 40 characters, 29 give 57 and exactly one full line of 76, and 30 give 58 and 80
    // characters, which spill 4 onto a second line. For 1000 bytes it is 1372 characters: 18 full
    // lines and one of 4, with 19 line feeds.
    const Case cases[] = {
        {0, 161, {40}},
        {29, 120 + 76 + 1, {76}},
        {30, 120 + 80 + 2, {76, 4}},
        {1000, 120 + 1372 + 19, thousandLines},
    };
    const LockKey key = randomKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plainBytes);
        const QString text(c.plainBytes, u'x');
        const std::optional<QString> sealed = SheetCrypto::seal(text, key);
        ASSERT_TRUE(sealed);
        const QByteArray bytes = sealed->toUtf8();
        EXPECT_EQ(bytes.left(120), kHeader);
        EXPECT_EQ(bytes.size(), c.fileBytes);
        QList<int> lengths;
        for (const QString& line : payloadLines(*sealed)) {
            static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"),
                                                   QRegularExpression::UseUnicodePropertiesOption);
            EXPECT_TRUE(base64.match(line).hasMatch()) << line.toStdString();
            lengths << int(line.size());
        }
        EXPECT_EQ(lengths, c.lineLengths);
        EXPECT_EQ(SheetCrypto::open(*sealed, key), text);
    }
}

TEST(SheetCrypto, SealingRoundTripsAnyTextWithAFreshNonce)
{
    const LockKey key = randomKey();
    // Covers text that a careless conversion would alter: a leading BOM, mixed line ends, an
    // embedded NUL, and 5000 letters that take 10000 bytes in UTF-8.
    const QString texts[] = {
        plainSample(),
        QStringLiteral("\uFEFFzačátek s BOM\r\na CR LF\rsamotné CR"),
        QString(u"nula\0uvnitř"_qs),
        QString(5000, u'ř'),
    };
    // Makes sure the literal was not cut at its NUL, or the case would test nothing special.
    ASSERT_TRUE(texts[2].contains(QChar(0)));
    for (const QString& text : texts) {
        const std::optional<QString> first = SheetCrypto::seal(text, key);
        const std::optional<QString> second = SheetCrypto::seal(text, key);
        ASSERT_TRUE(first && second);
        // Same text and same key, so only a new nonce for each call can make the results differ.
        EXPECT_NE(*first, *second);
        EXPECT_EQ(SheetCrypto::open(*first, key), text);
        EXPECT_EQ(SheetCrypto::open(*second, key), text);
        EXPECT_TRUE(SheetCrypto::isLocked(*first));
    }
}

TEST(SheetCrypto, CheckValueVerifiesOnlyTheLibraryKey)
{
    const QJsonObject v = vectors();
    const LockKey key = vectorKey();
    const QString check =
        v.value(QStringLiteral("lock")).toObject().value(QStringLiteral("check")).toString();
    EXPECT_TRUE(SheetCrypto::verify(key, check));
    EXPECT_FALSE(SheetCrypto::verify(randomKey(), check));
    // Another build's constant: the authenticated open alone proves the key.
    EXPECT_TRUE(SheetCrypto::verify(key, v.value(QStringLiteral("foreignCheck")).toString()));

    const QString made = SheetCrypto::makeCheck(key);
    EXPECT_EQ(made.size(), 60);
    EXPECT_NE(made, SheetCrypto::makeCheck(key));
    EXPECT_TRUE(SheetCrypto::verify(key, made));

    QString flipped = check;
    flipped[30] = flipped[30] == u'A' ? u'B' : u'A';
    // Unlike a sheet, a check value tolerates no whitespace, missing padding or URL-safe base64
    // letters. Cutting off four characters keeps whole base64 groups, so there the shortened
    // content has to be noticed, and the "é" replaces one character so that the length stays the
    // same.
    const QString damaged[] = {
        QString(),
        flipped,
        check.left(40) + u'\n' + check.mid(40),
        check.left(40) + u' ' + check.mid(40),
        check + u'\n',
        u' ' + check,
        check.chopped(1), // padding missing
        check.left(check.size() - 4),
        QString(check).replace(u'+', u'-').replace(u'/', u'_'),
        check.left(20) + u"é"_qs + check.mid(21),
    };
    for (const QString& text : damaged) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(SheetCrypto::verify(key, text));
    }
}

TEST(SheetCrypto, PasswordChecksAgainstTheStoredRecord)
{
    const QJsonObject v = vectors();
    std::optional<LockInfo> info = LockInfo::fromJson(v.value(QStringLiteral("lock")));
    ASSERT_TRUE(info);
    const QByteArray salt = QByteArray::fromBase64(info->salt.toLatin1());
    const std::optional<LockKey> key =
        SheetCrypto::deriveKey(v.value(QStringLiteral("password")).toString(), salt, info->rounds);
    ASSERT_TRUE(key);
    EXPECT_TRUE(SheetCrypto::verify(*key, *info));

    const std::optional<LockKey> wrong =
        SheetCrypto::deriveKey(QStringLiteral("žluťoučký"), salt, info->rounds);
    // A wrong password still derives a perfectly valid key; only verify can tell that it is not
    // the library's.
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(SheetCrypto::verify(*wrong, *info));

    // An edited count fails even with the right key and check.
    for (qint64 rounds : {qint64(99999), qint64(10000001), qint64(-310000), qint64(4000000000)}) {
        info->rounds = rounds;
        EXPECT_FALSE(SheetCrypto::verify(*key, *info)) << rounds;
    }
}

TEST(SheetCrypto, ReadDecidesTheSheetStateFromTheTextAlone)
{
    const QString sealed = sealedSample();
    const LockKey right = vectorKey();
    const LockKey wrong = randomKey();
    struct Case {
        const char* name;
        QString raw;
        // Null means that no key is loaded; otherwise it points to one of the two keys above.
        const LockKey* key;
        bool encrypted;
        bool sealed;
        QString content;
    };
    // The magic at the start alone decides encrypted, while sealed says that the text could not be
    // opened and leaves the content empty. So the magic with nothing after it stays sealed even
    // under the right key. Without its first 18 characters, the magic line and its LF, the same
    // file counts as plain and its raw text is the content.
    const Case cases[] = {
        {"plain", u"# Nadpis\n\ntext"_qs, &right, false, false, u"# Nadpis\n\ntext"_qs},
        {"plain without key", u"text"_qs, nullptr, false, false, u"text"_qs},
        {"locked without key", sealed, nullptr, true, true, QString()},
        {"locked, right key", sealed, &right, true, false, plainSample()},
        {"locked, wrong key", sealed, &wrong, true, true, QString()},
        {"magic only", SheetCrypto::magic(), &right, true, true, QString()},
        {"magic removed", sealed.mid(18), &right, false, false, sealed.mid(18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetCrypto::DiskText read = SheetCrypto::read(c.raw, c.key);
        EXPECT_EQ(read.encrypted, c.encrypted);
        EXPECT_EQ(read.sealed, c.sealed);
        EXPECT_EQ(read.content, c.content);
    }
}

TEST(SheetCrypto, SaltsAndKeysHaveTheirSizes)
{
    const QByteArray a = SheetCrypto::randomSalt();
    EXPECT_EQ(a.size(), 16);
    EXPECT_NE(a, SheetCrypto::randomSalt());

    // One byte either side of 32 is refused, so a key is never padded or cut to fit.
    EXPECT_FALSE(LockKey::fromBytes(QByteArray(31, 'k')));
    EXPECT_FALSE(LockKey::fromBytes(QByteArray(33, 'k')));
    const LockKey key = vectorKey();
    const QByteArray base64 = key.toBase64();
    // 32 bytes fill eleven groups of four base64 characters, the last one padded.
    EXPECT_EQ(base64.size(), 44);
    EXPECT_EQ(LockKey::fromBytes(QByteArray::fromBase64(base64)), key);
    EXPECT_FALSE(key == randomKey());
}

} // namespace
