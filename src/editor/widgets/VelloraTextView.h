#pragma once

#include "editor/MarkedRanges.h"
#include "editor/SmartTyping.h"
#include "editor/WikiLinkCompletion.h"
#include "library/ImageFolder.h"
#include "text/TextSource.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

class InvisiblesLayoutManager;
class QCompleter;
class QMenu;
class QStringListModel;

// The editor's text view: plain Markdown in a centred writing column, with the extras the
// editor draws around the text (current-line tint, titled dividers between the parts of a
// composite text, coloured backgrounds for revision inserts, suggestions and the range read
// aloud), author marks on ranges of text, wiki-link completion after "[[" and spell checking
// with suggestions in the context menu, thumbnails of linked images in the right margin, and
// pasted or dropped images stored through its owner. Everything it adds is drawing, input
// handling or marks kept beside the document: the document holds the text and nothing else,
// and its undo history only the user's edits.
class VelloraTextView : public QTextEdit {
    Q_OBJECT
public:
    using Range = TextRange;
    enum class CompletionMovement { Other, Return, Tab, Cancel };
    // Titles offered for a partial wiki-link title (the coordinator's completion delegate).
    using CompletionSource = std::function<QStringList(const QString& partial, Range range)>;
    // Adds items at the top of the context menu for the clicked document position.
    using MenuHook = std::function<void(QMenu* menu, int position)>;
    // Asked before typed keys, input-method commit strings, pasted and dropped text change the
    // text: true lets the view make the change as asked; false means the change was refused
    // or made by the asker.
    using ChangeFilter =
        std::function<bool(Range range, const QString& replacement, SmartTyping::Source source)>;
    // Return, Tab and Shift-Tab, offered before the view acts on them; true: handled.
    enum class Command { newline, tab, backtab };
    using CommandHandler = std::function<bool(Command command)>;
    // Keeps a pasted or dropped image and answers the Markdown text to insert, or nothing
    // when it could not be kept (its owner says why).
    using ImageStore = std::function<std::optional<QString>(const LibraryImageSource& source)>;
    // One thumbnail of a linked image, in document coordinates.
    struct Thumbnail {
        QString path;
        QRectF rect;
    };

    explicit VelloraTextView(QWidget* parent = nullptr);
    ~VelloraTextView() override;

    // The view that last took keyboard focus; none once it is destroyed.
    static VelloraTextView* lastActive();

    InvisiblesLayoutManager* layoutManager() const { return m_layout; }

    // The whole text as the file holds it: "\n" between paragraphs, no-break spaces kept.
    // Kept beside the document with the changes made since it was last asked for, which it
    // takes in in one pass when next asked: a keystroke copies none of it.
    QString text() const;
    // The text from `from`, up to `length` units, read without building the whole text.
    QString textRange(int from, int length) const;
    // The text as a source that reads only the stretches asked for.
    const TextSource& textSource() const;
    // The length of the text.
    int textSize() const { return textLength(); }
    // While the document reports a change (its contentsChange): the text the change removed,
    // unless the view lost track of its text.
    const std::optional<QString>& removedText() const { return m_removed; }
    // How many times the whole text was built since the view was made.
    int wholeTextBuilds() const { return m_wholeTextBuilds; }
    // Replaces the whole text (clears undo).
    void setText(const QString& text);

    qreal lineWidthPoints() const { return m_lineWidthPoints; }
    void setLineWidthPoints(qreal width) { m_lineWidthPoints = width; }
    bool typewriter() const { return m_typewriter; }
    void setTypewriter(bool on) { m_typewriter = on; }
    // Recomputes the column's insets; called after the column width or typewriter mode change.
    void updateInsets();

    std::optional<QColor> lineHighlight() const { return m_lineHighlight; }
    void setLineHighlight(const std::optional<QColor>& color);
    QStringList dividerTitles() const { return m_dividerTitles; }
    void setDividerTitles(const QStringList& titles);
    // The editor's accent (insertion point, read-aloud highlight, selection tint).
    QColor accentColor() const { return m_accent; }
    void setAccentColor(const QColor& accent);

