#pragma once

#include <QPointer>
#include <QWidget>

class LibraryStore;
class LibrarySheet;
class QLineEdit;
class QToolButton;

// One tag as a rounded chip with an optional remove button.
class TagChip : public QWidget {
    Q_OBJECT
public:
    // Without `onRemove` the chip has no remove button.
    TagChip(const QString& text, std::function<void()> onRemove, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QToolButton* removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QToolButton* m_remove = nullptr;
};

// The tags of one sheet as removable chips, a field to add one, and up to eight tags of the
// other sheets to add with a click. Every change goes through the store, which keeps the tags
// in the file's extended attribute; the editor redraws from the sheet and the library.
class TagEditor : public QWidget {
    Q_OBJECT
public:
    TagEditor(LibraryStore& library, LibrarySheet* sheet, QWidget* parent = nullptr);

    static constexpr int maxSuggestions = 8;
    // The library's tags the sheet does not carry in exactly that form, in order, at most eight.
    static QStringList suggestions(const QStringList& allTags, const QStringList& sheetTags);

    QLineEdit* field() const { return m_field; }
    QList<TagChip*> chips() const;
    // The suggestion buttons, labelled "+ tag".
    QList<QToolButton*> suggestionButtons() const;

    void addTyped();

private:
    void rebuild();
    void watchSheets();
    void setTags(const QStringList& tags);

    LibraryStore& m_library;
    QPointer<LibrarySheet> m_sheet;
    QWidget* m_chips = nullptr;
    QLineEdit* m_field = nullptr;
    QWidget* m_suggestions = nullptr;
    bool m_rebuildQueued = false;
};
