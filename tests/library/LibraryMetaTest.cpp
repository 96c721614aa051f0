/*
 * Checks that library metadata survives the trip to JSON and back, and that the written text keeps
 * its conventions. One builder fills a record, which the first test encodes, parses independently
 * and decodes again, while the second inspects the bytes and the parsed object. The remaining
 * tests feed hand-written JSON to the decoder to separate what it tolerates, what costs a single
 * field and what makes it refuse the input, and then pin down when a sheet entry counts as empty.
 */
#include "LibraryFixture.h"
#include "library/JsonCoding.h"
#include "library/LibraryStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using Meta = LibraryStore::Meta;

namespace {

// Written in lower case on purpose: the encoder must turn it into upper case, and the decoder must
// match it whatever the case.
const QUuid targetId = QUuid::fromString(QStringLiteral("6f1c2a9e-0b7d-4e55-9a4f-3d2c1b0a9e8f"));

// Builds a record with a full sheet beside a nearly bare one, and likewise for smart groups, so
// that both present and absent optionals are exercised. The smart group ids are random, so two
// calls never compare equal; a test that compares must keep one result.
Meta fullMeta()
{
    Meta meta;
    LibraryStore::SheetMeta sheet;
    sheet.favorite = true;
    sheet.goalKind = QStringLiteral("words");
    // A double has 53 significant bits and would round this to 9007199254740992, so a detour
    // through floating point shows up as a changed value.
    sheet.goalTarget = Q_INT64_C(9007199254740993); // 2^53 + 1
    sheet.originalPath = QStringLiteral("Doručené/Dopis.md");
    sheet.id = QStringLiteral("0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9");
    sheet.status = QStringLiteral("revize");
    sheet.synopsis = QStringLiteral("Kde se „setkají“ / rozejdou");
    sheet.entity = QStringLiteral("postava");
    sheet.aliases = QStringList{QStringLiteral("Jana"), QStringLiteral("Janička")};
    sheet.revision = true;
    sheet.editedBy = QStringLiteral("Eva");
    meta.sheets.insert(QStringLiteral(".Koš/Dopis.md"), sheet);
    meta.sheets.insert(QStringLiteral("Román/Kapitola.md"), LibraryStore::SheetMeta{.favorite = true});
    // Deliberately not alphabetical: the order of the list is data, and an encoder that sorted it
    // would fail the comparison.
    meta.groupOrder = QMap<QString, QStringList>{
        {QStringLiteral("Román"), {QStringLiteral("b.md"), QStringLiteral("a.md")}}};
    meta.groupGoals = QMap<QString, LibraryStore::GroupGoal>{
        {QStringLiteral("Román"),
         {50000, JsonCoding::fromReferenceSeconds(725846400.25), std::optional<qint64>(19 * 60 + 30)}},
        {QStringLiteral("Povídky"), {1, std::nullopt, std::nullopt}}};
    LibraryStore::SmartGroup smart{QUuid::createUuid(),
                                   QStringLiteral("Nedávné"),
                                   QStringLiteral("hrad"),
                                   QStringList{QStringLiteral("sci-fi")},
                                   QStringLiteral("Román"),
                                   true,
                                   Q_INT64_C(7),
                                   false,
                                   true};
    meta.smartGroups =
        QList<LibraryStore::SmartGroup>{smart, {QUuid::createUuid(), QStringLiteral("Prázdná")}};
    meta.publications = QMap<QString, QMap<QString, LibraryStore::Publication>>{
        {*sheet.id,
         {{JsonCoding::uuidText(targetId),
           {QStringLiteral("42"), QStringLiteral("https://blog.example/a"),
            JsonCoding::fromReferenceSeconds(7e8)}}}}};
    meta.lock = LibraryStore::LockInfo{QStringLiteral("c2FsdA=="), QStringLiteral("Y2hlY2s="), 310000,
                                       QStringLiteral("kočka")};
    meta.lockedGroups = QStringList{QStringLiteral("Deník")};
    // Each style sets one of its two parts, so an absent part has to come back absent.
    meta.groupStyles =
        QMap<QString, GroupAppearance>{{QStringLiteral("Román"), {QStringLiteral("📕"), std::nullopt}},
                                       {QStringLiteral("Deník"), {std::nullopt, QStringLiteral("red")}}};
    return meta;
}

// Walks arrays and objects recursively. The assertion ends just the call that met the null; the
// callers carry on with the siblings, so several nulls are reported in one run.
void expectNoNulls(const QJsonValue& value)
{
    ASSERT_FALSE(value.isNull());
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            expectNoNulls(item);
    } else if (value.isObject()) {
        for (const QJsonValue& member : value.toObject())
            expectNoNulls(member);
    }
}

} // namespace

TEST(LibraryMeta, RoundTripKeepsEveryField)
{
    const Meta meta = fullMeta();
    const QByteArray bytes = meta.encode();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    expectNoNulls(document.object());

    // Equality covers the whole record, so a field that the encoder or the decoder forgets fails
    // here.
    const auto decoded = Meta::decode(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, meta);
}

