/*
 * Finds a text throughout the library, lists the hits by sheet and replaces them in one sheet or
 * in all those listed. Edits, options and library changes lead to `search`, which hands a pattern
 * and the targets to `FindResultsModel`; the model's signals return to `refreshView`, which picks
 * the page, the footer text and the state of the replace-all button. A click on a hit goes to
 * `openRow`, and one on a header's link goes through the delegate to `replaceInSection`. Both ways
 * of replacing end in `replace`, which holds back searches through `m_replacing` and runs one
 * itself when it is done.
 */
#include "commands/widgets/FindReplaceView.h"

#include "commands/FindResultsModel.h"
#include "commands/LibraryFind.h"
#include "commands/SheetFolds.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "shell/widgets/EmptyStateView.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// A change of the library (another program, a sync) searches again after this pause, so that
// a burst of changes costs one search.
constexpr qint64 researchDelayMs = 300;
// Pixels kept free above and below a row's text; `paint` and `sizeHint` must use the same value,
// or the second snippet line is cut off.
constexpr int rowPadding = 5;

// The settings names of the two options; renaming one loses the choice a user has stored under it.
const QString caseKey = QStringLiteral("findCaseSensitive");
const QString wordsKey = QStringLiteral("findWholeWords");

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Section headers and hits, all of one height so that a list of many thousand hits is laid
// out without measuring each; a hit's snippet takes at most two lines and is made only when
// the row is drawn.
class FindRowDelegate : public QStyledItemDelegate {
public:
    // `replaceSection` receives the index of a section, not a row number.
    FindRowDelegate(FindResultsModel* model, std::function<void(int)> replaceSection, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model), m_replaceSection(std::move(replaceSection))
    {
    }

    // Translated in the view's context, because this class has no `Q_OBJECT` and its own `tr`
    // would look the text up under the base class.
    static QString linkText() { return FindReplaceView::tr("Nahradit v listu"); }

    static QFont smallFont(const QFont& base)
    {
        QFont font = base;
        font.setPointSizeF(base.pointSizeF() * 0.85);
        return font;
    }

    // Used for drawing and for the click test, so the two cannot drift apart. In a row from x 0
    // that is 600 wide, the inner part ends at 587; a text of 92 pixels gives a width of 100 and a
    // left edge of 487. The area has the full height of the row, so a click above or below the
    // words counts too.
    static QRect linkRect(const QStyleOptionViewItem& option)
    {
        const QFont font = smallFont(option.font);
        const int width = QFontMetrics(font).horizontalAdvance(linkText()) + 8;
        const QRect inner = option.rect.adjusted(12, 0, -12, 0);
        return QRect(inner.right() - width, inner.top(), width, inner.height());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view draws all its rows with one painter, so the font, pen and clip set here must
        // not reach the next row.
        painter->save();
        const QPalette& colors = option.palette;
        const QRect inner = option.rect.adjusted(12, rowPadding, -12, -rowPadding);
        const int row = index.row();
        if (m_model->rowKind(row) == FindResultsModel::RowKind::header) {
            const FindResultsModel::Section& section = m_model->sections().at(m_model->sectionOf(row));
            QFont bold = option.font;
            bold.setWeight(QFont::DemiBold);
            const QRect link = linkRect(option);
            const QString count = QString::number(section.hits.size()) + QChar(0x00D7);
            const QFontMetrics boldMetrics(bold);
            const int countWidth = QFontMetrics(option.font).horizontalAdvance(count);
            // The 16 pixels are two gaps of 8, one before the count and one before the link. With
            // the inner edge at 12, the link at 487 and a count 20 wide, the title gets 487 - 12 -
            // 20 - 16 = 439. In a very narrow list the result would be negative, hence the lower
            // bound of 0.
            const int titleWidth = std::max(0, link.left() - inner.left() - countWidth - 16);
            const QString title = boldMetrics.elidedText(section.title, Qt::ElideRight, titleWidth);
            painter->setFont(bold);
            painter->setPen(colors.color(QPalette::Text));
            painter->drawText(QRect(inner.left(), inner.top(), titleWidth, inner.height()),
                              Qt::AlignLeft | Qt::AlignBottom, title);
            // Measured from the title as drawn, so the count follows a short title directly
            // instead of standing at the end of the reserved width.
            const int countLeft = inner.left() + boldMetrics.horizontalAdvance(title) + 8;
            painter->setFont(option.font);
            painter->setPen(colors.color(QPalette::PlaceholderText));
            painter->drawText(QRect(countLeft, inner.top(), countWidth, inner.height()),
                              Qt::AlignLeft | Qt::AlignBottom, count);
            painter->setFont(smallFont(option.font));
            painter->setPen(colors.color(QPalette::Link));
            // `linkRect` spans the whole row, so the padding is taken off here to put the link on
            // the same bottom line as the title and the count.
            painter->drawText(link.adjusted(0, rowPadding, 0, -rowPadding), Qt::AlignRight | Qt::AlignBottom,
                              linkText());
        } else {
            if (option.state.testFlag(QStyle::State_MouseOver))
                painter->fillRect(option.rect, colors.color(QPalette::AlternateBase));
            const LibraryFind::Snippet snippet = m_model->snippetAt(row);
            const QString text = snippet.before + snippet.match + snippet.after;
            QColor accent = colors.color(QPalette::Highlight);
            // Partly transparent, so the ordinary text colour stays readable on the mark.
            accent.setAlphaF(0.35);
            QTextCharFormat marked;
            marked.setBackground(accent);
            marked.setFontWeight(QFont::DemiBold);
            QTextLayout layout(text, option.font);
            // The range counts characters of the joined text, so it holds only while the three
            // parts are joined in this order. With 8 characters before a match of 5, the mark
            // covers positions 8 to 12.
            layout.setFormats({{int(snippet.before.size()), int(snippet.match.size()), marked}});
            QTextOption wrap;
            // Breaks inside a word when it has to, so a long run without spaces still fills the
            // second line.
            wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(wrap);
            layout.beginLayout();
            qreal y = 0;
            // Text beyond the second line gets no line and is therefore not drawn; a short snippet
            // ends the loop with an invalid line.
            for (int line = 0; line < 2; ++line) {
                QTextLine next = layout.createLine();
                if (!next.isValid())
                    break;
                next.setLineWidth(inner.width());
                next.setPosition(QPointF(0, y));
                y += next.height();
            }
            layout.endLayout();
            painter->setPen(colors.color(QPalette::Text));
            // The bold match or a substitute font can make a line taller than the row allows for,
            // and the clip keeps it out of the neighbouring rows.
            painter->setClipRect(inner);
            layout.draw(painter, inner.topLeft());
        }
        painter->restore();
    }

