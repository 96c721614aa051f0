#pragma once

#include <QWidget>

class PdfModel;
class PdfPagesWidget;
class QLabel;
class QListWidget;
class QScrollArea;
class QToolButton;

// A research PDF in the viewer: the toolbar ("Zvýraznit výběr", "Poznámka", the count), the
// pages, and under them the list of highlights and notes, whose rows scroll to their mark.
class PdfResearchView : public QWidget {
    Q_OBJECT
public:
    explicit PdfResearchView(const QString& path, QWidget* parent = nullptr);

    PdfModel& model() const { return *m_model; }
    PdfPagesWidget* pages() const { return m_pages; }
    QListWidget* notesList() const { return m_list; }
    QLabel* countLabel() const { return m_count; }
    // Why the PDF cannot be shown (its module is missing); none otherwise.
    QLabel* problemLabel() const { return m_problem; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QList<QToolButton*> toolButtons() const { return {m_highlight, m_note}; }

    // Asks for the note's text, then places it.
    void addNote();
    // Scrolls the pages to a listed mark.
    void showNote(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshNotes();
    void fitToolbar();

    PdfModel* m_model = nullptr;
    QScrollArea* m_scroll = nullptr;
    PdfPagesWidget* m_pages = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_problem = nullptr;
    QToolButton* m_highlight = nullptr;
    QToolButton* m_note = nullptr;
};