TEST(LibraryMeta, WrittenFormFollowsTheFileConventions)
{
    const QByteArray bytes = fullMeta().encode();
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();

    // Pretty-printed, and keys (of records and of path maps) in sorted order in the text.
    EXPECT_TRUE(bytes.contains("\n    \""));
    // QJsonObject hands out its keys sorted whatever the text looked like, so comparing keys()
    // proves only which keys exist. The order in the file is proved by the byte positions in the
    // loop below.
    const QStringList topKeys = {"groupGoals",   "groupOrder",   "groupStyles", "lock",
                                 "lockedGroups", "publications", "sheets",      "smartGroups"};
    EXPECT_EQ(object.keys(), topKeys);
    qsizetype last = -1;
    for (const QString& key : topKeys) {
        // A newline, exactly four spaces and a quote match top-level keys only, since nested ones
        // are indented deeper. A missing key gives -1, which is never greater than the previous
        // position.
        const qsizetype at = bytes.indexOf("\n    \"" + key.toUtf8() + "\"");
        EXPECT_GT(at, last) << key.toStdString();
        last = at;
    }
    // The path maps are sorted too: '.' (0x2E) comes before 'R' (0x52).
    EXPECT_LT(bytes.indexOf(QStringLiteral(".Koš/Dopis.md").toUtf8()), bytes.indexOf("Román/Kapitola.md"));

    const QJsonObject sheet = object["sheets"].toObject()[".Koš/Dopis.md"].toObject();
    EXPECT_EQ(sheet["goalTarget"].toInteger(), Q_INT64_C(9007199254740993));
    EXPECT_EQ(sheet["id"].toString(), QStringLiteral("0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9"));
    const QJsonObject goal = object["groupGoals"].toObject()["Román"].toObject();
    EXPECT_TRUE(goal["deadline"].isDouble());
    EXPECT_DOUBLE_EQ(goal["deadline"].toDouble(), 725846400.25);
    EXPECT_FALSE(object["groupGoals"].toObject()["Povídky"].toObject().contains("deadline"));

    static const QRegularExpression upperUuid(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
    for (const QJsonValue& smart : object["smartGroups"].toArray())
        EXPECT_TRUE(upperUuid.match(smart.toObject()["id"].toString()).hasMatch());
    const QJsonObject bare = object["smartGroups"].toArray()[1].toObject();
    EXPECT_EQ(bare.keys(), (QStringList{"id", "name"}));
    // This second record has other smart group ids, but the sheet id is a constant, so it still
    // finds the entry. The first sheet is the one in the trash folder, as its path sorts first.
    const QJsonObject byTarget = object["publications"].toObject()[*fullMeta().sheets.first().id].toObject();
    EXPECT_TRUE(upperUuid.match(byTarget.keys().value(0)).hasMatch());

    // An empty record still writes its sheets object; the other sections are left out.
    const QJsonObject empty = QJsonDocument::fromJson(Meta().encode()).object();
    EXPECT_EQ(empty.keys(), QStringList{"sheets"});
    EXPECT_TRUE(empty["sheets"].toObject().isEmpty());
}

// A null reads as absent, 12.0 passes as the integer 12, and unknown keys are skipped at both
// levels.
TEST(LibraryMeta, ReadingIsLenientOnlyWhereTheFormatAllows)
{
    const auto meta = Meta::decode(R"({
        "sheets": {"a.md": {"favorite": null, "goalTarget": 12.0, "mystery": [1, 2]}},
        "groupGoals": null,
        "smartGroups": [{"id": "6f1c2a9e-0b7d-4e55-9a4f-3d2c1b0a9e8f", "name": "x"}],
        "future": {"anything": true}
    })");
    ASSERT_TRUE(meta.has_value());
    EXPECT_FALSE(meta->sheets["a.md"].favorite.has_value());
    EXPECT_EQ(meta->sheets["a.md"].goalTarget, 12);
    EXPECT_FALSE(meta->groupGoals.has_value());
    EXPECT_EQ(meta->smartGroups->first().id, targetId);
    // The unknown keys are not written back.
    EXPECT_FALSE(meta->encode().contains("mystery"));
    EXPECT_FALSE(meta->encode().contains("future"));
}

TEST(LibraryMeta, StrictDecodingRejectsTheWholeFile)
{
    for (const char* json : damagedMetaCases)
        EXPECT_FALSE(Meta::decode(json).has_value()) << json;
}

TEST(LibraryMeta, SheetIdsMustBeUuids)
{
    // Other tests show ids used as file names, so path steps must not get through. The braced form
    // is one that QUuid itself would parse, so parsing alone is not a sufficient check.
    for (const char* id : {"", "..", "../x", "abc", "0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9/..",
                           "{0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9}"}) {
        const QByteArray json = QByteArray(R"({"sheets": {"a.md": {"id": ")") + id + R"("}}})";
        const auto meta = Meta::decode(json);
        // A bad id costs the sheet its id, not the file its decoding.
        ASSERT_TRUE(meta.has_value()) << id;
        EXPECT_FALSE(meta->sheets["a.md"].id.has_value()) << id;
    }
}

TEST(LibraryMeta, EmptyEntries)
{
    using SheetMeta = LibraryStore::SheetMeta;
    // Favorite and revision set to false, a goal target without a kind, and empty texts or lists
    // carry nothing worth an entry.
    const SheetMeta empties[] = {SheetMeta{},
                                 SheetMeta{.favorite = false},
                                 SheetMeta{.goalTarget = 5},
                                 SheetMeta{.synopsis = QString()},
                                 SheetMeta{.aliases = QStringList()},
                                 SheetMeta{.revision = false}};
    for (const SheetMeta& entry : empties)
        EXPECT_TRUE(entry.isEmpty());
    EXPECT_FALSE(SheetMeta{.favorite = true}.isEmpty());
    EXPECT_FALSE(SheetMeta{.originalPath = QStringLiteral("a.md")}.isEmpty());
    EXPECT_FALSE(SheetMeta{.synopsis = QStringLiteral("x")}.isEmpty());
    // Unlike the synopsis, this field counts as soon as it is set, even to an empty text.
    EXPECT_FALSE(SheetMeta{.editedBy = QString()}.isEmpty());
}