    // The height depends on the font alone and must not depend on the index, because the list is
    // set to uniform item sizes and applies one measurement to every row. A line spacing of 17
    // gives 2 * 17 + 2 * 5 = 44 pixels.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // No width of its own: a row is as wide as the list.
        return QSize(0, 2 * QFontMetrics(option.font).lineSpacing() + 2 * rowPadding);
    }

    // The link is drawn text and not a widget, so its click is recognised here from the position
    // of the release.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            m_model->rowKind(index.row()) == FindResultsModel::RowKind::header &&
            linkRect(option).contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            // Replacing ends with a new search, after which `index` may no longer fit the model,
            // so the method returns without using it again.
            m_replaceSection(m_model->sectionOf(index.row()));
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    FindResultsModel* m_model;
    std::function<void(int)> m_replaceSection;
};

// The field moves from its first parent to the row when the layout takes it, so the row owns it
// afterwards. The fixed width of the symbol keeps the two fields aligned under each other.
QWidget* fieldRow(const QString& symbol, QLineEdit* field, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(symbol, row);
    icon->setFixedWidth(18);
    icon->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(icon);
    layout->addWidget(field, 1);
    return row;
}

} // namespace

FindReplaceView::FindReplaceView(AppState& state, SheetFolds& folds, QWidget* parent)
    : QDialog(parent), m_state(state), m_folds(folds),
      m_research(std::make_unique<DelayedCall>([this] { search(); }))
{
    setModal(true);
    setWindowTitle(tr("Hledat a nahradit v knihovně"));
    resize(640, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(16, 16, 16, 16);
    topLayout->setSpacing(10);
    // Both fields start with the texts kept in the application state, so a reopened dialog
    // continues with the last search.
    m_query = new QLineEdit(state.findQuery(), top);
    m_query->setPlaceholderText(tr("Hledat v celé knihovně"));
    m_query->setClearButtonEnabled(true);
    topLayout->addWidget(fieldRow(QStringLiteral("⌕"), m_query, top));
    m_replace = new QLineEdit(state.replaceText(), top);
    m_replace->setPlaceholderText(tr("Nahradit za"));
    topLayout->addWidget(fieldRow(QStringLiteral("⇄"), m_replace, top));
    auto* options = new QHBoxLayout();
    options->setSpacing(16);
    Settings& settings = Settings::instance();
    m_case = new QCheckBox(tr("Rozlišovat velká a malá písmena"), top);
    // Both boxes are set before their `toggled` signals are connected below, so loading the
    // options neither writes them back nor starts a search.
    m_case->setChecked(settings.boolValue(caseKey));
    m_words = new QCheckBox(tr("Celá slova"), top);
    m_words->setChecked(settings.boolValue(wordsKey));
    options->addWidget(m_case);
    options->addWidget(m_words);
    // Without a book group there is no third box. Its choice is held in `m_onlyGroup` and, unlike
    // the other two, is not written to the settings.
    if (const std::optional<QString> book = state.bookGroup()) {
        m_group = new QCheckBox(tr("Jen ve skupině „%1“").arg(LibraryStore::displayName(*book)), top);
        options->addWidget(m_group);
        connect(m_group, &QCheckBox::toggled, this, [this](bool on) {
            m_onlyGroup = on;
            search();
        });
    }
    options->addStretch(1);
    topLayout->addLayout(options);
    layout->addWidget(top);
    layout->addWidget(divider(this));

    m_model = new FindResultsModel(this);
    m_stack = new QStackedWidget(this);
    m_list = new QListView(m_stack);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new FindRowDelegate(
        m_model, [this](int section) { replaceInSection(section); }, m_list));
    // The list reports clicks on headers here as well; those are left to the delegate, which
    // handles the link.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (m_model->rowKind(index.row()) == FindResultsModel::RowKind::hit)
            openRow(index.row());
    });
    m_blank = new EmptyStateView(QStringLiteral("text.magnifyingglass"), tr("Hledání v knihovně"),
                                 tr("Prohledá text všech listů. Kliknutím na výsledek ho otevřete."));
    // The title stays empty here because `refreshView` writes the current query into it.
    m_noResults = new EmptyStateView(QStringLiteral("magnifyingglass"), QString(),
                                     tr("Zkontrolujte pravopis nebo zkuste jiné hledání."));
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_blank);
    m_stack->addWidget(m_noResults);
    layout->addWidget(m_stack, 1);
    layout->addWidget(divider(this));

    auto* footer = new QHBoxLayout();
    footer->setContentsMargins(14, 14, 14, 14);
    m_footer = new QLabel(this);
    m_footer->setForegroundRole(QPalette::PlaceholderText);
    footer->addWidget(m_footer);
    footer->addStretch(1);
    m_close = new QPushButton(tr("Zavřít"), this);
    // Push buttons in a dialog are automatic defaults, so Return in a text field could press one
    // of them. Both footer buttons have this turned off, so that typing neither closes the dialog
    // nor asks to replace.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    footer->addWidget(m_close);
    m_replaceAll = new QPushButton(tr("Nahradit vše…"), this);
    m_replaceAll->setAutoDefault(false);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindReplaceView::confirmReplaceAll);
    footer->addWidget(m_replaceAll);
    layout->addLayout(footer);

    connect(m_query, &QLineEdit::textEdited, this, &FindReplaceView::queryEdited);
    // The replacement text does not affect which hits are found, so it goes to the state without a
    // search.
    connect(m_replace, &QLineEdit::textEdited, &state, &AppState::setReplaceText);
    connect(m_case, &QCheckBox::toggled, this, [this](bool on) {
        Settings::instance().setValue(caseKey, on);
        search();
    });
    connect(m_words, &QCheckBox::toggled, this, [this](bool on) {
        Settings::instance().setValue(wordsKey, on);
        search();
    });
    // What is shown depends on `isSearching` as well as on the hits, so the view is also refreshed
    // at the end of a search, even one that found nothing.
    connect(m_model, &FindResultsModel::changed, this, &FindReplaceView::refreshView);
    connect(m_model, &FindResultsModel::finished, this, &FindReplaceView::refreshView);
    // A rescan also brings texts changed by other programs.
    for (auto signal : {&LibraryStore::sheetsChanged, &LibraryStore::scanned})
        connect(&state.library(), signal, this, [this] {
            // The progress window lets events through during a replacement, so signals can arrive
            // in the middle of it; they are ignored, and the search at the end of `replace` covers
            // their changes.
            if (!m_replacing)
                m_research->start(researchDelayMs);
        });
    // Gives a query carried over from the last showing its hits at once.
    search();
}

