#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantMap>
#include <optional>

#include "text/TextRange.h"

// The process's one channel between the components that act on an open editor's text and
// the editors themselves. Nobody else holds a reference to a text view: a component posts a
// named notification with a payload, and every open editor decides by the same addressing
// rule whether it is meant for it. Delivery happens on the main thread; a notification posted
// there has reached every listener before `post` returns.
class EditorBus : public QObject {
    Q_OBJECT
public:
    // The nine notification names.
    static const QString applyTypography;
    static const QString jump;
    static const QString replaceText;
    static const QString replaceRange;
    static const QString suggestionRanges;
    static const QString format;
    static const QString textEdited;
    static const QString caretMoved;
    static const QString assistantKeyChanged;

    static EditorBus& instance();

    // From any thread; a post from another thread is delivered later on the main thread.
    void post(const QString& name, const QVariantMap& userInfo = {});

    // Typed posting, one helper per notification.
    static void postApplyTypography();
    static void postJump(int offset, std::optional<int> length = std::nullopt,
                         std::optional<QUuid> sheetID = std::nullopt);
    static void postReplaceText(const QString& text, std::optional<QUuid> sheetID = std::nullopt);
    static void postReplaceRange(const QString& text, TextRange range,
                                 std::optional<QUuid> sheetID = std::nullopt,
                                 std::optional<bool> select = std::nullopt,
                                 std::optional<QString> author = std::nullopt);
    static void postSuggestionRanges(const QList<TextRange>& ranges,
                                     std::optional<QUuid> sheetID = std::nullopt);
    static void postFormat(const QString& action);
    static void postTextEdited(const QUuid& sheetID);
    static void postCaretMoved(const QUuid& sheetID, int location);
    static void postAssistantKeyChanged();

    // ---- Typed payloads: what each notification carries, read without spelling a key. None
    // when a value the notification needs is missing or of the wrong type.

    struct Jump {
        qint64 offset = 0;
        qint64 length = 0; // 0 when not given
    };
    static std::optional<Jump> jumpOf(const QVariantMap& userInfo);
    // The new whole text of "vellora.replaceText".
    static std::optional<QString> replacementTextOf(const QVariantMap& userInfo);
    struct ReplaceRange {
        QString text;
        qint64 location = 0;
        qint64 length = 0;
        bool select = true; // select the inserted text (else the caret goes after it)
        std::optional<QString> author;
    };
    static std::optional<ReplaceRange> replaceRangeOf(const QVariantMap& userInfo);
    static QList<TextRange> suggestionRangesOf(const QVariantMap& userInfo) { return ranges(userInfo); }
    static std::optional<QString> formatActionOf(const QVariantMap& userInfo);
    struct CaretMoved {
        QUuid sheetID;
        qint64 location = 0;
    };
    static std::optional<CaretMoved> caretMovedOf(const QVariantMap& userInfo);

    // ---- Reading single values of a payload, under the typed accessors. A value of the
    // wrong type reads as absent.

    // The sheet the notification is addressed to. The run-time id is posted as a UUID; its
    // text form names the same sheet and is read as such, so that it cannot land in an
    // editor that shows another sheet.
    static std::optional<QUuid> sheetID(const QVariantMap& userInfo);
    // Any integral value; text and fractions do not count.
    static std::optional<qint64> integer(const QVariantMap& userInfo, const QString& key);
    static std::optional<QString> text(const QVariantMap& userInfo, const QString& key);
    static std::optional<bool> flag(const QVariantMap& userInfo, const QString& key);
    // The "ranges" list; empty when missing or not a list of ranges.
    static QList<TextRange> ranges(const QVariantMap& userInfo);

    // ---- Addressing

    // Whether an editor is the one a notification without a sheet id goes to: the editor
    // whose text view last took the focus while that view is still in a window, else the
    // primary editor. `hasTextView` false (the view is gone) never makes it the target.
    static bool isTarget(bool hasTextView, bool lastActiveInWindow, bool lastActiveIsOwn, bool isPrimary);
    // Whether an editor showing `shownSheet` (none for an editor without a sheet) takes a
    // notification: by the sheet id when the payload has one, else by `isTarget`.
    static bool accepts(const QVariantMap& userInfo, const std::optional<QUuid>& shownSheet, bool isTarget);

signals:
    void notified(const QString& name, const QVariantMap& userInfo);

private:
    EditorBus() = default;
};
