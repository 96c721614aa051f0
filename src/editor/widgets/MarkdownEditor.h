#pragma once

#include "editor/EditorStyle.h"
#include "editor/HighlightRange.h"
#include "library/ImageFolder.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class EditorCoordinator;
class FindBar;
class LibrarySheet;
class MarkdownHighlighter;
class LibraryStore;
class VelloraTextView;

// The editor of one sheet: it builds the text view with its layout once and keeps it in step
// with its inputs (the sheet, the editor settings and a few flags), which the screen that
// hosts it hands over again whenever they change. It never writes to the library: each edit
// is copied into the sheet's content and reported through `onEdit`.
class MarkdownEditor : public QWidget {
    Q_OBJECT
public:
    // All editor settings as one value, compared as a whole to decide a restyle.
    using Style = EditorStyle;

    struct Inputs {
        QPointer<LibrarySheet> sheet;
        Style style;
        bool focusMode = false;
        bool typewriter = false;
        std::function<void(LibrarySheet*)> onEdit;
        // The sheet's folder, against which relative image links resolve.
        QString imageBase;
        // Keeps a pasted or dropped image with the sheet and answers the link to insert;
        // nothing when it could not be kept.
        std::function<std::optional<QString>(LibrarySheet*, const LibraryImageSource&)> onImage;
        std::function<void(LibrarySheet*, int location)> onSplit;
        bool isPrimary = false;
        bool composite = false;
        QStringList dividerTitles;
        // Whose revision counter refreshes the revision marks of a sheet in revision mode.
        QPointer<LibraryStore> store;
    };

    // The state behind one editor; the later editing services (bus, edit cycle, smart typing)
    // hang off it.
    class Coordinator : public QObject {
    public:
        explicit Coordinator(const Style& style);
        ~Coordinator() override;

        QPointer<VelloraTextView> textView;
        std::optional<Inputs> parent;
        std::optional<QUuid> sheetID;
        Style style;
        // Held by pointer: its header's Appearance enum must stay out of this widget header,
        // whose moc shares a unit with the shell's Appearance class.
        std::unique_ptr<MarkdownHighlighter> highlighter;
        bool focusMode = false;
        bool typewriter = false;
        bool isSettingText = false;
        QString revisionKey;

        // Replaces the whole text without it counting as an edit.
        void setText(const QString& text, bool resetSelection);
        // After every change of the text by the user: the text goes into the sheet.
        void textDidChange();
        // Restyles the work range of an edit, or the whole text without one.
        void restyle(const std::optional<TextEdit>& edited = std::nullopt);
        // The document's change, noted before the layout has followed it.
        void noteChange(int from, int removed, int added);
        // Restyles what the noted changes touched, once the layout has followed them.
        void restyleNotedChanges();

        // Gives the sheet the text it has been given as a source, before the view lets it go.
        void handOver();

        HighlightRange::Markers markers;     // of the text, for the highlighter's work range
        std::optional<TextEdit> pendingEdit; // changes not yet restyled
        bool wholeTextPending = false;
    };

    explicit MarkdownEditor(const Style& style, QWidget* parent = nullptr);
    ~MarkdownEditor() override;

    // Carries the inputs into the views; runs again by itself when the sheet's text, trash
    // state or revision mode, or the store's revision counter, change.
    void apply(const Inputs& inputs);

    VelloraTextView* textView() const { return m_textView; }
    Coordinator* coordinator() const { return m_coordinator.get(); }
    // Takes the notifications of the editor bus and makes the programmatic edits.
    EditorCoordinator* editorCoordinator() const { return m_editorCoordinator.get(); }
    // The find bar above the text, hidden until it is opened.
    FindBar* findBar() const { return m_findBar; }
    // The editor that holds a widget (its text, its find bar), or none.
    static MarkdownEditor* around(QWidget* widget);

signals:
    // The whole text was restyled after a settings change.
    void restyled();
    // A new revision key: the revision marks are due after `delayMs`.
    void revisionMarksRequested(int delayMs);
    // A sheet's text was loaded into the view.
    void textLoaded();
    // Another sheet was opened and, once laid out, scrolled to its top and focused.
    void sheetShown();
    // The editor is being destroyed and its views with it; whatever watches them lets go now,
    // while the editor is still whole.
    void destroying();

protected:
    // The find keys that reach the editor: no shortcut of its window took them.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyStyle(const Style& style);
    void observe(LibrarySheet* sheet, LibraryStore* store);
    void reapply();

    std::unique_ptr<Coordinator> m_coordinator;
    // Declared after the coordinator, so it goes first and never sees a half-destroyed editor.
    std::unique_ptr<EditorCoordinator> m_editorCoordinator;
    VelloraTextView* m_textView = nullptr;
    FindBar* m_findBar = nullptr;
    QPointer<LibrarySheet> m_observedSheet;
    QPointer<LibraryStore> m_observedStore;
    QList<QMetaObject::Connection> m_observations;
    bool m_applying = false;
};
