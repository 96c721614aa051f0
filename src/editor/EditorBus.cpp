/*
 * Turns typed arguments into a payload map and back again. Each static post helper packs its
 * values under the private keys below and hands the map to the shared instance, whose post emits
 * the notified signal. A receiver gets the name and the map, can ask accepts whether the payload
 * is meant for it, and unpacks it with the matching typed reader. Those readers rest on the
 * single-value readers, which test the stored type before converting, so writer and reader must
 * agree on both key and type.
 */
#include "editor/EditorBus.h"

#include <QCoreApplication>
#include <QThread>
#include <limits>

const QString EditorBus::applyTypography = QStringLiteral("vellora.applyTypography");
const QString EditorBus::jump = QStringLiteral("vellora.jump");
const QString EditorBus::replaceText = QStringLiteral("vellora.replaceText");
const QString EditorBus::replaceRange = QStringLiteral("vellora.replaceRange");
const QString EditorBus::suggestionRanges = QStringLiteral("vellora.suggestionRanges");
const QString EditorBus::format = QStringLiteral("vellora.format");
const QString EditorBus::textEdited = QStringLiteral("vellora.textEdited");
const QString EditorBus::caretMoved = QStringLiteral("vellora.caretMoved");
const QString EditorBus::assistantKeyChanged = QStringLiteral("vellora.assistantKeyChanged");

namespace {

// The post helpers write under these keys and the readers look them up. A key that differed
// between the two sides would raise no error; the value would just read as absent.
const QString kSheetID = QStringLiteral("sheetID");
const QString kOffset = QStringLiteral("offset");
const QString kLength = QStringLiteral("length");
const QString kLocation = QStringLiteral("location");
const QString kText = QStringLiteral("text");
const QString kSelect = QStringLiteral("select");
const QString kAuthor = QStringLiteral("author");
const QString kRanges = QStringLiteral("ranges");
const QString kAction = QStringLiteral("action");

// Without an id the key is left out altogether, not stored as a null id: its absence is what makes
// accepts fall back to isTarget.
void addSheet(QVariantMap& info, const std::optional<QUuid>& sheetID)
{
    if (sheetID)
        info.insert(kSheetID, QVariant::fromValue(*sheetID));
}

} // namespace

