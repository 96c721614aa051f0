#include "assistant/widgets/AssistantPanel.h"

#include "assistant/widgets/AssistantLabels.h"
#include "assistant/widgets/AssistantModelPicker.h"
#include "assistant/widgets/AssistantSettings.h"
#include "assistant/widgets/RequestField.h"
#include "assistant/widgets/SuggestionRow.h"
#include "editor/widgets/VelloraTextView.h"
#include "inspector/widgets/ElidedButton.h"
#include "platform/InterfaceLanguage.h"
#include "platform/widgets/SymbolIcon.h"
#include "text/TextTools.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The header follows edits of the sheet a moment later, not on every keystroke.
constexpr int targetRefreshMs = 250;
constexpr int taskCellMinWidth = 150;
// A streaming answer is drawn again at most this often, however many pieces arrive.
constexpr int outputRefreshMs = 50;
// A longer answer shows its beginning only (the actions still take it whole).
constexpr qsizetype shownAnswerLimit = 100'000;
// The answer's box grows with its text up to this many lines, then scrolls.
constexpr int outputMaxLines = 16;

QLabel* textLabel(const QString& text, QWidget* parent, bool secondary = true)
{
    return AssistantLabels::plain(text, parent, secondary);
}

QLabel* smallCaps(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QString taskIcon(AssistantTask task)
{
    switch (task) {
    case AssistantTask::proofread:
        return QStringLiteral("text.badge.checkmark");
    case AssistantTask::summary:
        return QStringLiteral("text.line.first.and.arrowtriangle.forward");
    case AssistantTask::titles:
        return QStringLiteral("textformat");
    case AssistantTask::grammar:
        return QStringLiteral("checkmark.seal");
    case AssistantTask::simplify:
        return QStringLiteral("wand.and.stars");
    case AssistantTask::shorten:
        return QStringLiteral("arrow.down.right.and.arrow.up.left");
    case AssistantTask::custom:
        break;
    }
    return QStringLiteral("paperplane");
}

std::optional<AssistantPlace::EditorSelection> lastActiveEditor()
{
    const VelloraTextView* view = VelloraTextView::lastActive();
    if (!view)
        return std::nullopt;
    const QTextCursor cursor = view->textCursor();
    return AssistantPlace::EditorSelection{
        view->text(),
        {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()},
        view->isVisible()};
}

} // namespace

AssistantPanel::AssistantPanel(AssistantSession::Services services, QWidget* parent) : QScrollArea(parent)
{
    if (!services.editorSelection)
        services.editorSelection = lastActiveEditor;
    m_session = new AssistantSession(std::move(services), this);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The inspector column is narrow: the content wraps to its width instead of scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    // Above both forms: a key the keychain refused is saved from the set-up, which then
    // gives way to the assistant.
    m_keyWarning = textLabel(QString(), content, false);
    m_keyWarning->setStyleSheet(QStringLiteral("color: #c0392b;"));
    m_keyWarning->hide();
    layout->addWidget(m_keyWarning);
    m_setup = buildSetup();
    m_setup->setParent(content);
    m_assistant = buildAssistant();
    m_assistant->setParent(content);
    layout->addWidget(m_setup);
    layout->addWidget(m_assistant);
    layout->addStretch(1);
    setWidget(content);

    m_targetTimer = new QTimer(this);
    m_targetTimer->setSingleShot(true);
    m_targetTimer->setInterval(targetRefreshMs);
    connect(m_targetTimer, &QTimer::timeout, this, &AssistantPanel::refreshTarget);
    m_outputTimer = new QTimer(this);
    m_outputTimer->setSingleShot(true);
    m_outputTimer->setInterval(outputRefreshMs);
    connect(m_outputTimer, &QTimer::timeout, this, &AssistantPanel::refreshOutput);
    connect(m_session, &AssistantSession::changed, this, &AssistantPanel::refresh);
    connect(m_session, &AssistantSession::outputGrew, this, [this] {
        if (!m_outputTimer->isActive())
            m_outputTimer->start();
    });
    refresh();
}

