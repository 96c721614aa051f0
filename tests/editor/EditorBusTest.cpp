/*
 * Checks the payloads, addressing and thread of the messages that go through the EditorBus. A
 * Recorder hooks onto the signal of the shared instance, so it must exist before a post and sees
 * what is posted until it goes out of scope. The tests then read the recorded maps back through
 * the typed readers of the bus, feed those readers values of the wrong type, and try the rules
 * that pick the editor a message is for. The last test needs a running QCoreApplication, because a
 * post from another thread waits in the event loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "editor/EditorBus.h"

namespace {

// Everything the bus delivers while it lives, with the thread it arrived on.
struct Recorder {
    struct Delivery {
        QString name;
        QVariantMap userInfo;
        QThread* thread = nullptr;
    };
    QList<Delivery> deliveries;
    QMetaObject::Connection connection;

    // The lambda has no receiver object, so it runs directly on the thread that emits the signal;
    // currentThread() therefore tells where the bus emitted, not where the post was made.
    Recorder()
    {
        connection = QObject::connect(&EditorBus::instance(), &EditorBus::notified,
                                      [this](const QString& name, const QVariantMap& userInfo) {
                                          deliveries.append({name, userInfo, QThread::currentThread()});
                                      });
    }
    // The lambda holds this. Without the disconnect, the next post on the shared instance would
    // write into a destroyed list.
    ~Recorder() { QObject::disconnect(connection); }
};

} // namespace

TEST(EditorBus, TypedPostsCarryTheirPayloads)
{
    Recorder recorder;
    const QUuid sheet = QUuid::createUuid();
    EditorBus::postJump(12, std::nullopt, sheet);
    EditorBus::postReplaceRange(QStringLiteral("nový"), {3, 2}, std::nullopt, false, QStringLiteral("ai"));
    EditorBus::postSuggestionRanges({{1, 2}, {5, 1}});
    EditorBus::postFormat(QStringLiteral("bold"));
    EditorBus::postCaretMoved(sheet, 7);
    // Delivered before the post returns.
    ASSERT_EQ(recorder.deliveries.size(), 5);

    const QVariantMap jump = recorder.deliveries[0].userInfo;
    EXPECT_EQ(recorder.deliveries[0].name, QStringLiteral("vellora.jump"));
    EXPECT_EQ(EditorBus::integer(jump, QStringLiteral("offset")), 12);
    // The std::nullopt passed for the length leaves the key out of the map; it is not stored as a
    // null value.
    EXPECT_FALSE(jump.contains(QStringLiteral("length")));
    EXPECT_EQ(EditorBus::sheetID(jump), sheet);
    EXPECT_EQ(jump.value(QStringLiteral("sheetID")).typeId(), QMetaType::QUuid);

    const QVariantMap range = recorder.deliveries[1].userInfo;
    EXPECT_EQ(recorder.deliveries[1].name, QStringLiteral("vellora.replaceRange"));
    EXPECT_EQ(EditorBus::text(range, QStringLiteral("text")), QStringLiteral("nový"));
    EXPECT_EQ(EditorBus::integer(range, QStringLiteral("location")), 3);
    EXPECT_EQ(EditorBus::integer(range, QStringLiteral("length")), 2);
    // Compared with false on purpose: EXPECT_FALSE would also pass for an absent value.
    EXPECT_EQ(EditorBus::flag(range, QStringLiteral("select")), false);
    EXPECT_EQ(EditorBus::text(range, QStringLiteral("author")), QStringLiteral("ai"));
    EXPECT_FALSE(EditorBus::sheetID(range));

    EXPECT_EQ(EditorBus::ranges(recorder.deliveries[2].userInfo), (QList<TextRange>{{1, 2}, {5, 1}}));
    EXPECT_EQ(EditorBus::text(recorder.deliveries[3].userInfo, QStringLiteral("action")),
              QStringLiteral("bold"));
    EXPECT_EQ(recorder.deliveries[4].name, QStringLiteral("vellora.caretMoved"));
    EXPECT_EQ(EditorBus::integer(recorder.deliveries[4].userInfo, QStringLiteral("location")), 7);
}

TEST(EditorBus, ValuesOfTheWrongTypeReadAsAbsent)
{
    const QVariantMap info{{QStringLiteral("offset"), QStringLiteral("3")},
                           {QStringLiteral("length"), 2.0},
                           {QStringLiteral("big"), QVariant::fromValue(qulonglong(1) << 63)},
                           {QStringLiteral("long"), QVariant::fromValue(qint64(1) << 40)},
                           {QStringLiteral("select"), 1},
                           {QStringLiteral("text"), 5},
                           {QStringLiteral("ranges"), QVariantList{1, 2}}};
    EXPECT_FALSE(EditorBus::integer(info, QStringLiteral("offset")));
    EXPECT_FALSE(EditorBus::integer(info, QStringLiteral("length")));
    // 2^63 is one more than the largest qint64, so it counts as absent instead of wrapping to a
    // negative number.
    EXPECT_FALSE(EditorBus::integer(info, QStringLiteral("big")));
    // 2^40 does not fit into 32 bits, which shows that the reader keeps the full 64.
    EXPECT_EQ(EditorBus::integer(info, QStringLiteral("long")), qint64(1) << 40);
    EXPECT_FALSE(EditorBus::integer(info, QStringLiteral("missing")));
    EXPECT_FALSE(EditorBus::flag(info, QStringLiteral("select")));
    EXPECT_FALSE(EditorBus::text(info, QStringLiteral("text")));
    EXPECT_TRUE(EditorBus::ranges(info).isEmpty());
    EXPECT_TRUE(EditorBus::ranges({}).isEmpty());
}

TEST(EditorBus, AddressingBySheetThenByTarget)
{
    const QUuid shown = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    const auto with = [](const QVariant& sheet) { return QVariantMap{{QStringLiteral("sheetID"), sheet}}; };
    // A readable sheet id settles the matter alone: a match is accepted by an editor that is not
    // the target, a mismatch is refused even by the target. isTarget counts just where no id can
    // be read, as with "kapitola", 42 or an empty map.
    const struct {
        const char* what;
        QVariantMap info;
        std::optional<QUuid> editorSheet;
        bool isTarget;
        bool accepts;
    } cases[] = {
        {"own sheet, not the target", with(QVariant::fromValue(shown)), shown, false, true},
        {"another sheet, even when the target", with(QVariant::fromValue(other)), shown, true, false},
        {"a sheet id, editor without a sheet", with(QVariant::fromValue(shown)), std::nullopt, true, false},
        {"own sheet as text", with(shown.toString()), shown, false, true},
        {"own sheet as text without braces", with(shown.toString(QUuid::WithoutBraces)), shown, false, true},
        {"another sheet as text, even when the target", with(other.toString()), shown, true, false},
        {"text that is no id: the target", with(QStringLiteral("kapitola")), shown, true, true},
        {"a number: the target", with(42), shown, true, true},
        {"a number: not the target", with(42), shown, false, false},
        {"no id: the target", {}, shown, true, true},
        {"no id: not the target", {}, shown, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorBus::accepts(c.info, c.editorSheet, c.isTarget), c.accepts) << c.what;

    // The last active view while it is in a window, else the primary editor; never an editor
    // whose view is gone.
    EXPECT_TRUE(EditorBus::isTarget(true, true, true, false));
    // The second flag chooses which of the last two counts: when it is true the third decides,
    // even against a true fourth; when it is false the fourth decides. A false first flag refuses
    // in either case.
    EXPECT_FALSE(EditorBus::isTarget(true, true, false, true));
    EXPECT_TRUE(EditorBus::isTarget(true, false, false, true));
    EXPECT_FALSE(EditorBus::isTarget(true, false, false, false));
    EXPECT_FALSE(EditorBus::isTarget(false, false, false, true));
}

TEST(EditorBus, PostsFromAnotherThreadArriveOnTheMainThread)
{
    Recorder recorder;
    QThread* worker = QThread::create([] { EditorBus::postTextEdited(QUuid::createUuid()); });
    worker->start();
    // The wait makes sure that the post has been made before the list is checked, and a QThread
    // must not be deleted while it runs.
    worker->wait();
    delete worker;
    // The delivery is still queued here; processEvents() on the main thread brings it in.
    EXPECT_TRUE(recorder.deliveries.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.deliveries.size(), 1);
    EXPECT_EQ(recorder.deliveries[0].name, QStringLiteral("vellora.textEdited"));
    EXPECT_EQ(recorder.deliveries[0].thread, QCoreApplication::instance()->thread());
}