FindReplaceView::~FindReplaceView() = default;

// Null while the list is shown, because the cast fails for any page that is not an
// `EmptyStateView`.
EmptyStateView* FindReplaceView::placeholder() const
{
    return qobject_cast<EmptyStateView*>(m_stack->currentWidget());
}

void FindReplaceView::queryEdited(const QString& text)
{
    // The state is written first because `search` reads the query from there and not from the
    // field. The report of the last replacement is cleared before the search as well, so the
    // footer can show the count for the new query.
    m_state.setFindQuery(text);
    m_lastReplaced.reset();
    search();
}

void FindReplaceView::search()
{
    // A delayed search still waiting would only repeat this one.
    m_research->cancel();
    const QList<LibrarySheet*> sheets = m_state.library().sheets();
    m_folds.keepOnly(sheets);
    // The options come from the check boxes, not from the settings. Without a pattern the targets
    // are not brought up to date, and the model is called with an empty set.
    const std::optional<QRegularExpression> pattern =
        LibraryFind::pattern(m_state.findQuery(), m_case->isChecked(), m_words->isChecked());
    // Only what changed since the last search is taken here; the choice of the group's sheets,
    // the sorting and the search run on the model's worker.
    m_model->search(pattern, pattern ? m_targets.update(sheets, m_folds) : LibraryFind::Targets(),
                    m_onlyGroup ? m_state.bookGroup() : std::nullopt);
    // Shows the new state without waiting for the first signal from the model.
    refreshView();
}

