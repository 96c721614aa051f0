/*
 * Shows reading figures for the chapters of one group in a fixed-size dialog, computed in the
 * background. The first show starts the work, the watcher feeds the progress bar, and when the
 * future finishes showRows() stores the rows, fills the totals and switches from the waiting page
 * to the table or the empty state. Closing or destroying the dialog disconnects the watcher and
 * cancels the work. A click on a chapter title closes the dialog and opens that sheet.
 */
#include "style/widgets/GroupAnalysisView.h"

#include "editor/EditorColors.h"
#include "library/LibraryStore.h"
#include "shell/Opener.h"
#include "shell/widgets/EmptyStateView.h"
#include "style/widgets/DialogBar.h"
#include "style/widgets/StyleLook.h"
#include "text/TextTools.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize windowSize(720, 520);
constexpr int titleMinimumWidth = 160;
constexpr int titleIdealWidth = 220;
// One width in pixels per column, in the order of the header labels.
constexpr int columnWidths[] = {titleIdealWidth, 60, 50, 40, 80, 60, 40};

} // namespace

GroupAnalysisView::GroupAnalysisView(LibraryStore& library, Opener& opener, const QString& groupPath,
                                     QWidget* parent)
    : QDialog(parent), m_library(library), m_opener(opener), m_groupPath(groupPath)
{
    setWindowTitle(tr("Rozbor textu"));
    setFixedSize(windowSize);
    auto* column = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* heading = new QLabel(tr("Rozbor textu"), this);
    heading->setFont(StyleLook::scaled(font(), 1.4, QFont::DemiBold));
    titles->addWidget(heading);
    titles->addWidget(StyleLook::secondaryLabel(LibraryStore::displayName(groupPath), this));
    header->addLayout(titles);
    header->addStretch();
    m_totals = new QWidget(this);
    auto* totals = new QVBoxLayout(m_totals);
    totals->setContentsMargins(0, 0, 0, 0);
    m_totalIndex = new QLabel(m_totals);
    m_totalIndex->setFont(StyleLook::scaled(font(), 1.0, QFont::DemiBold));
    m_totalIndex->setAlignment(Qt::AlignRight);
    m_totalSummary = StyleLook::secondaryLabel(QString(), m_totals);
    m_totalSummary->setFont(StyleLook::scaled(font(), 0.85));
    m_totalSummary->setAlignment(Qt::AlignRight);
    totals->addWidget(m_totalIndex);
    totals->addWidget(m_totalSummary);
    // Stays hidden until showRows() has figures to put in it; an empty group never shows it.
    m_totals->hide();
    header->addWidget(m_totals, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* topDivider = new QFrame(this);
    topDivider->setFrameShape(QFrame::HLine);
    column->addWidget(topDivider);

    // Three pages share this space. The waiting page is added first, which makes it the current
    // one until the rows arrive.
    m_content = new QStackedWidget(this);
    auto* working = new QWidget(m_content);
    auto* workingLayout = new QVBoxLayout(working);
    workingLayout->addStretch();
    auto* workingLabel = new QLabel(tr("Počítám…"), working);
    workingLabel->setAlignment(Qt::AlignCenter);
    workingLayout->addWidget(workingLabel);
    m_progress = new QProgressBar(working);
    // An empty range makes the bar a busy indicator until the future reports a real one.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(240);
    workingLayout->addWidget(m_progress, 0, Qt::AlignHCenter);
    workingLayout->addStretch();
    m_content->addWidget(working);

    m_table = new QTableWidget(0, ColumnCount, m_content);
    m_table->setHorizontalHeaderLabels(
        {tr("Kapitola"), tr("Slova"), tr("Věta"), tr("LIX"), tr("Dialogy"), tr("Korektor"), tr("Styl")});
    // The cells are for reading only: no selection, editing or focus. Clicks are handled by the
    // title buttons placed in the first column.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSortingEnabled(false);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    QHeaderView* columns = m_table->horizontalHeader();
    // 160 / 4 gives 40, the width of the narrowest columns. Sections cannot be made narrower than
    // this minimum, so it is set before the widths.
    columns->setMinimumSectionSize(titleMinimumWidth / 4);
    for (int i = 0; i < ColumnCount; ++i) {
        // The six fixed columns take 330 pixels together, and the title column stretches over
        // whatever remains.
        columns->setSectionResizeMode(i, i == TitleColumn ? QHeaderView::Stretch : QHeaderView::Fixed);
        m_table->setColumnWidth(i, columnWidths[i]);
    }
    m_content->addWidget(m_table);

    m_empty = new EmptyStateView(QStringLiteral("chart.bar.doc.horizontal"), tr("Skupina je prázdná"),
                                 std::nullopt, std::nullopt, {}, m_content);
    m_content->addWidget(m_empty);
    column->addWidget(m_content, 1);

    auto* bottomDivider = new QFrame(this);
    bottomDivider->setFrameShape(QFrame::HLine);
    column->addWidget(bottomDivider);

    auto* footer = new QHBoxLayout;
    QLabel* hint = StyleLook::secondaryLabel(
        tr("Korektor: čárky a tvary. Styl: kancelářština, anglicismy, vata. Kapitolu otevřete kliknutím."),
        this);
    hint->setFont(StyleLook::scaled(font(), 0.85));
    hint->setWordWrap(true);
    footer->addWidget(hint, 1);
    m_close = new QPushButton(tr("Zavřít"), this);
    // Enter closes the dialog; the title buttons give up autoDefault so that they don't take this
    // role over.
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    footer->addWidget(m_close);
    column->addLayout(footer);

    // Connected here, before compute() hands the future to the watcher, so no progress or finish
    // signal is missed.
    connect(&m_watcher, &QFutureWatcherBase::progressRangeChanged, m_progress, &QProgressBar::setRange);
    connect(&m_watcher, &QFutureWatcherBase::progressValueChanged, m_progress, &QProgressBar::setValue);
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] {
        // A cancelled future finishes too, possibly without a result, and result() may only be
        // read when there is one.
        if (!m_future.isCanceled() && m_future.resultCount() > 0)
            showRows(m_future.result());
    });
}

