/*
 * Shows the difference between a sheet's text and its revision baseline, and accepts or rejects
 * changes. A new sheet or baseline enters through baselineChanged() and a text change through
 * textChanged(); both lead to runDiff(), which compares copies on a worker thread and returns to
 * the main thread to store the hunks and call refresh(). m_generation marks the newest input, so
 * late results are dropped. accept() moves the baseline towards the text, reject() moves the text
 * towards the baseline, and both go through currentHunk(), which refuses a list that no longer
 * matches.
 */
#include "inspector/widgets/RevisionSection.h"

#include "editor/EditorBus.h"
#include "inspector/InspectorLogic.h"
#include "inspector/widgets/SectionParts.h"
#include "library/LibraryStore.h"
#include "platform/widgets/SymbolIcon.h"
#include "text/TextTools.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

constexpr int debounceMs = 450;
// Limits the rows built, not the changes computed: m_hunks and the word counts still cover them
// all.
constexpr int listedChanges = 60;

// Clicking the text of a change shows it in the editor.
class ClickFilter : public QObject {
public:
    ClickFilter(std::function<void()> action, QObject* parent) : QObject(parent), m_action(std::move(action))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_action();
        // The event is only watched, so the label still handles it as usual.
        return false;
    }

private:
    std::function<void()> m_action;
};

// Builds the rich text of one row: a replacement of "Jana" by "Jany" gives a struck red "Jana", an
// arrow and a green "Jany"; a pure insertion or deletion gives just its own half. The texts are
// escaped, so markup in the sheet appears as characters and is not interpreted.
QString changeHtml(const TextDiff::Hunk& hunk)
{
    QString html;
    if (!hunk.oldText.isEmpty()) {
        html += QStringLiteral("<s style=\"color:#d70015\">%1</s>")
                    .arg(InspectorLogic::shownChange(hunk.oldText).toHtmlEscaped());
    }
    if (!hunk.oldText.isEmpty() && !hunk.newText.isEmpty())
        html += QStringLiteral(" → ");
    if (!hunk.newText.isEmpty()) {
        html += QStringLiteral("<span style=\"color:#248a3d\">%1</span>")
                    .arg(InspectorLogic::shownChange(hunk.newText).toHtmlEscaped());
    }
    return html;
}

} // namespace

RevisionSection::RevisionSection(LibraryStore& library, QWidget* parent) : QWidget(parent), m_library(library)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(debounceMs);
    connect(m_debounce, &QTimer::timeout, this, &RevisionSection::runDiff);
    connect(&library, &LibraryStore::revisionRevisionChanged, this, &RevisionSection::baselineChanged);
    // A replaceable function, so that a caller can answer without a dialog; rejectAll() goes ahead
    // only when it returns true.
    confirmRejectAll = [](QWidget* parent) {
        QMessageBox box(
            QMessageBox::Warning, tr("Vrátit všechny změny?"),
            tr("Text se vrátí do stavu před zahájením revizí. Současné znění se uloží do historie "
               "verzí."),
            QMessageBox::Cancel, parent);
        QPushButton* restore = box.addButton(tr("Vrátit původní text"), QMessageBox::DestructiveRole);
        // Return keeps the text: only a deliberate click discards the revisions.
        box.setDefaultButton(QMessageBox::Cancel);
        box.exec();
        return box.clickedButton() == restore;
    };
}

RevisionSection::~RevisionSection() = default;

void RevisionSection::setSheet(LibrarySheet* sheet)
{
    // Returns early for the same sheet; otherwise the old sheet's signals are already disconnected
    // from this section when the new one is connected.
    if (!SectionParts::switchSheet(this, m_sheet, sheet))
        return;
    if (sheet)
        connect(sheet, &LibrarySheet::contentChanged, this, &RevisionSection::textChanged);
    baselineChanged();
}

// The view is rebuilt first, so switching between the start view and the running revision does not
// wait for a diff. If a baseline remains, the former hunks stay listed until the new result
// arrives, and currentHunk() refuses to act on them meanwhile.
void RevisionSection::baselineChanged()
{
    m_baseline = m_sheet ? m_library.revisionBaseline(m_sheet) : std::nullopt;
    if (!m_baseline)
        m_hunks.clear();
    refresh();
    textChanged();
}

void RevisionSection::textChanged()
{
    // Raised even without a baseline, so a diff still running for the earlier state cannot fill
    // the list after the revision has ended.
    ++m_generation;
    m_debounce->stop();
    if (!m_baseline)
        return;
    // With nothing listed the first change should appear at once; otherwise each further keystroke
    // restarts the wait.
    if (m_hunks.isEmpty())
        runDiff();
    else
        m_debounce->start();
}