// A section stands for one sheet, so the number of sections serves as the number of sheets.
QString FindReplaceView::summary() const
{
    const qint64 total = m_model->totalHits();
    return TextTools::num(total) + QLatin1Char(' ') + TextTools::occurrences(total) + QLatin1Char(' ') +
           TextTools::inSheets(m_model->sections().size());
}

// The order of the cases matters. An empty query shows the introduction whatever the model holds,
// and no hits count as a result only when the search is over. A search still running with nothing
// found keeps the list page, so the message does not flash up between keystrokes.
void FindReplaceView::refreshView()
{
    const QString query = m_state.findQuery();
    const qint64 total = m_model->totalHits();
    if (query.isEmpty()) {
        m_stack->setCurrentWidget(m_blank);
    } else if (total == 0 && !m_model->isSearching()) {
        // A long query without spaces cannot wrap: its middle gives way.
        QLabel* title = m_noResults->titleLabel();
        const QString shown = title->fontMetrics().elidedText(query, Qt::ElideMiddle, 200);
        title->setText(tr("Žádné výsledky pro „%1“").arg(shown));
        m_stack->setCurrentWidget(m_noResults);
    } else {
        m_stack->setCurrentWidget(m_list);
    }
    // The report of a replacement takes the place of the count and stays through later searches,
    // until the query is edited.
    if (m_lastReplaced)
        m_footer->setText(
            QStringLiteral("✓ ") +
            tr("Nahrazeno %1. Původní znění je v historii verzí.").arg(TextTools::inSheets(*m_lastReplaced)));
    else
        m_footer->setText(total >= 1 ? summary() : QString());
    // The confirmation names the listed sheets, so it waits for the whole list.
    m_replaceAll->setEnabled(total > 0 && !m_model->isSearching());
}

void FindReplaceView::openRow(int row)
{
    // A row without a hit, such as a header, gives nothing here.
    const std::optional<TextRange> hit = m_model->hitAt(row);
    if (!hit)
        return;
    const FindResultsModel::Section& section = m_model->sections().at(m_model->sectionOf(row));
    // The pointer is empty when the sheet was deleted after the search that listed it.
    if (!section.sheet)
        return;
    // `section` refers to data inside the model, which may change while the sheet is opened, so
    // the id is copied first. The jump is requested last, when the sheet is open and this dialog
    // has closed.
    const QUuid id = section.sheetID;
    m_state.open(section.sheet);
    accept();
    emit jumpRequested(id, *hit);
}

void FindReplaceView::replaceInSection(int section)
{
    if (section < 0 || section >= m_model->sections().size())
        return;
    // One sheet is replaced without a confirmation. The new list holds its own pointer, so it
    // stays valid when the search at the end changes the sections.
    replace({m_model->sections().at(section).sheet});
}