// Created on the first call, once even when several threads race for it, and never deleted. The
// application object has to exist by then, or the bus stays on the thread of that first caller.
EditorBus& EditorBus::instance()
{
    static EditorBus* bus = [] {
        auto* created = new EditorBus;
        // Whoever asks first, the listeners live on the main thread.
        if (QCoreApplication* app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return *bus;
}

void EditorBus::post(const QString& name, const QVariantMap& userInfo)
{
    // On the bus's own thread the signal is emitted straight away, which is what lets directly
    // connected listeners finish before post returns.
    if (QThread::currentThread() == thread()) {
        emit notified(name, userInfo);
        return;
    }
    // The lambda holds copies of the name and payload because the caller's references may be gone
    // when the event loop of the bus's thread runs it.
    QMetaObject::invokeMethod(
        this, [this, name, userInfo] { emit notified(name, userInfo); }, Qt::QueuedConnection);
}

void EditorBus::postApplyTypography()
{
    instance().post(applyTypography);
}

void EditorBus::postJump(int offset, std::optional<int> length, std::optional<QUuid> sheetID)
{
    QVariantMap info{{kOffset, offset}};
    if (length)
        info.insert(kLength, *length);
    addSheet(info, sheetID);
    instance().post(jump, info);
}

void EditorBus::postReplaceText(const QString& text, std::optional<QUuid> sheetID)
{
    QVariantMap info{{kText, text}};
    addSheet(info, sheetID);
    instance().post(replaceText, info);
}

void EditorBus::postReplaceRange(const QString& text, TextRange range, std::optional<QUuid> sheetID,
                                 std::optional<bool> select, std::optional<QString> author)
{
    // The optional values are stored only when given. A missing select is read back as true by
    // replaceRangeOf, so a caller who wants the caret after the text has to pass false explicitly.
    QVariantMap info{{kText, text}, {kLocation, range.location}, {kLength, range.length}};
    addSheet(info, sheetID);
    if (select)
        info.insert(kSelect, *select);
    if (author)
        info.insert(kAuthor, *author);
    instance().post(replaceRange, info);
}

void EditorBus::postSuggestionRanges(const QList<TextRange>& ranges, std::optional<QUuid> sheetID)
{
    // Stored as the list type itself, since ranges() compares for exactly that type and reads a
    // generic variant list as empty.
    QVariantMap info{{kRanges, QVariant::fromValue(ranges)}};
    addSheet(info, sheetID);
    instance().post(suggestionRanges, info);
}

void EditorBus::postFormat(const QString& action)
{
    instance().post(format, {{kAction, action}});
}

void EditorBus::postTextEdited(const QUuid& sheetID)
{
    instance().post(textEdited, {{kSheetID, QVariant::fromValue(sheetID)}});
}

void EditorBus::postCaretMoved(const QUuid& sheetID, int location)
{
    instance().post(caretMoved, {{kSheetID, QVariant::fromValue(sheetID)}, {kLocation, location}});
}

void EditorBus::postAssistantKeyChanged()
{
    instance().post(assistantKeyChanged);
}

std::optional<EditorBus::Jump> EditorBus::jumpOf(const QVariantMap& userInfo)
{
    // Only the offset is required. Its bounds are not checked here, so a negative offset or one
    // past the end of the text reaches the caller as it was posted.
    const std::optional<qint64> offset = integer(userInfo, kOffset);
    if (!offset)
        return std::nullopt;
    return Jump{*offset, integer(userInfo, kLength).value_or(0)};
}

std::optional<QString> EditorBus::replacementTextOf(const QVariantMap& userInfo)
{
    return text(userInfo, kText);
}

std::optional<EditorBus::ReplaceRange> EditorBus::replaceRangeOf(const QVariantMap& userInfo)
{
    const std::optional<QString> replacement = text(userInfo, kText);
    const std::optional<qint64> location = integer(userInfo, kLocation);
    const std::optional<qint64> length = integer(userInfo, kLength);
    // One missing or mistyped value voids the whole payload, so no caller gets a replacement with
    // a guessed position. Select and author are optional and do not count here.
    if (!replacement || !location || !length)
        return std::nullopt;
    return ReplaceRange{*replacement, *location, *length, flag(userInfo, kSelect).value_or(true),
                        text(userInfo, kAuthor)};
}

std::optional<QString> EditorBus::formatActionOf(const QVariantMap& userInfo)
{
    return text(userInfo, kAction);
}

std::optional<EditorBus::CaretMoved> EditorBus::caretMovedOf(const QVariantMap& userInfo)
{
    const std::optional<QUuid> sheet = sheetID(userInfo);
    const std::optional<qint64> location = integer(userInfo, kLocation);
    if (!sheet || !location)
        return std::nullopt;
    return CaretMoved{*sheet, *location};
}

std::optional<QUuid> EditorBus::sheetID(const QVariantMap& userInfo)
{
    const QVariant value = userInfo.value(kSheetID);
    if (value.typeId() == QMetaType::QUuid)
        return value.toUuid();
    // Text is trimmed and parsed. QUuid::fromString gives a null id for text it cannot parse, and
    // that counts as no id, so accepts then decides by isTarget.
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QUuid parsed = QUuid::fromString(value.toString().trimmed());
        if (!parsed.isNull())
            return parsed;
    }
    return std::nullopt;
}

std::optional<qint64> EditorBus::integer(const QVariantMap& userInfo, const QString& key)
{
    const QVariant value = userInfo.value(key);
    // The type is tested first because toLongLong would also convert text, booleans and fractions:
    // "12" or 3.0 gives none here, while an int 12 gives 12.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
        // An unsigned value above the signed maximum, such as 9223372036854775808, would turn
        // negative in the cast, so it reads as absent.
        if (unsignedValue > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(unsignedValue);
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> EditorBus::text(const QVariantMap& userInfo, const QString& key)
{
    const QVariant value = userInfo.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<bool> EditorBus::flag(const QVariantMap& userInfo, const QString& key)
{
    const QVariant value = userInfo.value(key);
    // toBool alone would also accept numbers and text, for example 1 or "true".
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

QList<TextRange> EditorBus::ranges(const QVariantMap& userInfo)
{
    const QVariant value = userInfo.value(kRanges);
    if (value.metaType() != QMetaType::fromType<QList<TextRange>>())
        return {};
    return value.value<QList<TextRange>>();
}

bool EditorBus::isTarget(bool hasTextView, bool lastActiveInWindow, bool lastActiveIsOwn, bool isPrimary)
{
    if (!hasTextView)
        return false;
    // While the last active view is in a window it alone decides: the primary editor gets false
    // when that view belongs to another editor. The primary flag counts only when no such view is
    // left.
    if (lastActiveInWindow)
        return lastActiveIsOwn;
    return isPrimary;
}

bool EditorBus::accepts(const QVariantMap& userInfo, const std::optional<QUuid>& shownSheet, bool isTarget)
{
    // An id in the payload overrules isTarget in both directions. Every editor showing that sheet
    // accepts, focused or not, and an editor without a sheet refuses.
    if (const std::optional<QUuid> addressed = sheetID(userInfo))
        return shownSheet && *shownSheet == *addressed;
    return isTarget;
}