void RevisionSection::runDiff()
{
    if (!m_sheet || !m_baseline)
        return;
    const QString baseline = *m_baseline;
    const QString text = m_sheet->content();
    // Remembered at the start and compared at the end: if a diff starts at generation 7 and the
    // text changes meanwhile, the counter is 8 and the result is discarded.
    const quint64 generation = m_generation;
    ++m_running;
    auto* watcher = new QFutureWatcher<QList<TextDiff::Hunk>>(this);
    // Connected before setFuture(), so that even a very quick diff cannot finish unnoticed. The
    // section is the context object, so nothing runs after its destruction.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, baseline, text] {
        // Counted down before the generation check; a dropped result would otherwise leave
        // diffRunning() true for good.
        --m_running;
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        m_hunks = watcher->result();
        // Kept with the hunks because their ranges are valid only for exactly these two texts.
        m_hunksBaseline = baseline;
        m_hunksText = text;
        refresh();
    });
    QThreadPool* pool = QThreadPool::globalInstance();
    // The worker gets its own copies of the strings and never touches the sheet or this widget.
    watcher->setFuture(
        QtConcurrent::run(pool, [old = baseline, now = text] { return TextDiff::hunks(old, now); }));
}

// A running diff or a waiting timer already means that the list may be outdated; comparing both
// texts also catches a change that has not been signalled.
bool RevisionSection::listIsCurrent(const QString& baseline) const
{
    return m_sheet && !diffRunning() && !m_debounce->isActive() && baseline == m_hunksBaseline &&
           m_sheet->content() == m_hunksText;
}

// The gate for accept() and reject(). An index outside the list gives nothing; an outdated list
// gives nothing either, but starts a diff immediately instead of waiting for the timer, so the
// user can repeat the click on fresh rows.
std::optional<TextDiff::Hunk> RevisionSection::currentHunk(int index)
{
    if (!m_sheet || !m_baseline || index < 0 || index >= m_hunks.size())
        return std::nullopt;
    if (!listIsCurrent(*m_baseline)) {
        ++m_generation;
        m_debounce->stop();
        runDiff();
        return std::nullopt;
    }
    return m_hunks.at(index);
}

void RevisionSection::accept(int index)
{
    const std::optional<TextDiff::Hunk> hunk = currentHunk(index);
    if (!hunk)
        return;
    QString next = *m_baseline;
    // oldRange counts in the baseline: with the baseline "a b" and a hunk replacing "b" at
    // position 2 by "c", the baseline becomes "a c" and the change no longer differs from the
    // text.
    next.replace(hunk->oldRange.location, hunk->oldRange.length, hunk->newText);
    m_library.setRevisionBaseline(m_sheet, next);
}

void RevisionSection::reject(int index)
{
    const std::optional<TextDiff::Hunk> hunk = currentHunk(index);
    if (!hunk)
        return;
    // The present text is saved as a version before the old wording goes back in. The replacement
    // uses newRange, which counts in the sheet's text, not in the baseline.
    m_library.snapshot(m_sheet, m_sheet->content());
    EditorBus::postReplaceRange(hunk->oldText, hunk->newRange, m_sheet->id(), false);
}

void RevisionSection::acceptAll()
{
    // Accepting everything needs no edit: the text already holds the changes, so ending the
    // revision is enough.
    if (m_sheet)
        m_library.endRevision(m_sheet);
}

void RevisionSection::rejectAll()
{
    // A copy, because m_baseline may be read anew or reset while the steps below run.
    const std::optional<QString> baseline = m_sheet ? m_baseline : std::nullopt;
    if (!baseline)
        return;
    if (confirmRejectAll && !confirmRejectAll(this))
        return;
    // Posting the text runs unknown handlers, so the sheet is held by a guarded pointer and tested
    // again afterwards, and the store by a local reference.
    QPointer<LibrarySheet> sheet = m_sheet;
    LibraryStore& library = m_library;
    library.snapshot(sheet, sheet->content());
    EditorBus::postReplaceText(*baseline, sheet->id());
    if (!sheet)
        return;
    // No editor took the text (none open, or not editable): the store restores it, so that
    // revision mode never ends with the changes still in the text.
    if (sheet->content() != *baseline) {
        sheet->setContent(*baseline);
        library.contentChanged(sheet);
    }
    library.endRevision(sheet);
}