void FindReplaceView::confirmReplaceAll()
{
    const qint64 total = m_model->totalHits();
    // While a confirmation exists, a further request does nothing, so two boxes cannot both start
    // a replacement.
    if (total == 0 || m_model->isSearching() || m_confirmation)
        return;
    // Taken now because the box is opened without blocking and the library can change before it is
    // answered. The replacement then covers exactly the sheets counted in the message: one deleted
    // meanwhile turns into an empty pointer, and one added meanwhile is left out.
    QList<QPointer<LibrarySheet>> listed;
    for (const FindResultsModel::Section& section : m_model->sections())
        listed.append(section.sheet);
    // The three values go into a single `arg` call, which fills all the places in one pass. With
    // chained calls, a search for the text %2 would itself be taken for a place and overwritten.
    const QString message =
        tr("„%1“ → „%2“ %3. Před změnou se každý list uloží do historie verzí, takže změnu půjde vrátit.")
            .arg(m_state.findQuery(), m_state.replaceText(), TextTools::inSheets(listed.size()));
    auto* box = new QMessageBox(QMessageBox::Question, tr("Nahradit vše?"), tr("Nahradit vše?"),
                                QMessageBox::NoButton, this);
    box->setInformativeText(message);
    QPushButton* confirm =
        box->addButton(tr("Nahradit %1 %2").arg(TextTools::num(total), TextTools::occurrences(total)),
                       QMessageBox::AcceptRole);
    // Rewriting every listed sheet takes a click: Return cancels.
    box->setDefaultButton(box->addButton(tr("Zrušit"), QMessageBox::RejectRole));
    // The replacement runs inside the box's own click, and its progress window lets events
    // through: a box that deleted itself on closing would be deleted there, under the click
    // still under way (and under whoever clicked it). It goes once the replacement is over.
    connect(box, &QMessageBox::finished, this, [this, box, confirm, listed] {
        // Escape and the cancel button also end in `finished`, with another button reported, and
        // then nothing is replaced.
        if (box->clickedButton() == confirm)
            replace(listed);
        box->deleteLater();
    });
    m_confirmation = box;
    box->open();
}

void FindReplaceView::replace(const QList<QPointer<LibrarySheet>>& sheets)
{
    // The pattern as the options stand now: a search text emptied meanwhile replaces nothing.
    const std::optional<QRegularExpression> pattern =
        LibraryFind::pattern(m_state.findQuery(), m_case->isChecked(), m_words->isChecked());
    if (!pattern)
        return;
    const QString replacement = LibraryFind::literalTemplate(m_state.replaceText());
    LibraryStore& library = m_state.library();
    // Every changed sheet is saved and renamed; the list is searched once, at the end, not
    // after each of them.
    m_replacing = true;
    std::unique_ptr<QProgressDialog> progress;
    // A single sheet gets no progress window, so `progress` stays empty and the callback below has
    // to allow for that.
    if (sheets.size() > 1) {
        progress =
            std::make_unique<QProgressDialog>(tr("Nahrazuji…"), QString(), 0, int(sheets.size()), this);
        // For a modal progress window `setValue` also processes events, which keeps it painted
        // during the work, while the window behind it takes no input.
        progress->setWindowModality(Qt::WindowModal);
        // The window appears only when the work is expected to take longer than 300 milliseconds,
        // and it has no cancel button, since the sheets are changed as one whole.
        progress->setMinimumDuration(300);
        progress->setCancelButton(nullptr);
    }
    // One replacement over all the sheets, so that one cut short is finished as a whole when
    // the library next opens.
    QList<LibrarySheet*> targets;
    // Sheets deleted since they were listed are left out: of 3 listed with 1 deleted, `targets`
    // holds 2.
    for (const QPointer<LibrarySheet>& sheet : sheets) {
        if (sheet)
            targets.append(sheet);
    }
    const int changed =
        library.replaceAll(*pattern, replacement, targets, [&progress](qsizetype done, qsizetype total) {
            if (!progress)
                return;
            // The window was created with the number of listed sheets; the total reported by the
            // library replaces it, so the bar is measured against the real amount of work.
            progress->setMaximum(int(total));
            progress->setValue(int(done));
        });
    // The progress window goes first, then the flag, so library signals start searches again only
    // when the work is over.
    progress.reset();
    m_replacing = false;
    // Set before the search, whose refresh then puts the number of changed sheets in the footer.
    m_lastReplaced = changed;
    search();
}
