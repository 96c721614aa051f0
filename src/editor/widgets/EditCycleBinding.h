#pragma once

#include "editor/EditCycle.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

class EditorLibraryLinks;
class MarkdownEditor;
class QMenu;
class TextViewCycleHost;

// Runs the edit cycle of one MarkdownEditor: it follows the editor's loads, edits, selection
// changes, restyles and revision keys, gives the highlighter its link and entity services,
// feeds the wiki-link completion, follows clicked wiki links and adds the style fixes to the
// context menu. It lives as
// long as the editor, whose child it is.
class EditCycleBinding : public QObject {
    Q_OBJECT
public:
    static EditCycleBinding* attach(MarkdownEditor* editor);

    EditCycle& cycle() { return m_cycle; }
    // Carries inputs that change without a load (focus mode) into the cycle; the hosting
    // screen calls it after handing the editor new inputs.
    void refresh();

    // The context menu's style items for a document position, put at the top of the menu: for
    // at most three findings at it, the fix (when it has one) and the finding's message, then
    // one separator.
    void addIssueItems(QMenu* menu, int position);
    // Whether a click at `position` hits a finding of `range`: inside it or just after its
    // end; an empty range never.
    static bool issueApplies(TextRange range, int position);
    // The fix item's title: the comma fix by name, any other fix with its text.
    static QString fixTitle(const QString& fix);
    // Replaces the fix's range as one undoable edit, unless its text no longer stands there.
    bool applyFix(const QVariant& itemData);

    // Typewriter mode: scrolls the caret's line into the middle of the view, unless it is
    // within a point of it already.
    void centerCaret(bool animated);

    // The link of the character at a document position, as the highlighter styled it.
    std::optional<QUrl> linkAt(int position) const;
    // A click on the character at `position`: a wiki link there is followed (its sheet
    // opened, or created when missing). False when there is no wiki link.
    bool followLinkAt(int position);
    using LinkOpener = std::function<void(const QString& title, LibrarySheet* source)>;
    // Where followed links go (the screen that hosts the editor opens or creates the sheet);
    // without one no link is followed. The editor knows nothing of the application above it.
    void setLinkOpener(LinkOpener open) { m_openLink = std::move(open); }
    // A web or mail link at `position` (a Markdown link or a bare address) is handed to the
    // desktop, or to the opener set here; any other scheme is never opened. False when none.
    bool openWebLinkAt(int position);
    void setUrlOpener(std::function<void(const QUrl&)> open) { m_openUrl = std::move(open); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EditCycleBinding(MarkdownEditor* editor);
    ~EditCycleBinding() override;
    void loaded();
    void edited();
    void selectionMoved();
    void bindLibrary();
    // Lets go of the editor's views: no filter, no slots left on them.
    void detach();

    QPointer<MarkdownEditor> m_editor;
    QPointer<QWidget> m_viewport;
    // The host is made before the cycle that uses it; neither header may enter this one, whose
    // moc shares a unit with the shell's Appearance class.
    std::unique_ptr<TextViewCycleHost> m_host;
    EditCycle m_cycle;
    std::shared_ptr<EditorLibraryLinks> m_links;
    QPointer<LibraryStore> m_linksStore;
    TextRange m_lastSelection{-1, 0};
    bool m_typewriter = false;
    LinkOpener m_openLink;
    std::function<void(const QUrl&)> m_openUrl;
    std::optional<QPoint> m_pressedAt;
    bool m_pressedWithControl = false;
};
