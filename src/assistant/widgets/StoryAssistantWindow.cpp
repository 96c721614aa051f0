#include "assistant/widgets/StoryAssistantWindow.h"

#include "assistant/widgets/AssistantLabels.h"
#include "assistant/widgets/AssistantModelPicker.h"
#include "library/LibrarySheet.h"
#include "platform/Clock.h"
#include "platform/InterfaceLanguage.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/widgets/EmptyStateView.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

namespace {

using AssistantLabels::divider;
using AssistantLabels::plain;

// The room of a synopsis row's chapter title: the window's least width less its margins and the
// check box.
constexpr int synopsisTitleWidth = 480;

// The header's symbol of each kind of job.
QString taskSymbol(StoryTask::Kind kind)
{
    switch (kind) {
    case StoryTask::Kind::continuity:
        return QStringLiteral("point.3.connected.trianglepath.dotted");
    case StoryTask::Kind::synopses:
        return QStringLiteral("rectangle.grid.2x2");
    case StoryTask::Kind::card:
        break;
    }
    return QStringLiteral("person.text.rectangle");
}

QLabel* symbolLabel(const QString& symbol, int side, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    QPixmap image = SymbolIcon::icon(symbol).pixmap(side, side);
    if (!image.isNull()) {
        // The drawings are single-coloured: keep their form, take the colour.
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    label->setPixmap(image);
    return label;
}

QString findingsWord(qint64 count, const QString& language)
{
    return TextTools::plural(count, language, {"nález", "nálezy", "nálezů"}, {"nález", "nálezy", "nálezov"},
                             {"finding", "findings"});
}

} // namespace

StoryAssistantWindow::StoryAssistantWindow(const StoryTask& task, LibraryStore& library,
                                           StoryRun::Services services, QWidget* parent)
    : QWidget(parent)
{
    if (!services.close)
        services.close = [this] { close(); };
    std::function<void()> openSettings = services.openSettings;
    m_run = new StoryRun(task, library, std::move(services), this);
    setMinimumSize(600, 480);
    setWindowTitle(m_run->title());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(10);
    header->addWidget(symbolLabel(taskSymbol(task.kind), 24, palette().color(QPalette::Highlight), this));
    auto* titles = new QVBoxLayout();
    titles->setSpacing(1);
    auto* title = plain(m_run->title(), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    titles->addWidget(title);
    titles->addWidget(plain(m_run->subtitle(), this, true));
    header->addLayout(titles, 1);
    auto* claude = symbolLabel(QStringLiteral("sparkles"), 16, palette().color(QPalette::PlaceholderText), this);
    claude->setToolTip(QStringLiteral("Claude"));
    header->addWidget(claude);
    column->addLayout(header);
    column->addWidget(divider(this));

    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages, 1);
    m_noKey = new EmptyStateView(QStringLiteral("key"), tr("Chybí klíč k Claude API"),
                                 tr("Klíč vložíte v Nastavení → Asistent. Bez něj Vellora nic neodesílá."),
                                 tr("Otevřít Nastavení"), [openSettings = std::move(openSettings)] {
                                     if (openSettings)
                                         openSettings();
                                 });
    m_pages->addWidget(m_noKey);

    m_intro = new QWidget(m_pages);
    auto* intro = new QVBoxLayout(m_intro);
    intro->setContentsMargins(20, 20, 20, 20);
    intro->setSpacing(14);
    QString explanation;
    switch (task.kind) {
    case StoryTask::Kind::continuity:
        explanation = tr("Claude přečte celou skupinu i s kartotékou a najde rozpory: barvu očí, "
                         "která se změnila, středu po "
                         "pondělí, postavu, která ví něco, co vědět nemůže, různé psaní jmen. "
                         "Každý nález má citace obou míst – "
                         "kliknutím na ně skočíte do textu.");
        break;
    case StoryTask::Kind::synopses:
        explanation = tr("Claude ke každé kapitole napíše jednu až dvě věty pro nástěnku. Před uložením "
                         "je uvidíte a můžete je upravit nebo vynechat.");
        break;
    case StoryTask::Kind::card: {
        const LibrarySheet* sheet = m_run->cardSheet();
        explanation = tr("Claude projde všechna místa, kde se „%1“ v knize objevuje, a sestaví kartu: "
                         "shrnutí, vzhled, povahu, vztahy, fakta a možné rozpory. Kartu si před vložením "
                         "prohlédnete.")
                          .arg(sheet ? sheet->title() : QString());
        break;
    }
    }
    intro->addWidget(plain(explanation, m_intro));
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->addWidget(plain(tr("Odešle se"), m_intro, true), 0, 0);
    m_estimate = plain(QString(), m_intro);
    grid->addWidget(m_estimate, 0, 1);
    grid->addWidget(plain(tr("Model"), m_intro, true), 1, 0);
    grid->addWidget(new AssistantModelPicker(m_intro), 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    intro->addLayout(grid);
    m_tooLong = plain(QStringLiteral("⚠ ") +
                          tr("Text je na jeden dotaz moc dlouhý. Spusťte kontrolu pro menší skupinu "
                             "(podskupinu kapitol)."),
                      m_intro);
    m_tooLong->setStyleSheet(QStringLiteral("color: #d9822b;"));
    intro->addWidget(m_tooLong);
    intro->addWidget(
        plain(tr("Text se odešle do Claude API z vašeho klíče a účtuje se podle ceníku Anthropic. "
                 "Zamčené listy se neposílají."),
              m_intro, true));
    intro->addStretch(1);
    m_pages->addWidget(m_intro);

    m_progress = new QWidget(m_pages);
    auto* progress = new QVBoxLayout(m_progress);
    progress->setSpacing(14);
    progress->addStretch(1);
    auto* bar = new QProgressBar(m_progress);
    bar->setRange(0, 0);
    bar->setMaximumWidth(200);
    progress->addWidget(bar, 0, Qt::AlignHCenter);
    m_elapsed = plain(QString(), m_progress, true);
    m_elapsed->setAlignment(Qt::AlignHCenter);
    progress->addWidget(m_elapsed);
    auto* patience = plain(tr("U dlouhé knihy to může trvat i několik minut."), m_progress, true);
    patience->setAlignment(Qt::AlignHCenter);
    progress->addWidget(patience);
    progress->addStretch(1);
    m_pages->addWidget(m_progress);
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &StoryAssistantWindow::refresh);

    m_failure = new QWidget(m_pages);
    auto* failure = new QVBoxLayout(m_failure);
    failure->setSpacing(12);
    failure->addStretch(1);
    failure->addWidget(plain(tr("Nepodařilo se"), m_failure), 0, Qt::AlignHCenter);
    m_failureText = plain(QString(), m_failure, true);
    m_failureText->setAlignment(Qt::AlignHCenter);
    failure->addWidget(m_failureText);
    auto* retry = new QPushButton(tr("Zkusit znovu"), m_failure);
    connect(retry, &QPushButton::clicked, this, [this] { m_run->run(); });
    failure->addWidget(retry, 0, Qt::AlignHCenter);
    failure->addStretch(1);
    m_pages->addWidget(m_failure);

    auto* resultsScroll = new QScrollArea(m_pages);
    resultsScroll->setWidgetResizable(true);
    resultsScroll->setFrameShape(QFrame::NoFrame);
    m_results = new QWidget(resultsScroll);
    m_resultsLayout = new QVBoxLayout(m_results);
    m_resultsLayout->setContentsMargins(16, 16, 16, 16);
    resultsScroll->setWidget(m_results);
    m_pages->addWidget(resultsScroll);

    column->addWidget(divider(this));
    auto* footer = new QHBoxLayout();
    footer->setContentsMargins(12, 12, 12, 12);
    m_again = new QPushButton(tr("Spustit znovu"), this);
    m_again->setAutoDefault(false);
    footer->addWidget(m_again);
    footer->addStretch(1);
    m_cancel = new QPushButton(tr("Zrušit"), this);
    m_cancel->setAutoDefault(false);
    footer->addWidget(m_cancel);
    m_close = new QPushButton(tr("Zavřít"), this);
    m_close->setAutoDefault(false);
    footer->addWidget(m_close);
    m_main = new QPushButton(this);
    m_main->setDefault(true);
    footer->addWidget(m_main);
    column->addLayout(footer);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (!m_run->running())
            close();
    });
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(enter, &QShortcut::activated, this, [this] {
        if (m_main->isVisible() && m_main->isEnabled())
            m_main->click();
    });

    connect(m_again, &QPushButton::clicked, this, [this] { m_run->run(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_run->cancel(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_main, &QPushButton::clicked, this, [this] {
        if (!m_run->done())
            m_run->run();
        else if (m_run->task().kind == StoryTask::Kind::synopses)
            m_run->saveSynopses();
        else if (m_run->task().kind == StoryTask::Kind::card)
            m_run->insertCard();
    });
    connect(m_run, &StoryRun::changed, this, [this] {
        buildResults();
        refresh();
    });
    m_run->loadSaved();
    m_loaded = true;
    buildResults();
    refresh();
}

StoryAssistantWindow::~StoryAssistantWindow() = default;

void StoryAssistantWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

bool StoryAssistantWindow::hasKey() const
{
    return ClaudeClient::apiKey().has_value();
}

StoryAssistantWindow::Page StoryAssistantWindow::page() const
{
    if (!hasKey())
        return Page::noKey;
    if (m_run->running())
        return Page::progress;
    if (m_run->error())
        return Page::failure;
    if (!m_run->done() && !m_run->checkedAt())
        return Page::intro;
    return Page::results;
}

void StoryAssistantWindow::refresh()
{
    const Page current = page();
    m_pages->setCurrentIndex(int(current));
    const bool running = m_run->running();
    if (running && !m_clock->isActive())
        m_clock->start();
    else if (!running)
        m_clock->stop();
    const qint64 seconds = m_run->started().isValid() ? m_run->started().secsTo(Clock::now()) : 0;
    m_elapsed->setText(tr("Claude čte text… %1 s").arg(std::max<qint64>(0, seconds)));
    m_failureText->setText(m_run->error().value_or(QString()));

    const bool key = hasKey();
    const QString context = current == Page::intro || current == Page::noKey ? m_run->context() : QString();
    const bool tooLong = current == Page::intro || current == Page::noKey ? m_run->tooLong() : false;
    if (current == Page::intro) {
        const qint64 words = TextTools::wordCount(context);
        const qint64 tokens = m_run->tokenEstimate();
        m_estimate->setText(tr("%1 %2, asi %3 %4")
                                .arg(TextTools::num(words), TextTools::words(words), TextTools::num(tokens),
                                     TextTools::plural(tokens, {"token", "tokeny", "tokenů"},
                                                       {"token", "tokeny", "tokenov"}, {"token", "tokens"})));
        m_tooLong->setVisible(tooLong);
    }
    const bool noChapters = m_run->chapters().isEmpty();

    m_cancel->setVisible(running);
    m_close->setVisible(!running);
    m_again->setVisible(!running && (m_run->done() || m_run->checkedAt()) && key);
    m_main->setVisible(false);
    if (running)
        return;
    switch (m_run->task().kind) {
    case StoryTask::Kind::continuity:
        if (!m_run->done() && !m_run->checkedAt()) {
            m_main->setText(tr("Spustit kontrolu"));
            m_main->setVisible(true);
            m_main->setEnabled(key && !noChapters && !tooLong);
        }
        break;
    case StoryTask::Kind::synopses:
        m_main->setVisible(true);
        if (!m_run->done()) {
            m_main->setText(tr("Napsat synopse"));
            m_main->setEnabled(key && !noChapters && !tooLong);
        } else {
            qsizetype chosen = 0;
            for (const StoryRun::SynopsisRow& row : m_run->synopses())
                chosen += row.use ? 1 : 0;
            m_main->setText(tr("Uložit synopse (%1)").arg(chosen));
            m_main->setEnabled(chosen > 0);
        }
        break;
    case StoryTask::Kind::card:
        m_main->setVisible(true);
        if (!m_run->done()) {
            m_main->setText(tr("Sestavit kartu"));
            m_main->setEnabled(key && context.size() >= 40);
        } else {
            m_main->setText(tr("Vložit na konec karty"));
            m_main->setEnabled(!m_run->card().isEmpty());
        }
        break;
    }
}

void StoryAssistantWindow::buildResults()
{
    while (QLayoutItem* item = m_resultsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* results = nullptr;
    switch (m_run->task().kind) {
    case StoryTask::Kind::continuity:
        results = continuityResults();
        break;
    case StoryTask::Kind::synopses:
        results = synopsisResults();
        break;
    case StoryTask::Kind::card:
        results = cardResult();
        break;
    }
    m_resultsLayout->addWidget(results);
    m_resultsLayout->addStretch(1);
}

QWidget* StoryAssistantWindow::continuityResults()
{
    const QList<StoryCheck::Issue>& issues = m_run->issues();
    if (issues.isEmpty())
        return new EmptyStateView(QStringLiteral("emblem-default"), tr("Žádné rozpory"),
                                  tr("Claude nenašel nic, co by si v knize odporovalo."));
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (const std::optional<QDateTime> checked = m_run->checkedAt()) {
        column->addWidget(plain(tr("Kontrola %1 · %2 %3")
                                    .arg(TextTools::relativeDate(*checked))
                                    .arg(issues.size())
                                    .arg(findingsWord(issues.size(), InterfaceLanguage::uiLanguage())),
                                box, true));
    }
    // Sections by label in plain code-point order of the composed text.
    std::map<QString, QList<StoryCheck::Issue>> groups;
    for (const StoryCheck::Issue& issue : issues)
        groups[issue.categoryLabel().normalized(QString::NormalizationForm_C)].append(issue);
    for (const auto& [label, members] : groups) {
        auto* heading = plain(label, box);
        QFont bold = heading->font();
        bold.setWeight(QFont::DemiBold);
        heading->setFont(bold);
        column->addWidget(heading);
        for (const StoryCheck::Issue& issue : members) {
            auto* row = new QWidget(box);
            row->setObjectName(QStringLiteral("issueRow"));
            auto* rowLayout = new QVBoxLayout(row);
            rowLayout->setContentsMargins(0, 4, 0, 4);
            rowLayout->setSpacing(5);
            rowLayout->addWidget(plain(issue.problem, row));
            const auto quoteButton = [this, row](const QString& chapter, const QString& quote) {
                auto* button = new QPushButton(row);
                button->setFlat(true);
                button->setToolTip(tr("Skočit na místo v textu"));
                button->setStyleSheet(QStringLiteral("text-align: left;"));
                // Plain text: the model's words are never read as markup.
                button->setText((chapter.isEmpty() ? QString() : chapter + QStringLiteral(": ")) +
                                QStringLiteral("„") + quote + QStringLiteral("“"));
                connect(button, &QPushButton::clicked, this,
                        [this, chapter, quote] { m_run->open(chapter, quote); });
                return button;
            };
            rowLayout->addWidget(quoteButton(issue.chapter, issue.quote));
            if (!issue.otherQuote.isEmpty())
                rowLayout->addWidget(quoteButton(issue.otherChapter, issue.otherQuote));
            if (!issue.suggestion.isEmpty())
                rowLayout->addWidget(plain(tr("Návrh: ") + issue.suggestion, row, true));
            auto* actions = new QHBoxLayout();
            actions->setSpacing(12);
            auto* comment = new QPushButton(tr("Vložit jako komentář"), row);
            auto* hide = new QPushButton(tr("Skrýt"), row);
            comment->setFlat(true);
            hide->setFlat(true);
            actions->addWidget(comment);
            actions->addWidget(hide);
            actions->addStretch(1);
            rowLayout->addLayout(actions);
            // Queued: the row goes away with the finding.
            connect(
                comment, &QPushButton::clicked, this, [this, issue] { m_run->comment(issue); },
                Qt::QueuedConnection);
            connect(
                hide, &QPushButton::clicked, this, [this, issue] { m_run->hide(issue); },
                Qt::QueuedConnection);
            column->addWidget(row);
        }
    }
    return box;
}

QWidget* StoryAssistantWindow::synopsisResults()
{
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QList<StoryRun::SynopsisRow>& rows = m_run->synopses();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const StoryRun::SynopsisRow& row = rows.at(i);
        // A long chapter title ends in "…" within the window's narrowest width; the whole title
        // is the tooltip.
        auto* use = new QCheckBox(box);
        use->setText(use->fontMetrics().elidedText(row.title, Qt::ElideRight, synopsisTitleWidth));
        if (use->text() != row.title)
            use->setToolTip(row.title);
        use->setChecked(row.use);
        auto* text = new QLineEdit(row.proposal, box);
        text->setPlaceholderText(tr("Synopse"));
        column->addWidget(use);
        column->addWidget(text);
        if (!row.old.isEmpty() && row.old != row.proposal)
            column->addWidget(plain(tr("Dosavadní: ") + row.old, box, true));
        connect(use, &QCheckBox::toggled, this, [this, i](bool on) {
            m_run->synopses()[i].use = on;
            refresh();
        });
        connect(text, &QLineEdit::textEdited, this,
                [this, i](const QString& value) { m_run->synopses()[i].proposal = value; });
    }
    return box;
}

QWidget* StoryAssistantWindow::cardResult()
{
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(plain(tr("Náhled (můžete upravit):"), box, true));
    auto* editor = new QPlainTextEdit(box);
    editor->setTabChangesFocus(true);
    editor->setPlainText(m_run->card());
    editor->setMinimumHeight(240);
    connect(editor, &QPlainTextEdit::textChanged, this, [this, editor] {
        m_run->setCard(editor->toPlainText());
        refresh();
    });
    column->addWidget(editor);
    return box;
}
