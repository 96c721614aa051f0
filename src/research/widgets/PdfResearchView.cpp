/*
 * Shows a research PDF with a small toolbar above its pages and a list of its notes below them.
 * The PdfModel holds the document, the notes, the selection and the current page; the buttons act
 * on it, and its notesChanged signal leads to refreshNotes(), which rebuilds the list and the
 * count. The way back goes through showNote(), which scrolls the pages to the note that was
 * clicked. Width is handled in two places: the event filter on the scroll area's viewport fits the
 * pages, and resizeEvent() fits the toolbar.
 */
#include "research/widgets/PdfResearchView.h"

#include "research/PdfModel.h"
#include "research/widgets/PdfPagesWidget.h"
#include "research/widgets/ResearchSymbols.h"
#include "shell/widgets/ElidedLabel.h"
#include "shell/widgets/TextPrompt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

PdfResearchView::PdfResearchView(const QString& path, QWidget* parent) : QWidget(parent)
{
    m_model = new PdfModel(path, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(10, 5, 10, 5);
    toolbar->setSpacing(10);
    QToolButton* highlight = ResearchSymbols::button(QStringLiteral("highlighter"), tr("Zvýraznit výběr"),
                                                     tr("Označte text v PDF a zvýrazněte ho"), this);
    QToolButton* note =
        ResearchSymbols::button(QStringLiteral("note.text.badge.plus"), tr("Poznámka"), tr("Poznámka"), this);
    m_highlight = highlight;
    m_note = note;
    // The counts give way to the buttons in a narrow column: they end in "…".
    m_count = new ElidedLabel(this);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont caption = font();
    caption.setPointSizeF(10);
    m_count->setFont(caption);
    m_count->setForegroundRole(QPalette::PlaceholderText);
    toolbar->addWidget(highlight);
    toolbar->addWidget(note);
    toolbar->addWidget(m_count, 1);
    layout->addLayout(toolbar);
    layout->addWidget(ResearchSymbols::divider(this));
    // The reason is shown above the pages, and the rest of the view is still built, so later code
    // can count on its widgets.
    if (const QString reason = m_model->unavailableReason(); !reason.isEmpty()) {
        m_problem = new QLabel(reason, this);
        m_problem->setWordWrap(true);
        m_problem->setContentsMargins(10, 10, 10, 10);
        layout->addWidget(m_problem);
    }

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    m_scroll = new QScrollArea(split);
    m_scroll->setMinimumHeight(200);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The pages are fitted to the viewport's width, so there is nothing to scroll sideways.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pages = new PdfPagesWidget(*m_model);
    m_scroll->setWidget(m_pages);
    // Installed only once m_pages is set, because the filter calls it.
    m_scroll->viewport()->installEventFilter(this);
    m_list = new QListWidget(split);
    m_list->setMinimumHeight(80);
    m_list->setWordWrap(true);
    split->addWidget(m_scroll);
    split->addWidget(m_list);
    split->setSizes({400, 140});
    layout->addWidget(split, 1);

    connect(highlight, &QToolButton::clicked, m_model, &PdfModel::highlight);
    connect(note, &QToolButton::clicked, this, &PdfResearchView::addNote);
    connect(m_model, &PdfModel::notesChanged, this, &PdfResearchView::refreshNotes);
    connect(m_model, &PdfModel::failed, this,
            [this](const QString& message) { QMessageBox::warning(this, tr("Podklady"), message); });
    // A row number serves as the index of the note, which holds because refreshNotes() adds the
    // rows in the order of the model's notes.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showNote(m_list->row(item)); });
    // The page in view is where a note goes when nothing is selected.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The page is taken a third of the way down the viewport: scrolled to 900 with a height of
        // 600 it is the page at 1100, so a strip of the previous page left at the top does not
        // count.
        m_model->setCurrentPage(m_pages->pageAt(value + m_scroll->viewport()->height() / 3.0));
    });
    // Fills the list and the count at the start, without waiting for a change in the notes.
    refreshNotes();
}

// The pages follow the width of the area that shows them, which settles after this view's own.
bool PdfResearchView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        m_pages->fitWidth(m_scroll->viewport()->width());
    // The base class returns false, so the viewport still gets its resize event.
    return QWidget::eventFilter(watched, event);
}