GroupAnalysisView::~GroupAnalysisView()
{
    // Covers a dialog destroyed without going through done(). After done() this is a second call,
    // which finds nothing left to disconnect or cancel.
    stop();
}

void GroupAnalysisView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for instance after being hidden; the work starts only
    // the first time.
    if (!m_started)
        compute();
}

void GroupAnalysisView::compute()
{
    if (m_started)
        return;
    m_started = true;
    // The chapters are gathered from the library here, on the calling thread, before the
    // background work begins.
    m_future = GroupAnalysis::run(GroupAnalysis::chapters(m_library, m_groupPath));
    m_watcher.setFuture(m_future);
}

void GroupAnalysisView::stop()
{
    // The worker holds only its copies; it notices the cancel before its next chapter. What it
    // still reports goes nowhere.
    m_watcher.disconnect(this);
    // The progress connections have the bar as their receiver, so disconnecting `this` does not
    // reach them.
    m_watcher.disconnect(m_progress);
    m_future.cancel();
}

// accept(), reject() and closing the window all end here, so this one override stops the work for
// each of them.
void GroupAnalysisView::done(int result)
{
    stop();
    QDialog::done(result);
}

void GroupAnalysisView::showRows(const QList<GroupAnalysis::Row>& rows)
{
    m_rows = rows;
    // The working flag and the visible page are both settled before computed() is emitted, so a
    // listener sees the finished state.
    m_working = false;
    if (m_rows.isEmpty()) {
        m_content->setCurrentWidget(m_empty);
    } else {
        const Readability sum = GroupAnalysis::totals(m_rows);
        m_totalIndex->setText(GroupAnalysis::totalIndex(sum));
        m_totalSummary->setText(GroupAnalysis::totalSummary(sum));
        m_totals->show();
        fillTable();
        m_content->setCurrentWidget(m_table);
    }
    emit computed();
}

void GroupAnalysisView::fillTable()
{
    // Colours are resolved once, for the appearance at the time of filling, and stored in the
    // items.
    const Appearance appearance = StyleLook::appearanceOf(this);
    const QColor orange = EditorColors::orange().resolved(appearance);
    const QColor red = EditorColors::red().resolved(appearance);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    const QColor primary = palette().color(QPalette::Text);
    // Adds one right-aligned item, which the table then owns, and returns it so that the caller
    // can add a tooltip.
    const auto cell = [this](int row, int column, const QString& text, const QColor& color) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setForeground(color);
        m_table->setItem(row, column, item);
        return item;
    };

    // The rows must exist before items and widgets can be placed in them.
    m_table->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const GroupAnalysis::Row& row = m_rows.at(i);
        const GroupAnalysis::Figures figures = GroupAnalysis::figures(row.read);

        auto* title = new QPushButton(row.title, m_table);
        title->setFlat(true);
        title->setAutoDefault(false);
        title->setCursor(Qt::PointingHandCursor);
        title->setToolTip(row.title);
        title->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; border: none; color: palette(link); }"));
        // The id is captured by value: `row` is a reference local to this loop and is gone by the
        // time of the click.
        connect(title, &QPushButton::clicked, this, [this, id = row.id] { openChapter(id); });
        m_table->setCellWidget(i, TitleColumn, title);

        cell(i, WordsColumn, TextTools::num(row.read.words), primary);
        // Orange marks a figure flagged as long sentences or hard reading.
        cell(i, SentenceColumn, figures.averageSentence, figures.longSentences ? orange : primary);
        cell(i, LixColumn, QString::number(figures.lix), figures.hardToRead ? orange : primary)
            ->setToolTip(figures.band);
        m_table->setCellWidget(i, DialogsColumn, new DialogBar(row.read.dialogShare(), m_table));
        // Red appears from the first proofing finding on, while the style count stays in the
        // secondary colour whatever its size.
        cell(i, ProofingColumn, GroupAnalysis::countText(row.proofing), row.proofing > 0 ? red : secondary);
        cell(i, StyleColumn, GroupAnalysis::countText(row.style), secondary);
    }
}

QWidget* GroupAnalysisView::titleButton(int row) const
{
    // Null until the table is filled, and for a row it does not have.
    return m_table->cellWidget(row, TitleColumn);
}

void GroupAnalysisView::openChapter(const QUuid& id)
{
    // The sheet is looked up again by id at the click, since the library may have changed since
    // the analysis. If it is gone, nothing happens and the dialog stays open.
    for (LibrarySheet* sheet : m_library.sheets()) {
        if (sheet->id() != id)
            continue;
        // Taken out before accept(), so nothing of this dialog is read once it has closed. Closing
        // comes first, so the sheet does not open beneath a dialog that is still up.
        Opener& opener = m_opener;
        accept();
        opener.open(sheet);
        return;
    }
}