void RevisionSection::refresh()
{
    SectionParts::clear(m_layout);
    m_start = nullptr;
    m_summary = m_empty = m_more = nullptr;
    m_rows.clear();
    m_acceptAll = m_rejectAll = nullptr;
    if (!m_sheet)
        return;
    if (!m_baseline) {
        m_start = new QPushButton(SymbolIcon::icon(QStringLiteral("pencil"), QStringLiteral("document-edit")),
                                  tr("Zahájit revize"), this);
        connect(m_start, &QPushButton::clicked, this, [this] {
            if (m_sheet)
                m_library.startRevision(m_sheet);
        });
        m_layout->addWidget(m_start, 0, Qt::AlignLeft);
        m_layout->addWidget(
            SectionParts::caption(tr("Změny se pak barevně vyznačí a jde je jednotlivě přijmout "
                                     "nebo vrátit. Export „Word pro redakci“ je převede na "
                                     "sledované změny Wordu."),
                                  this));
        return;
    }
    auto* summary = new QHBoxLayout;
    auto* running = new QLabel(tr("Revize běží"), this);
    QPalette orange = running->palette();
    orange.setColor(QPalette::WindowText, QColor(255, 149, 0));
    running->setPalette(orange);
    summary->addWidget(running);
    summary->addStretch(1);
    // Counted over all hunks, including those beyond the listed rows.
    const TextDiff::WordStats stats = TextDiff::wordStats(m_hunks);
    m_summary = SectionParts::caption(tr("+%1 / −%2 sl.").arg(stats.added).arg(stats.removed), this);
    m_summary->setWordWrap(false);
    summary->addWidget(m_summary);
    m_layout->addLayout(summary);
    if (m_hunks.isEmpty()) {
        m_empty = SectionParts::caption(tr("Zatím žádné změny. Upravujte text – vložené se podbarví zeleně, "
                                           "smazané místo označí červená značka."),
                                        this);
        m_layout->addWidget(m_empty);
    }
    const QUuid id = m_sheet->id();
    // With 75 changes this builds 60 rows and the label below reports the other 15.
    for (int i = 0; i < std::min<int>(m_hunks.size(), listedChanges); ++i) {
        const TextDiff::Hunk& hunk = m_hunks.at(i);
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        auto* change = new QLabel(changeHtml(hunk), this);
        change->setTextFormat(Qt::RichText);
        change->setWordWrap(true);
        change->setCursor(Qt::PointingHandCursor);
        // Range and id are copied into the filter, which belongs to the label and goes away with
        // it.
        const TextRange range = hunk.newRange;
        change->installEventFilter(
            new ClickFilter([range, id] { EditorBus::postJump(range.location, range.length, id); }, change));
        row->addWidget(change, 1, Qt::AlignTop);
        auto* accept = SectionParts::plainButton(QStringLiteral("✓"), this);
        accept->setToolTip(tr("Přijmout změnu"));
        // The index stays matched to m_hunks because each replacement of that list is followed by
        // refresh(), which builds new rows.
        connect(accept, &QPushButton::clicked, this, [this, i] { this->accept(i); });
        auto* reject = SectionParts::plainButton(QStringLiteral("✕"), this);
        reject->setToolTip(tr("Vrátit původní znění"));
        connect(reject, &QPushButton::clicked, this, [this, i] { this->reject(i); });
        row->addWidget(accept, 0, Qt::AlignTop);
        row->addWidget(reject, 0, Qt::AlignTop);
        m_layout->addLayout(row);
        m_rows << Row{change, accept, reject};
    }
    if (m_hunks.size() > listedChanges) {
        const qsizetype more = m_hunks.size() - listedChanges;
        m_more = SectionParts::caption(
            tr("a %1").arg(QString::number(more) + u' ' +
                           TextTools::plural(more, {"další změna", "další změny", "dalších změn"},
                                             {"ďalšia zmena", "ďalšie zmeny", "ďalších zmien"},
                                             {"more change", "more changes"})),
            this);
        m_layout->addWidget(m_more);
    }
    auto* buttons = new QHBoxLayout;
    m_acceptAll = new QPushButton(tr("Přijmout vše"), this);
    m_acceptAll->setToolTip(tr("Ukončit revize a ponechat text, jak je"));
    connect(m_acceptAll, &QPushButton::clicked, this, &RevisionSection::acceptAll);
    m_rejectAll = new QPushButton(tr("Odmítnout vše…"), this);
    connect(m_rejectAll, &QPushButton::clicked, this, &RevisionSection::rejectAll);
    buttons->addWidget(m_acceptAll);
    buttons->addWidget(m_rejectAll);
    buttons->addStretch(1);
    m_layout->addLayout(buttons);
}