void PdfResearchView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitToolbar();
}

// Beside the inspector the viewer can be narrower than the buttons' words and the count: the
// buttons then show their symbols alone (their tooltips name them) rather than a word cut in
// half, where a symbol is there to show.
void PdfResearchView::fitToolbar()
{
    // Measures the toolbar in a given style by setting the style on each button, reading its size
    // hint and putting the old style back, so that measuring changes nothing.
    const auto widthWith = [this](Qt::ToolButtonStyle style) {
        // The two margins of 10 and the two gaps of 10 repeat the toolbar's numbers from the
        // constructor and must change with them. With a count 90 wide and buttons of 120 and 80,
        // the sum is 330.
        int width = 2 * 10 + 2 * 10 + m_count->fontMetrics().horizontalAdvance(m_count->text());
        for (QToolButton* button : {m_highlight, m_note}) {
            const Qt::ToolButtonStyle was = button->toolButtonStyle();
            button->setToolButtonStyle(style);
            width += button->sizeHint().width();
            button->setToolButtonStyle(was);
        }
        return width;
    };
    // Both buttons need an icon before either may lose its text, or one of them would be blank.
    const bool symbols = !m_highlight->icon().isNull() && !m_note->icon().isNull();
    const bool roomy = !symbols || width() >= widthWith(Qt::ToolButtonTextBesideIcon);
    for (QToolButton* button : {m_highlight, m_note})
        button->setToolButtonStyle(roomy ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void PdfResearchView::refreshNotes()
{
    const QList<PdfModel::Note>& notes = m_model->notes();
    m_count->setText(PdfModel::countText(notes.size()));
    // A new count has another width, which can decide whether the words still fit.
    fitToolbar();
    m_list->clear();
    for (const PdfModel::Note& note : notes) {
        auto* item = new QListWidgetItem(m_list);
        const QString text = note.text.isEmpty() ? tr("(bez textu)") : note.text;
        // The model counts pages from 0, so page 0 is listed as "strana 1".
        item->setText(text + QLatin1Char('\n') + tr("strana %1").arg(note.page + 1));
        item->setIcon(ResearchSymbols::icon(note.isHighlight ? QStringLiteral("highlighter")
                                                             : QStringLiteral("note.text")));
        item->setForeground(palette().color(QPalette::Text));
    }
    // Without notes the list is hidden and the splitter leaves its space to the pages.
    m_list->setVisible(!notes.isEmpty());
}

void PdfResearchView::showNote(int index)
{
    const QList<PdfModel::Note>& notes = m_model->notes();
    // Guards against an index outside the list and a note on a page beyond the document's end, for
    // which there is no page size to convert with.
    if (index < 0 || index >= notes.size() || notes[index].page >= m_model->pageCount())
        return;
    const PdfModel::Note& note = notes[index];
    const double height = m_model->pageSize(note.page).height();
    // Back from page space (origin bottom left) to the top-left space the pages are drawn in.
    const QRectF box(note.bounds.x(), height - note.bounds.bottom(), note.bounds.width(),
                     note.bounds.height());
    const QRectF shown = m_pages->toWidget(note.page, box);
    // The margins are counted from the centre, so half the box is added to keep all of it in view:
    // a box of 100 by 20 gives 70 and 50.
    m_scroll->ensureVisible(int(shown.center().x()), int(shown.center().y()), int(shown.width() / 2) + 20,
                            int(shown.height() / 2) + 40);
}

void PdfResearchView::addNote()
{
    // Without an open document there is nothing to attach a note to, so the prompt is not shown.
    if (!m_model->isOpen())
        return;
    TextPrompt prompt(tr("Poznámka do PDF"), tr("Poznámka do PDF"), QString(), this);
    prompt.saveButton()->setText(tr("Přidat"));
    prompt.field()->setFixedSize(280, 24);
    prompt.field()->setFocus();
    // exec() blocks until the prompt is closed; cancelling it leaves the document as it was.
    if (prompt.exec() != QDialog::Accepted)
        return;
    // Only the text is passed on; the place comes from the model's own state, which the scroll
    // handler and clicks on the pages keep current.
    m_model->addNote(prompt.field()->text());
}
