#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariantMap>
#include <optional>

#include "editor/EditingCommands.h"
#include "editor/SmartTyping.h"
#include "editor/widgets/VelloraTextView.h"
#include "text/TextRange.h"

class MarkdownEditor;

// One editor's side of the notification bus and the programmatic edits it makes: it takes
// the notifications addressed to its editor (jumps, whole-text and range replacements,
// suggestion ranges, format commands, Czech typography) and changes the text only through
// undoable replacements of the text view, so that undo, the highlighter and the save cycle
// treat them like typing. It also answers the text view's questions before typing changes
// the text (the typing rules) and takes Return, Tab and Shift-Tab in lists, quotes and tables.
class EditorCoordinator : public QObject {
    Q_OBJECT
public:
    // Owned by the editor; listens from the start.
    explicit EditorCoordinator(MarkdownEditor* editor);
    ~EditorCoordinator() override;

    // Whether a notification without a sheet id goes to this editor.
    bool isTarget() const;
    bool accepts(const QVariantMap& userInfo) const;

    // Selects the range (held inside the text), focuses the view and scrolls the range's line
    // 40 points below the top of the visible text.
    void jump(qint64 location, qint64 length);
    // One undoable change of the range to the text, then the given selection. Nothing when
    // the view is read-only.
    void replace(TextRange range, const QString& text, TextRange select);
    // On while `replace` runs: smart typing keeps out of programmatic changes.
    bool isProgrammatic() const { return m_programmatic; }
    // One format action; acts only while this editor has the keyboard focus in the active
    // window.
    void format(const QString& action);
    void applyTypography();

    // The visual line of the caret: its characters and its rectangle in document coordinates.
    std::optional<TextRange> caretLineRange() const;
    std::optional<QRectF> caretRect() const;

    // The scroll position that puts a line 40 points below the top, within the scroll range.
    static int jumpScrollTarget(qreal lineTop, int maximum);

    // Before the view changes its text: false when the change was refused (with a beep) or
    // made here instead, by the typing rules of the editor's settings.
    bool shouldChangeText(TextRange range, const QString& replacement, SmartTyping::Source source);
    // Return, Tab and Shift-Tab in lists, quotes and tables; false leaves the key to the view.
    bool doCommand(VelloraTextView::Command command);

private:
    VelloraTextView* view() const;
    bool hasKeyboardFocus() const;
    void run(const EditingCommands::Plan& plan);
    EditingCommands::Inputs inputsFor(const QString& action) const;
    void notified(const QString& name, const QVariantMap& userInfo);
    void replaceRangeNotified(const QVariantMap& userInfo);
    void scrollTo(int value);

    QPointer<MarkdownEditor> m_editor;
    bool m_programmatic = false;
    QMetaObject::Connection m_busConnection;
};