void AssistantPanel::setSheet(LibrarySheet* sheet)
{
    if (sheet == m_session->sheet())
        return;
    disconnect(m_contentConnection);
    m_session->setSheet(sheet);
    if (sheet)
        m_contentConnection =
            connect(sheet, &LibrarySheet::contentChanged, m_targetTimer, qOverload<>(&QTimer::start));
    refresh();
}

QWidget* AssistantPanel::buildSetup()
{
    auto* setup = new QWidget();
    auto* column = new QVBoxLayout(setup);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* title = new QLabel(tr("Asistent Claude"), setup);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    title->setFont(headline);
    column->addWidget(title);
    column->addWidget(textLabel(
        tr("Volitelný pomocník, který umí shrnout text, navrhnout názvy, opravit gramatiku, zjednodušit nebo "
           "zkrátit pasáž. Používá váš vlastní klíč k Claude API – platíte přímo společnosti Anthropic podle "
           "spotřeby."),
        setup));
    column->addWidget(textLabel(
        tr("Text, na který asistenta použijete, se odešle na servery Anthropic. Bez klíče Vellora nic "
           "neodesílá."),
        setup));
    m_keyField = new QLineEdit(setup);
    m_keyField->setEchoMode(QLineEdit::Password);
    m_keyField->setPlaceholderText(tr("Klíč API") + QStringLiteral(" (sk-ant-…)"));
    column->addWidget(m_keyField);
    // The link under the button, not beside it: side by side the two are wider than the
    // inspector's column.
    auto* row = new QVBoxLayout();
    row->setSpacing(6);
    m_saveKey = new QPushButton(tr("Uložit do úložiště hesel"), setup);
    row->addWidget(m_saveKey, 0, Qt::AlignLeft);
    auto* link = new QLabel(setup);
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"https://console.anthropic.com/settings/keys\">%1</a>")
                      .arg(tr("Získat klíč").toHtmlEscaped()));
    link->setOpenExternalLinks(true);
    row->addWidget(link, 0, Qt::AlignLeft);
    column->addLayout(row);

    connect(m_keyField, &QLineEdit::returnPressed, this, &AssistantPanel::saveKey);
    connect(m_saveKey, &QPushButton::clicked, this, &AssistantPanel::saveKey);
    connect(m_keyField, &QLineEdit::textChanged, this, &AssistantPanel::refresh);
    return setup;
}

QWidget* AssistantPanel::buildAssistant()
{
    auto* assistant = new QWidget();
    auto* column = new QVBoxLayout(assistant);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* header = new QVBoxLayout();
    header->setSpacing(4);
    m_targetKind = smallCaps(assistant);
    m_targetText = textLabel(QString(), assistant);
    header->addWidget(m_targetKind);
    header->addWidget(m_targetText);
    column->addLayout(header);

    m_taskGrid = new QGridLayout();
    m_taskGrid->setVerticalSpacing(8);
    for (AssistantTask task : allAssistantTasks) {
        if (task == AssistantTask::custom)
            continue;
        // A task's name longer than the column ends in "…" (its tooltip is whole).
        auto* button = new ElidedButton(label(task), assistant);
        button->setIcon(SymbolIcon::icon(taskIcon(task)));
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        connect(button, &QPushButton::clicked, this, [this, task] { m_session->run(task); });
        m_taskButtons.insert(task, button);
    }
    column->addLayout(m_taskGrid);
    layoutTasks();

    auto* custom = new QVBoxLayout();
    custom->setSpacing(6);
    m_custom = new RequestField(assistant);
    m_custom->setPlaceholderText(tr("Vlastní pokyn, např. „přepiš to v minulém čase“"));
    custom->addWidget(m_custom);
    m_customButton =
        new QPushButton(SymbolIcon::icon(taskIcon(AssistantTask::custom)), tr("Provést"), assistant);
    auto* customRow = new QHBoxLayout();
    customRow->addWidget(m_customButton);
    customRow->addStretch(1);
    custom->addLayout(customRow);
    column->addLayout(custom);
    // Return runs the request even while a job runs: the new job replaces it.
    connect(m_custom, &RequestField::returnPressed, this,
            [this] { m_session->run(AssistantTask::custom, m_custom->text()); });
    connect(m_customButton, &QPushButton::clicked, this,
            [this] { m_session->run(AssistantTask::custom, m_custom->text()); });
    connect(m_custom, &RequestField::textChanged, this, &AssistantPanel::refresh);

    m_result = buildResult(assistant);
    column->addWidget(m_result);
    column->addWidget(AssistantLabels::divider(assistant));

    auto* modelRow = new QHBoxLayout();
    m_picker = new AssistantModelPicker(assistant);
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_picker->setMinimumContentsLength(12);
    m_picker->setAccessibleName(tr("Model"));
    // The whole row: a model's name is cut only where the column is narrower than it.
    modelRow->addWidget(m_picker, 1);
    column->addLayout(modelRow);
    auto* note = textLabel(
        tr("Označený text (nebo celý list) se odesílá na servery Anthropic. Klíč změníte v Nastavení."),
        assistant);
    QFont caption = note->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    note->setFont(caption);
    column->addWidget(note);
    m_settingsButton = new QPushButton(tr("Nastavení asistenta…"), assistant);
    m_settingsButton->setFlat(true);
    connect(m_settingsButton, &QPushButton::clicked, this, &AssistantPanel::openSettings);
    auto* settingsRow = new QHBoxLayout();
    settingsRow->addWidget(m_settingsButton);
    settingsRow->addStretch(1);
    column->addLayout(settingsRow);
    return assistant;
}

