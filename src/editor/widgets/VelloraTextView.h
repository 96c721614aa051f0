#pragma once

#include "editor/MarkedRanges.h"
#include "editor/WikiLinkCompletion.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <functional>
#include <optional>

class InvisiblesLayoutManager;
class QCompleter;
class QMenu;
class QStringListModel;

// The editor's text view: plain Markdown in a centred writing column, with the extras the
// editor draws around the text (current-line tint, titled dividers between the parts of a
// composite text, coloured backgrounds for revision inserts, suggestions and the range read
// aloud), author marks on ranges of text, wiki-link completion after "[[" and spell checking
// with suggestions in the context menu. Everything it adds is drawing, input handling or
// marks kept beside the document: the document holds the text and nothing else, and its
// undo history only the user's edits.
class VelloraTextView : public QTextEdit {
    Q_OBJECT
public:
    using Range = TextRange;
    enum class CompletionMovement { Other, Return, Tab, Cancel };
    // Titles offered for a partial wiki-link title (the coordinator's completion delegate).
    using CompletionSource = std::function<QStringList(const QString& partial, Range range)>;
    // Adds items at the top of the context menu for the clicked document position.
    using MenuHook = std::function<void(QMenu* menu, int position)>;

    explicit VelloraTextView(QWidget* parent = nullptr);
    ~VelloraTextView() override;

    // The view that last took keyboard focus; none once it is destroyed.
    static VelloraTextView* lastActive();

    InvisiblesLayoutManager* layoutManager() const { return m_layout; }

    // The whole text as the file holds it: "\n" between paragraphs, no-break spaces kept.
    // Kept beside the document and patched with each change, so asking for it is no copy of
    // the document, however often an edit asks.
    QString text() const;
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
    // Offers the completions for the range of rangeForUserCompletion() in a popup.
    void complete();
    void insertCompletion(const QString& word, Range partialRange, CompletionMovement movement, bool isFinal);

    // Key sounds: a tick for each typed character, a pop for Return.
    bool typingSounds() const { return m_typingSounds; }
    void setTypingSounds(bool on) { m_typingSounds = on; }
    int soundIndex() const { return m_soundIndex; }

    void setMenuHook(MenuHook hook) { m_menuHook = std::move(hook); }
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
    void followChange(int from, int removed, int added);
    int textLength() const;
    bool ownsShortcut(const QKeyEvent* event) const;
    void playTypingSound(const QKeyEvent* event);
    void drawLineHighlight(QPainter& painter, const QRectF& dirty);
    void drawDividers(QPainter& painter, const QRectF& dirty);
    QPointF contentOffset() const;

    InvisiblesLayoutManager* m_layout = nullptr;
    qreal m_lineWidthPoints = 680;
    bool m_typewriter = false;
    std::optional<QColor> m_lineHighlight;
    QStringList m_dividerTitles;
    QColor m_accent;
    MarkedRanges<QString> m_authors;
    QList<Range> m_suggestionRanges;
    QList<Range> m_revisionInserts;
    std::optional<Range> m_speechRange;
    mutable QString m_text;
    mutable bool m_textStale = true;
    bool m_insertingCompletion = false;
    bool m_typingSounds = false;
    bool m_dropping = false;
    int m_soundIndex = 0;
    CompletionSource m_completionSource;
    MenuHook m_menuHook;
    QCompleter* m_completer = nullptr;
    QStringListModel* m_completionModel = nullptr;
    Range m_completionRange;

    static QPointer<VelloraTextView> s_lastActive;
};
