/*
 * Shows what a Word review would change in a sheet and starts the import once the user confirms.
 * The constructor does all the display work: it diffs the review's two texts, lists the changes,
 * measures how well the review fits the sheet's present text and warns when the match is low.
 * Nothing is written while the dialog is open; cancelling leaves the sheet as it was. The apply
 * button closes the dialog and hands the stored review and sheet to the import, which works out
 * the new text afresh.
 */
#include "review/widgets/DocxImportView.h"

#include "library/LibrarySheet.h"
#include "platform/widgets/SymbolIcon.h"
#include "review/WordReviewImport.h"
#include "text/TextTools.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* secondary(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// One change as the old words struck through in red and the new ones in green, on at most two
// lines.
QLabel* hunkRow(const TextDiff::Hunk& hunk, QWidget* parent)
{
    // The label below renders rich text, so the document's own "<" or "&" must be escaped or it
    // would be parsed as markup. Line breaks become spaces first: "a<b", a break and "c" give
    // "a&lt;b c".
    const auto shown = [](const QString& text) {
        return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toHtmlEscaped();
    };
    QStringList parts;
    // A pure insertion has no old text and a pure deletion no new text; the empty side adds no
    // part, so the join below puts no gap beside the one that is left.
    if (!hunk.oldText.isEmpty())
        parts << QStringLiteral("<span style=\"color:#d70015; text-decoration:line-through\">%1</span>")
                     .arg(shown(hunk.oldText));
    if (!hunk.newText.isEmpty())
        parts << QStringLiteral("<span style=\"color:#248a3d\">%1</span>").arg(shown(hunk.newText));
    auto* label = new QLabel(parts.join(QStringLiteral("&nbsp;&nbsp;")), parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.92);
    label->setFont(font);
    // Measured with the reduced font, so it has to follow the scaling. With a line spacing of 17
    // the limit is 36 pixels; longer text is cut off without an ellipsis.
    label->setMaximumHeight(QFontMetrics(font).lineSpacing() * 2 + 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// Three changes with 12 words added and 5 removed give "3 (+12 / −5 …)", where the last marker
// takes the word that TextTools returns for 5, the number it follows.
QString DocxImportView::changesText(qsizetype hunks, const TextDiff::WordStats& stats)
{
    return tr("%1 (+%2 / −%3 %4)")
        .arg(hunks)
        .arg(stats.added)
        .arg(stats.removed)
        .arg(TextTools::words(stats.removed));
}

DocxImportView::DocxImportView(LibraryStore& library, Opener& opener, Panels& panels, LibrarySheet* sheet,
                               const QString& path, const DocxReview& review, QWidget* parent)
    : QDialog(parent), m_library(library), m_opener(opener), m_panels(panels), m_sheet(sheet),
      m_review(review)
{
    setWindowTitle(tr("Změny z Wordu"));
    setFixedWidth(520);
    // The same diff that DocxReview::apply walks. It compares only the review's own texts, so the
    // count includes changes the import will skip because the sheet already holds them.
    const QList<TextDiff::Hunk> hunks = TextDiff::hunks(review.original, review.accepted);
    const TextDiff::WordStats stats = TextDiff::wordStats(hunks);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(
        SymbolIcon::icon(QStringLiteral("doc.badge.arrow.up"), QStringLiteral("document-import"))
            .pixmap(22, 22));
    auto* title = new QLabel(tr("Změny z Wordu"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    titleRow->addWidget(symbol);
    titleRow->addWidget(title);
    titleRow->addStretch();
    column->addLayout(titleRow);

    const QString sheetTitle = sheet ? sheet->title() : QString();
    // Both values go in with one arg call, so a "%2" inside a file name is not mistaken for the
    // place of the sheet title.
    auto* source = secondary(tr("„%1“ → list „%2“").arg(QFileInfo(path).fileName(), sheetTitle), this);
    source->setWordWrap(true);
    column->addWidget(source);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    const auto addRow = [this, grid](const QString& label, const QString& value) {
        // An empty grid layout already reports one row, so the first pair lands in row 1 and row 0
        // stays empty.
        const int row = grid->rowCount();
        grid->addWidget(secondary(label, this), row, 0, Qt::AlignLeft | Qt::AlignTop);
        auto* shown = new QLabel(value, this);
        shown->setWordWrap(true);
        // The value takes the column's whole width: the row's height is measured for that width,
        // and a label kept to its own narrower preferred width would wrap to more lines than
        // the row holds (a long list of reviewers was cut off).
        grid->addWidget(shown, row, 1, Qt::AlignTop);
    };
    addRow(tr("Změny"), changesText(hunks.size(), stats));
    addRow(tr("Komentáře"), QString::number(review.comments.size()));
    if (!review.authors.isEmpty())
        addRow(tr("Od"), review.authors.join(QStringLiteral(", ")));
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    if (!hunks.isEmpty()) {
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(8, 8, 8, 8);
        rows->setSpacing(6);
        // Only the first kListedHunks changes get a row; the count in the grid above still covers
        // them all.
        for (qsizetype i = 0; i < std::min<qsizetype>(hunks.size(), kListedHunks); ++i)
            rows->addWidget(hunkRow(hunks.at(i), list));
        rows->addStretch();
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("hunkList"));
        scroll->setWidget(list);
        // The list follows the width of the scroll area, so long changes wrap; with the horizontal
        // bar off, anything wider could not be reached.
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMaximumHeight(180);
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: rgba(128, 128, 128, 0.12);"
                                             " border-radius: 8px; }"));
        // setWidget turns this property on, so it is switched off only afterwards; otherwise the
        // list would paint over the translucent background.
        list->setAutoFillBackground(false);
        column->addWidget(scroll);
    }

    // Without a sheet the text is empty, which gives a share of 0 and the warning, unless the
    // review's original has no visible characters and counts as a full match.
    const QString sheetText = sheet ? sheet->content() : QString();
    const double share = review.matchedShare(sheetText);
    // The warning does not block the import. The share is shown as a rounded percentage: 0.346
    // reads as 35.
    if (share < kWarnBelowShare) {
        auto* warning = new QLabel(
            tr("Text dokumentu se s listem shoduje jen z %1 %. Dokument možná patří k jinému listu "
               "nebo byl list od odeslání hodně upraven. Dosavadní text listu se před načtením uloží "
               "jako verze.")
                .arg(qRound(share * 100)),
            this);
        warning->setObjectName(QStringLiteral("mismatchWarning"));
        warning->setWordWrap(true);
        warning->setStyleSheet(QStringLiteral("color: #b25000;"));
        column->addWidget(warning);
    }

    // The two wordings follow the import, which starts revision mode only for a sheet not yet in
    // it.
    auto* caption = secondary(
        sheet && sheet->inRevision()
            ? tr("List už je v režimu revizí – změny z Wordu přibudou k dosavadním a v Přehledu je "
                 "přijmete nebo vrátíte jednotlivě.")
            : tr("List přejde do režimu revizí: změny uvidíte podbarvené a v Přehledu je přijmete nebo "
                 "vrátíte jednotlivě. Komentáře se vloží jako {>> … <<}."),
        this);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setWordWrap(true);
    column->addWidget(caption);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancelButton = new QPushButton(tr("Zrušit"), this);
    // Dialog buttons are auto-default unless told otherwise, and a focused one would take Return
    // from the apply button.
    m_cancelButton->setAutoDefault(false);
    m_applyButton = new QPushButton(tr("Načíst jako revize"), this);
    m_applyButton->setDefault(true);
    // A review with comments but no text changes can still be imported; one with neither leaves
    // only cancelling.
    m_applyButton->setEnabled(!hunks.isEmpty() || !review.comments.isEmpty());
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_applyButton);
    column->addLayout(buttons);

    // Escape rejects the dialog by itself; Return reaches the default button.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, &DocxImportView::apply);
    // A window takes its height from its layout's preferred size, which knows nothing of lines
    // that wrap: the wrapped rows (a long list of reviewers) get the height they need at this
    // width.
    setMinimumHeight(column->totalHeightForWidth(width()));
}

void DocxImportView::apply()
{
    // The dialog closes as accepted even when there is no sheet to import into. The import then
    // tests the sheet again and does nothing if it is in the trash or sealed.
    accept();
    if (m_sheet)
        WordReviewImport::apply(m_library, m_opener, m_panels, m_sheet, m_review);
}