    // Background marks, each shown as soon as it is set.
    const QList<Range>& suggestionRanges() const { return m_suggestionRanges; }
    void setSuggestionRanges(const QList<Range>& ranges);
    const QList<Range>& revisionInserts() const { return m_revisionInserts; }
    void setRevisionInserts(const QList<Range>& ranges);
    const std::optional<Range>& speechRange() const { return m_speechRange; }
    void setSpeechRange(const std::optional<Range>& range);
    // The matches of the find bar.
    const QList<Range>& findMatches() const { return m_findMatches; }
    void setFindMatches(const QList<Range>& ranges);

    // Author kinds ("ai", "paste") on ranges of text; they move with the text as it is edited.
    // Marking is a change of authorship (authorshipChanged follows); loading the marks kept
    // for a sheet replaces them all and is not.
    void markAuthorship(const std::optional<QString>& kind, Range range);
    void loadAuthorship(const QList<std::pair<QString, Range>>& marks);
    const MarkedRanges<QString>& authorRuns() const { return m_authors; }

    // Spell checking language ("auto", "cs", "sk", "en"); empty switches it off.
    void setSpellLanguage(const QString& language);
    QString spellLanguage() const;
    void setShowInvisibles(bool show);

    // Wiki-link completion.
    std::optional<Range> wikiLinkPartialRange() const;
    Range rangeForUserCompletion() const;
    bool isInsertingCompletion() const { return m_insertingCompletion; }
    void setCompletionSource(CompletionSource source) { m_completionSource = std::move(source); }
    // Offers the titles for the wiki link being typed at the caret in a popup; hides the popup
    // when the caret stands in no link or nothing matches.
    void complete();
    bool completionShown() const;
    void insertCompletion(const QString& word, Range partialRange, CompletionMovement movement, bool isFinal);

    // Key sounds: a tick for each typed character, a pop for Return.
    bool typingSounds() const { return m_typingSounds; }
    void setTypingSounds(bool on) { m_typingSounds = on; }
    int soundIndex() const { return m_soundIndex; }

    void setMenuHook(MenuHook hook) { m_menuHook = std::move(hook); }
    void setChangeFilter(ChangeFilter filter) { m_changeFilter = std::move(filter); }
    // Inserts text over a range the way typing does: the change filter is asked first (false
    // when it says no), and the change is one undo step of its own; the caret ends after it.
    // Pasted and dropped text is asked about as pasting, so no typing rule rewrites it.
    bool insertTyped(Range range, const QString& text,
                     SmartTyping::Source source = SmartTyping::Source::typing);
    void setCommandHandler(CommandHandler handler) { m_commandHandler = std::move(handler); }
    // Replaces each of the ranges (in order, not overlapping) by the text, as one undo step;
    // each is asked about as pasting, and one the filter refuses stays. Answers how many were
    // replaced.
    int replaceAll(const QList<Range>& ranges, const QString& text);

