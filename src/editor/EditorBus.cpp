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

const QString kSheetID = QStringLiteral("sheetID");

void addSheet(QVariantMap& info, const std::optional<QUuid>& sheetID)
{
    if (sheetID)
        info.insert(kSheetID, QVariant::fromValue(*sheetID));
}

} // namespace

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
    if (QThread::currentThread() == thread()) {
        emit notified(name, userInfo);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, name, userInfo] { emit notified(name, userInfo); }, Qt::QueuedConnection);
}

void EditorBus::postApplyTypography()
{
    instance().post(applyTypography);
}

void EditorBus::postJump(int offset, std::optional<int> length, std::optional<QUuid> sheetID)
{
    QVariantMap info{{QStringLiteral("offset"), offset}};
    if (length)
        info.insert(QStringLiteral("length"), *length);
    addSheet(info, sheetID);
    instance().post(jump, info);
}

void EditorBus::postReplaceText(const QString& text, std::optional<QUuid> sheetID)
{
    QVariantMap info{{QStringLiteral("text"), text}};
    addSheet(info, sheetID);
    instance().post(replaceText, info);
}

void EditorBus::postReplaceRange(const QString& text, TextRange range, std::optional<QUuid> sheetID,
                                 std::optional<bool> select, std::optional<QString> author)
{
    QVariantMap info{{QStringLiteral("text"), text},
                     {QStringLiteral("location"), range.location},
                     {QStringLiteral("length"), range.length}};
    addSheet(info, sheetID);
    if (select)
        info.insert(QStringLiteral("select"), *select);
    if (author)
        info.insert(QStringLiteral("author"), *author);
    instance().post(replaceRange, info);
}

void EditorBus::postSuggestionRanges(const QList<TextRange>& ranges, std::optional<QUuid> sheetID)
{
    QVariantMap info{{QStringLiteral("ranges"), QVariant::fromValue(ranges)}};
    addSheet(info, sheetID);
    instance().post(suggestionRanges, info);
}

void EditorBus::postFormat(const QString& action)
{
    instance().post(format, {{QStringLiteral("action"), action}});
}

void EditorBus::postTextEdited(const QUuid& sheetID)
{
    instance().post(textEdited, {{kSheetID, QVariant::fromValue(sheetID)}});
}

void EditorBus::postCaretMoved(const QUuid& sheetID, int location)
{
    instance().post(caretMoved,
                    {{kSheetID, QVariant::fromValue(sheetID)}, {QStringLiteral("location"), location}});
}

void EditorBus::postAssistantKeyChanged()
{
    instance().post(assistantKeyChanged);
}

std::optional<QUuid> EditorBus::sheetID(const QVariantMap& userInfo)
{
    const QVariant value = userInfo.value(kSheetID);
    if (value.typeId() == QMetaType::QUuid)
        return value.toUuid();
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
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

QList<TextRange> EditorBus::ranges(const QVariantMap& userInfo)
{
    const QVariant value = userInfo.value(QStringLiteral("ranges"));
    if (value.metaType() != QMetaType::fromType<QList<TextRange>>())
        return {};
    return value.value<QList<TextRange>>();
}

bool EditorBus::isTarget(bool hasTextView, bool lastActiveInWindow, bool lastActiveIsOwn, bool isPrimary)
{
    if (!hasTextView)
        return false;
    if (lastActiveInWindow)
        return lastActiveIsOwn;
    return isPrimary;
}

bool EditorBus::accepts(const QVariantMap& userInfo, const std::optional<QUuid>& shownSheet, bool isTarget)
{
    if (const std::optional<QUuid> addressed = sheetID(userInfo))
        return shownSheet && *shownSheet == *addressed;
    return isTarget;
}
