#pragma once

#include "app/TourPages.h"

#include <QAbstractAnimation>
#include <QDialog>
#include <QList>
#include <QPointer>

class QAbstractButton;
class QPushButton;
class QWidget;

// The first-run tour: five pages that introduce the application, with page dots, "Zpět",
// "Další" and "Začít psát", and "Přeskočit". Both ways out only close the dialog; the main
// window owns what showing it means. Escape skips, Return goes on (and on the last page
// closes). Each showing starts on the first page.
class TourView : public QDialog {
    Q_OBJECT
public:
    static constexpr int pageMs = 350;

    explicit TourView(QWidget* parent = nullptr);

    int page() const { return m_page; }
    int pageCount() const { return int(m_pages.size()); }
    // Shows a page (clamped to the pages there are), sliding it in.
    void showPage(int index);

    QPushButton* skipButton() const { return m_skip; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* startButton() const { return m_start; }
    QList<QAbstractButton*> dots() const { return m_dots; }
    // The widget of the page shown.
    QWidget* pageWidget() const { return m_pageWidget; }
    // The skip button is kept in its place on the last page, only not drawn.
    bool skipShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makePage(const TourPages::Page& page);
    void refreshBar();

    QList<TourPages::Page> m_pages;
    int m_page = 0;
    QWidget* m_stage = nullptr;
    QPointer<QWidget> m_pageWidget;
    QPointer<QAbstractAnimation> m_transition;
    QPushButton* m_skip = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_start = nullptr;
    QList<QAbstractButton*> m_dots;
};