    // The folder relative image links resolve against; empty draws no thumbnails.
    QString imageBase() const { return m_imageBase; }
    void setImageBase(const QString& folder);
    void setImageStore(ImageStore store) { m_imageStore = std::move(store); }
    // The thumbnails that meet an area of the document (document coordinates): those of the
    // image links from 320 points above it to its bottom whose images are loaded. Images not
    // loaded yet start loading and are drawn once they are in.
    QList<Thumbnail> thumbnails(const QRectF& area);
    // The context menu for a point of the viewport: spelling suggestions, the hook's items,
    // then the standard items. The caller owns the menu.
    QMenu* buildContextMenu(const QPoint& viewportPos);

signals:
    void authorshipChanged();
    // A key sound started: the copy of the key sound, or -1 for the Return sound.
    void typingSoundPlayed(int copy);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyBackgroundMarks();
    void hideCompletion();
    // Filters the shown list for the title at the caret, or hides it once the caret left it.
    void followCompletion();
    void acceptCompletion(const QString& word, CompletionMovement movement);
    void followChange(int from, int removed, int added);
    // Moves the author marks with a change of the text; an undo or redo brings back the marks
    // that stood at the step it reaches.
    void followAuthors(int from, int removed, int added);
    void forgetUndoneAuthors();
    int textLength() const;
    bool ownsShortcut(const QKeyEvent* event) const;
    void playTypingSound(const QKeyEvent* event);
    void drawLineHighlight(QPainter& painter, const QRectF& dirty);
    void moveLineTint();
    void drawDividers(QPainter& painter, const QRectF& dirty);
    void drawThumbnails(QPainter& painter, const QRectF& dirty);
    void updateThumbnailMargin();
    // Repaints the margin after an edit that may have moved a thumbnail.
    void followThumbnails(int from, int removed, int added);
    bool mayChange(Range range, const QString& replacement, SmartTyping::Source source);
    std::optional<Range> deletionRange(const QKeyEvent* event) const;
    bool offerCommand(const QKeyEvent* event);
    // The image files among the URLs of pasted or dropped data, in order.
    QStringList imageFiles(const QMimeData* source) const;
    bool pasteImage(const QMimeData* source);
    void endDrag();
    QPointF contentOffset() const;

    InvisiblesLayoutManager* m_layout = nullptr;
    qreal m_lineWidthPoints = 680;
    bool m_typewriter = false;
    std::optional<QColor> m_lineHighlight;
    QRectF m_tintedLine; // the caret line last tinted, in document coordinates
    QStringList m_dividerTitles;
    QColor m_accent;
    MarkedRanges<QString> m_authors;
    // The author marks as they stood at each step of the document's undo history, by the
    // number of undo steps before it; kept for the steps the history can go back or forward to.
    QHash<int, MarkedRanges<QString>> m_authorsAtStep;
    int m_undoSteps = 0;       // the document's undo steps as of its last change
    bool m_stepAdded = false;  // an edit added an undo step whose change is still to come
    QList<Range> m_suggestionRanges;
    QList<Range> m_revisionInserts;
    std::optional<Range> m_speechRange;
    QList<Range> m_findMatches;
    class Source;
    struct PendingChange {
        int from = 0;
        int removed = 0;
        QString inserted;
    };
    // Reads `length` units from `from` of the text as it reads after the first `count`
    // pending changes.
    void readPending(qsizetype count, int from, int length, QString& out) const;
    void applyPending() const;
    void forgetText();

    mutable QString m_text; // the text before the pending changes
    mutable QList<PendingChange> m_pending;
    mutable int m_pendingUnits = 0;  // written by the pending changes
    mutable bool m_textKnown = true; // the text and the pending changes make the document's text
    bool m_replacingText = false;    // setText is replacing the whole text, which it knows
    mutable int m_length = 0;        // of the document's text
    std::optional<QString> m_removed;
    mutable int m_wholeTextBuilds = 0;
    mutable std::unique_ptr<TextSource> m_source;
    bool m_insertingCompletion = false;
    bool m_typingSounds = false;
    bool m_dropping = false;
    int m_soundIndex = 0;
    CompletionSource m_completionSource;
    MenuHook m_menuHook;
    ChangeFilter m_changeFilter;
    CommandHandler m_commandHandler;
    QString m_imageBase;
    // The paragraph last edited, while the document had `blocks` paragraphs, and whether it
    // held an image link after that edit.
    struct LinkCheck {
        int block = -1;
        int blocks = 0;
        bool heldLink = false;
    };
    LinkCheck m_linkCheck;
    ImageStore m_imageStore;
    QCompleter* m_completer = nullptr;
    QStringListModel* m_completionModel = nullptr;
    Range m_completionRange;

    static QPointer<VelloraTextView> s_lastActive;
};