QWidget* AssistantPanel::buildResult(QWidget* parent)
{
    auto* result = new QWidget(parent);
    auto* column = new QVBoxLayout(result);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(AssistantLabels::divider(result));

    auto* header = new QHBoxLayout();
    m_resultTitle = smallCaps(result);
    // The title gives way to the stop button, which must stay in reach.
    m_resultTitle->setWordWrap(true);
    header->addWidget(m_resultTitle, 1);
    m_progress = new QProgressBar(result);
    m_progress->setRange(0, 0);
    m_progress->setMaximumWidth(60);
    m_progress->setMaximumHeight(10);
    m_progress->setTextVisible(false);
    header->addWidget(m_progress);
    m_stop = new QPushButton(tr("Zastavit"), result);
    header->addWidget(m_stop);
    column->addLayout(header);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_session->stop(); });

    m_error = textLabel(QString(), result, false);
    m_error->setStyleSheet(QStringLiteral("color: #c0392b;"));
    column->addWidget(m_error);
    m_status = textLabel(QString(), result);
    column->addWidget(m_status);

    // The count above its two buttons: side by side the three are wider than the column in
    // some languages.
    m_listHeaderRow = new QWidget(result);
    auto* listHeader = new QVBoxLayout(m_listHeaderRow);
    listHeader->setContentsMargins(0, 0, 0, 0);
    listHeader->setSpacing(6);
    m_listHeader = textLabel(QString(), m_listHeaderRow);
    listHeader->addWidget(m_listHeader);
    auto* listButtons = new QHBoxLayout;
    m_acceptAll = new QPushButton(tr("Přijmout vše"), m_listHeaderRow);
    m_closeList = new QPushButton(tr("Zavřít"), m_listHeaderRow);
    listButtons->addWidget(m_acceptAll);
    listButtons->addWidget(m_closeList);
    listButtons->addStretch(1);
    listHeader->addLayout(listButtons);
    column->addWidget(m_listHeaderRow);
    connect(m_acceptAll, &QPushButton::clicked, this, [this] { m_session->acceptAll(); });
    connect(m_closeList, &QPushButton::clicked, this, [this] { m_session->closeSuggestions(); });
    m_rowsBox = new QWidget(result);
    auto* rows = new QVBoxLayout(m_rowsBox);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    column->addWidget(m_rowsBox);

    // A text view rather than a label: what arrives is appended, and only the lines in sight are
    // laid out, however long the answer grows.
    m_output = new QPlainTextEdit(result);
    m_output->setTabChangesFocus(true);
    m_output->setReadOnly(true);
    m_output->setUndoRedoEnabled(false);
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_output->setFrameShape(QFrame::NoFrame);
    m_output->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_output->setObjectName(QStringLiteral("assistantOutput"));
    connect(m_output->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &AssistantPanel::fitOutputHeight);
    // A word longer than the column (a long address) must not widen the panel: the answer takes
    // the column's width, whatever its longest word.
    m_output->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_output->setMinimumWidth(1);
    m_output->setStyleSheet(QStringLiteral(
        "#assistantOutput { background: rgba(128, 128, 128, 0.15); border-radius: 8px; padding: 10px; }"));
    column->addWidget(m_output);

    m_actions = new QWidget(result);
    // Two to a row: three buttons side by side are wider than the inspector's column.
    auto* actions = new QGridLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setHorizontalSpacing(8);
    actions->setVerticalSpacing(6);
    m_replace = new QPushButton(m_actions);
    m_insert = new QPushButton(tr("Vložit za"), m_actions);
    m_copy = new QPushButton(tr("Kopírovat"), m_actions);
    actions->addWidget(m_replace, 0, 0);
    actions->addWidget(m_insert, 0, 1);
    actions->addWidget(m_copy, 1, 0);
    actions->setColumnStretch(2, 1);
    column->addWidget(m_actions);
    connect(m_replace, &QPushButton::clicked, this, [this] { m_session->replaceSource(); });
    connect(m_insert, &QPushButton::clicked, this, [this] { m_session->insertAfter(); });
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_session->output()); });
    return result;
}

