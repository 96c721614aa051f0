/*
 * Builds a tabbed settings dialog whose tabs come into being as sections are added to them. The
 * constructor passes each section to addSection with a tag; the first section of a tag creates a
 * scrolling page, and later ones go below it. The tags also key the page maps, choose the labels
 * and are stored to reopen the last tab. Page heights follow their content through fitHeight,
 * called when the dialog is shown and when a page asks for a new layout.
 */
#include "app/widgets/SettingsWindow.h"

#include "app/widgets/AppServices.h"
#include "app/widgets/BackupSettings.h"
#include "app/widgets/CollaborationSettings.h"
#include "app/widgets/EditorSettingsTab.h"
#include "app/widgets/ExportSettingsSection.h"
#include "app/widgets/LanguageSection.h"
#include "app/widgets/LibraryFolderSection.h"
#include "app/widgets/QuickCaptureSettings.h"
#include "assistant/widgets/AssistantSettings.h"
#include "locking/widgets/LockSettingsSection.h"
#include "platform/Settings.h"
#include "publishing/widgets/PublishSettings.h"
#include "shell/AppState.h"
#include "system/widgets/SpeechSettings.h"
#include "system/widgets/UpdateSettings.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Holds the tag of a tab, not its index, so a stored choice still fits if the order of the tabs
// changes.
const QString tabKey = QStringLiteral("settingsTab");
// The width of a tab's form, as the sections are laid out for it: room for the longest
// check box of the three languages, which do not wrap.
constexpr int formWidth = 580;

} // namespace

SettingsWindow::SettingsWindow(AppState& state, AppServices& services, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Nastavení"));
    // Made afresh at each opening, so its sections start from the stored settings.
    setAttribute(Qt::WA_DeleteOnClose);
    m_tabs = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    addSection(QStringLiteral("obecne"), new LanguageSection(this));
    addSection(QStringLiteral("obecne"), new UpdateSettings(services.updates(), this));
    addSection(QStringLiteral("obecne"), new LibraryFolderSection(state, this));
    addSection(QStringLiteral("obecne"), new BackupSettings(state.library(), services.backups(), this));
    for (QWidget* section : EditorSettingsTab::sections(state, this))
        addSection(QStringLiteral("editor"), section);
    // Sections of one tab stand in the order of these calls, so this one ends up last in its tab
    // although the editor's come before it here.
    addSection(QStringLiteral("obecne"), new QuickCaptureSettings(this));
    addSection(QStringLiteral("zamek"), new LockSettingsSection(state.library(), this));
    addSection(QStringLiteral("zamek"), new CollaborationSettings(state.library(), this));
    addSection(QStringLiteral("export"), new ExportSettingsSection(this));
    addSection(QStringLiteral("export"), new PublishSettings(this));
    auto* assistant = new QGroupBox(tr("Asistent Claude"), this);
    (new QVBoxLayout(assistant))->addWidget(new AssistantSettings(assistant));
    addSection(QStringLiteral("asistent"), assistant);
    addSection(QStringLiteral("asistent"), new SpeechSettings(services.speech(), this));

    // Restored before the connection below is made, so opening the dialog does not itself write
    // the setting.
    showTab(Settings::instance().stringValue(tabKey));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (!currentTab().isEmpty())
            Settings::instance().setValue(tabKey, currentTab());
    });
    resize(formWidth + 60, 640);
}

void SettingsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Covers the pages of hidden tabs too. The cast holds because addSection stores nothing but
    // scroll areas in m_pages.
    for (QWidget* page : std::as_const(m_pages))
        fitHeight(static_cast<QScrollArea*>(page)->widget());
}

// The filter is installed only on the content widgets of the pages, which is why the cast needs no
// check. The event is passed on, so the layout still handles it.
bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A section that changes its rows after the window opened (a wrapped caption, a shown
    // field) asks for a new layout: the page's height follows.
    if (event->type() == QEvent::LayoutRequest)
        fitHeight(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void SettingsWindow::fitHeight(QWidget* content)
{
    // A page's wrapped captions need the height they take at the form's width; the scroll
    // area would otherwise squeeze the rows instead of scrolling.
    QLayout* sections = content->layout();
    // Brings the layout up to date first, or the heights read next could be those from before the
    // change.
    sections->activate();
    content->setMinimumHeight(sections->hasHeightForWidth() ? sections->totalHeightForWidth(formWidth)
                                                            : sections->totalSizeHint().height());
}

// The one place that sets the order of the tabs; addSection accepts only tags listed here.
QStringList SettingsWindow::tabTags()
{
    return {QStringLiteral("obecne"), QStringLiteral("editor"), QStringLiteral("zamek"),
            QStringLiteral("export"), QStringLiteral("asistent")};
}

QString SettingsWindow::label(const QString& tag)
{
    if (tag == QLatin1String("obecne"))
        return tr("Obecné");
    if (tag == QLatin1String("editor"))
        return tr("Editor");
    if (tag == QLatin1String("zamek"))
        return tr("Zámek a sdílení");
    if (tag == QLatin1String("export"))
        return tr("Export");
    // Any tag not matched above gets this label, so a new tag needs a branch of its own.
    return tr("Asistent");
}

void SettingsWindow::addSection(const QString& tag, QWidget* section)
{
    Q_ASSERT(tabTags().contains(tag));
    if (!m_pages.contains(tag)) {
        // Made without a parent: the scroll area takes over the content, and the tab widget takes
        // over the page.
        auto* content = new QWidget;
        content->setFixedWidth(formWidth);
        content->installEventFilter(this);
        auto* sections = new QVBoxLayout(content);
        // The stretch stays last and takes up spare height, keeping the sections together at the
        // top.
        sections->addStretch(1);
        auto* page = new QScrollArea;
        page->setWidget(content);
        page->setWidgetResizable(true);
        page->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        page->setFrameShape(QFrame::NoFrame);
        page->setProperty("tag", tag);
        m_pages.insert(tag, page);
        m_layouts.insert(tag, sections);
        // Tabs keep their order whatever order their first sections arrive in.
        int index = 0;
        // Counts the earlier tabs that already exist. With only "obecne" and "export" present,
        // "zamek" gets index 1, between them.
        for (const QString& earlier : tabTags()) {
            if (earlier == tag)
                break;
            if (m_pages.contains(earlier))
                ++index;
        }
        // The first tab inserted becomes current by itself; blocking the signal keeps that from
        // counting as a choice.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->insertTab(index, page, label(tag));
    }
    QVBoxLayout* sections = m_layouts.value(tag);
    // Inserts just above the stretch: the first section finds a count of 1 and goes to 0, the
    // second finds 2 and goes to 1.
    sections->insertWidget(sections->count() - 1, section);
}

QString SettingsWindow::currentTab() const
{
    const QWidget* page = m_tabs->currentWidget();
    return page ? page->property("tag").toString() : QString();
}

// Switches without a signal, so the move is not stored. An empty or unknown tag opens the first
// tab.
void SettingsWindow::showTab(const QString& tag)
{
    const QSignalBlocker quiet(m_tabs);
    if (QWidget* page = m_pages.value(tag))
        m_tabs->setCurrentWidget(page);
    else
        m_tabs->setCurrentIndex(0);
}