void AssistantPanel::saveKey()
{
    if (m_keyField->text().trimmed().isEmpty())
        return;
    const QString warning = AssistantSession::saveKey(m_keyField->text());
    m_keyWarning->setText(warning);
    m_keyField->clear();
    refresh();
}

void AssistantPanel::openSettings()
{
    // Where the settings window will hold this pane, a small window of its own stands in.
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Asistent Claude"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new AssistantSettings(&dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

void AssistantPanel::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (!event->spontaneous())
        m_session->refreshKey();
}

void AssistantPanel::hideEvent(QHideEvent* event)
{
    QScrollArea::hideEvent(event);
    // A minimised window is no leaving; another tab or a hidden inspector is.
    if (!event->spontaneous())
        m_session->leave();
}

void AssistantPanel::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutTasks();
}

void AssistantPanel::layoutTasks()
{
    const int width = viewport() ? viewport()->width() - 32 : 0;
    const int columns = std::max(1, width / taskCellMinWidth);
    if (columns == m_taskColumns)
        return;
    m_taskColumns = columns;
    int index = 0;
    for (AssistantTask task : allAssistantTasks) {
        if (QPushButton* button = m_taskButtons.value(task)) {
            m_taskGrid->removeWidget(button);
            m_taskGrid->addWidget(button, index / columns, index % columns);
            ++index;
        }
    }
}

void AssistantPanel::refresh()
{
    const AssistantSession& session = *m_session;
    m_setup->setVisible(!session.hasKey());
    m_assistant->setVisible(session.hasKey());
    m_keyWarning->setVisible(!m_keyWarning->text().isEmpty());
    m_saveKey->setEnabled(!m_keyField->text().trimmed().isEmpty());
    refreshTarget();

    const bool proofreading = session.lastTask() == AssistantTask::proofread;
    const bool showsResult = session.running() || !session.output().isEmpty() || session.error() ||
                             !session.suggestions().isEmpty() || session.proofreadDone();
    m_result->setVisible(showsResult);
    m_resultTitle->setText((session.lastTask() ? label(*session.lastTask()) : tr("Odpověď")).toUpper());
    m_progress->setVisible(session.running());
    m_stop->setVisible(session.running());
    m_error->setVisible(session.error().has_value());
    m_error->setText(QStringLiteral("⚠ ") + session.error().value_or(QString()));

    // The proofreading list, or the answer.
    QString status;
    if (proofreading && session.running())
        status = tr("Claude čte text a hledá chyby…");
    else if (proofreading && session.proofreadDone() && session.suggestions().isEmpty() && !session.error())
        status = QStringLiteral("✓ ") + tr("Žádné další chyby.");
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());
    m_status->setStyleSheet(session.running() ? QString() : QStringLiteral("color: #2e9d4f;"));
    const bool listShown = proofreading && !session.running() && !session.suggestions().isEmpty();
    m_listHeaderRow->setVisible(listShown);
    m_rowsBox->setVisible(listShown);
    const qint64 open = session.suggestions().size();
    m_listHeader->setText(QString::number(open) + QLatin1Char(' ') +
                          AssistantSession::suggestionsWord(open, InterfaceLanguage::uiLanguage()));
    refreshRows();

    refreshOutput();
    const bool actions = !session.running() && !session.output().isEmpty() && !proofreading;
    m_actions->setVisible(actions);
    m_replace->setVisible(session.offersReplace());
    m_replace->setEnabled(!session.applied());
    m_replace->setText(session.applied()              ? tr("Nahrazeno")
                       : session.sourceIsWholeSheet() ? tr("Nahradit list")
                                                      : tr("Nahradit výběr"));
}

void AssistantPanel::refreshOutput()
{
    m_outputTimer->stop();
    const AssistantSession& session = *m_session;
    // A proofreading answer is JSON for the list, never shown.
    const bool shown = session.lastTask() != AssistantTask::proofread && !session.output().isEmpty();
    m_output->setVisible(shown);
    const QString output = shown ? session.output() : QString();
    const QStringView wanted = QStringView(output).left(shownAnswerLimit);
    if (wanted.startsWith(m_shownOutput) && !m_shownOutput.isEmpty()) {
        // The answer grew: only what is new goes in.
        if (wanted.size() > m_shownOutput.size()) {
            QTextCursor end(m_output->document());
            end.movePosition(QTextCursor::End);
            end.insertText(wanted.mid(m_shownOutput.size()).toString());
            m_shownOutput = wanted.toString();
        }
    } else {
        m_shownOutput = wanted.toString();
        m_outputCut = false;
        m_output->setPlainText(m_shownOutput);
    }
    if (output.size() > shownAnswerLimit && !m_outputCut) {
        m_outputCut = true;
        QTextCursor end(m_output->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("…\n\n") + tr("Odpověď je delší, než se sem vejde: ukázán je jen její "
                                                    "začátek. Vložit i zkopírovat lze celou."));
    }
}

void AssistantPanel::fitOutputHeight()
{
    // The layout counts a block it has not laid out yet as one line.
    const int lines = std::clamp(int(m_output->document()->documentLayout()->documentSize().height()), 1,
                                 outputMaxLines);
    // Around the lines: the document's margins, the frame and padding around the viewport, and
    // the pixel to spare without which the view scrolls its last line.
    const int around = m_output->height() - m_output->viewport()->height();
    m_output->setFixedHeight(lines * m_output->fontMetrics().lineSpacing() +
                             int(std::ceil(2 * m_output->document()->documentMargin())) + around + 1);
}

void AssistantPanel::refreshTarget()
{
    const AssistantPlace::Target target = m_session->currentTarget();
    const qint64 count = TextTools::wordCount(target.text);
    const QString words = TextTools::num(count) + QLatin1Char(' ') + TextTools::words(count);
    m_targetKind->setText(target.isSelection ? tr("VÝBĚR") : tr("CELÝ LIST"));
    m_targetText->setText(target.isSelection
                              ? words + tr(" z označeného textu")
                              : tr("Nic není označeno – asistent pracuje s celým listem (%1)").arg(words));
    const bool running = m_session->running();
    for (auto it = m_taskButtons.cbegin(); it != m_taskButtons.cend(); ++it)
        it.value()->setEnabled(!running && m_session->canRun(it.key()));
    QString request = m_custom->text();
    request.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    m_customButton->setEnabled(!running && !request.isEmpty() && m_session->sheet() &&
                               !m_session->sheet()->sealed());
}

void AssistantPanel::refreshRows()
{
    if (m_shownSuggestions == m_session->suggestions())
        return;
    m_shownSuggestions = m_session->suggestions();
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const Suggestion& suggestion : m_shownSuggestions) {
        auto* row = new SuggestionRow(suggestion, m_rowsBox);
        m_rowsBox->layout()->addWidget(row);
        m_rows.append(row);
        // Queued: the row goes away while its own button's click is still being handled.
        connect(
            row, &SuggestionRow::accepted, this, [this, suggestion] { m_session->accept(suggestion); },
            Qt::QueuedConnection);
        connect(
            row, &SuggestionRow::rejected, this, [this, suggestion] { m_session->reject(suggestion); },
            Qt::QueuedConnection);
        connect(row, &SuggestionRow::clicked, this, [this, suggestion] { m_session->show(suggestion); });
    }
}
