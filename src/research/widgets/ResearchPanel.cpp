/*
 * Lists the research items of the current sheet's book and adds to them from files, drops, new
 * notes and web pages. refresh() rebuilds m_items and the rows together, so a row's number is also
 * its index in m_items; clicks, the row menu and the selection rely on that. An item is opened by
 * setting the research URL on AppState, whose change signal leads back to refreshSelection(). A
 * web page goes from fetch() through the download and a worker thread to saveReadable(), and
 * m_pageRequest decides whether a finished page is still wanted.
 */
#include "research/widgets/ResearchPanel.h"

#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "navigation/FileManager.h"
#include "navigation/SheetThumbnail.h"
#include "research/ResearchLibrary.h"
#include "research/ResearchOpen.h"
#include "research/WebClipFetcher.h"
#include "research/widgets/ResearchSymbols.h"
#include "shell/AppState.h"
#include "shell/widgets/DialogHeight.h"
#include "text/TextTools.h"

#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int thumbnailSide = 30;

QFont sized(const QFont& font, double points, QFont::Weight weight = QFont::Normal)
{
    QFont result = font;
    result.setPointSizeF(points);
    result.setWeight(weight);
    return result;
}

// Keeps the URLs that name local files and drops the rest, such as a link dragged from a browser.
// Null data or data without URLs gives an empty list.
QStringList localFiles(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

ResearchPanel::ResearchPanel(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setAcceptDrops(true);
    m_fetcher = new WebClipFetcher(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);

    auto* header = new QHBoxLayout;
    m_header = new QLabel(this);
    QFont headerFont = sized(font(), 10, QFont::DemiBold);
    headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    m_header->setFont(headerFont);
    m_header->setForegroundRole(QPalette::PlaceholderText);
    m_add = new QToolButton(this);
    m_add->setAutoRaise(true);
    m_add->setIcon(ResearchSymbols::icon(QStringLiteral("plus")));
    // Without an icon theme the button still says what it does.
    if (m_add->icon().isNull())
        m_add->setText(QStringLiteral("+"));
    m_add->setToolTip(tr("Přidat podklad"));
    m_add->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_add);
    connect(menu->addAction(tr("Přidat soubor (PDF, obrázek, text)…")), &QAction::triggered, this,
            &ResearchPanel::chooseFiles);
    connect(menu->addAction(tr("Stránka z webu…")), &QAction::triggered, this, &ResearchPanel::showWebClip);
    connect(menu->addAction(tr("Nová poznámka")), &QAction::triggered, this, &ResearchPanel::newNote);
    m_add->setMenu(menu);
    header->addWidget(m_header, 1);
    header->addWidget(m_add);
    layout->addLayout(header);

    m_stack = new QStackedWidget(this);
    m_list = new QListWidget(m_stack);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(1);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->viewport()->setAutoFillBackground(false);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) {
        const int index = m_list->row(row);
        if (index >= 0 && index < m_items.size())
            m_state.setResearchURL(m_items[index].url());
    });
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // itemAt() gives null over blank space and row() turns that into -1, so a right click
        // below the rows opens no menu.
        const int index = m_list->row(m_list->itemAt(at));
        if (index < 0 || index >= m_items.size())
            return;
        QMenu menu(this);
        // The order is fixed by rowActions(): the first two go above the separator and at(2), the
        // deletion, below it. A change to that list must be matched here.
        const QList<QAction*> actions = rowActions(m_items[index]);
        menu.addActions(actions.mid(0, 2));
        menu.addSeparator();
        menu.addAction(actions.at(2));
        menu.exec(m_list->viewport()->mapToGlobal(at));
        // The actions are children of the panel, not of the menu, so without this each right click
        // would leave three more behind.
        qDeleteAll(actions);
    });

    m_empty = new QWidget(m_stack);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(0, 24, 0, 24);
    emptyLayout->setSpacing(8);
    auto* tray = new QLabel(m_empty);
    tray->setPixmap(ResearchSymbols::icon(QStringLiteral("tray.and.arrow.down")).pixmap(32, 32));
    tray->setAlignment(Qt::AlignCenter);
    auto* hint = new QLabel(
        tr("Sem přetáhněte PDF, obrázky nebo texty ke knize, nebo uložte stránku z webu."), m_empty);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    hint->setFont(sized(font(), 11.5));
    hint->setForegroundRole(QPalette::PlaceholderText);
    emptyLayout->addWidget(tray);
    emptyLayout->addWidget(hint);
    emptyLayout->addStretch(1);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);

    m_footer = new QLabel(this);
    m_footer->setWordWrap(true);
    m_footer->setFont(sized(font(), 10));
    m_footer->setForegroundRole(QPalette::PlaceholderText);
    m_footer->setEnabled(false);
    layout->addWidget(m_footer);

    buildWebClip();
    // Adding and deleting do not touch the rows themselves; the list is rebuilt when the store
    // reports a new research revision.
    connect(&state.library(), &LibraryStore::researchRevisionChanged, this, &ResearchPanel::refresh);
    connect(&state, &AppState::researchURLChanged, this, &ResearchPanel::refreshSelection);
    refresh();
}

ResearchPanel::~ResearchPanel() = default;

// Switches to another sheet, or to none with null. The old sheet is disconnected, so moving it
// later no longer rebuilds this list, and passing the same sheet again returns early, which keeps
// relPathChanged from being connected twice.
void ResearchPanel::setSheet(LibrarySheet* sheet)
{
    if (m_sheet == sheet)
        return;
    if (m_sheet)
        disconnect(m_sheet, nullptr, this, nullptr);
    m_sheet = sheet;
    // A moved sheet may now belong to another book.
    if (sheet)
        connect(sheet, &LibrarySheet::relPathChanged, this, &ResearchPanel::refresh);
    refresh();
}

// m_sheet is a QPointer, so a sheet deleted meanwhile counts as no sheet and gives the empty path.
QString ResearchPanel::group() const
{
    return ResearchLibrary::sheetGroup(m_sheet ? m_sheet->relPath() : QString());
}

QString ResearchPanel::book() const
{
    return ResearchLibrary::bookRoot(group());
}

// Rebuilds what depends on the sheet: both labels, m_items, the rows and the visible page of the
// stack. Since the rows are made anew, the selection is lost and has to be restored at the end.
void ResearchPanel::refresh()
{
    const QString book = this->book();
    m_header->setText(tr("PODKLADY · %1").arg(book.toUpper()));
    m_footer->setText(tr("Podklady jsou společné pro celou knihu (%1) a leží ve složce .podklady – do textu "
                         "ani exportu nepatří.")
                          .arg(book));
    m_items = ResearchLibrary::items(m_state.library(), group());
    m_list->clear();
    for (const ResearchItem& item : std::as_const(m_items)) {
        auto* row = new QListWidgetItem(m_list);
        auto* widget = new QWidget;
        auto* rowLayout = new QHBoxLayout(widget);
        rowLayout->setContentsMargins(5, 5, 5, 5);
        rowLayout->setSpacing(8);
        auto* picture = new QLabel(widget);
        picture->setFixedSize(thumbnailSide, thumbnailSide);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(thumbnail(item));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto* name = new QLabel(item.displayName(), widget);
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        // Room for two wrapped lines and 2 pixels more: a line spacing of 15 gives 32. The rest of
        // a longer name is cut off.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        auto* date = new QLabel(TextTools::relativeDate(item.modified()), widget);
        date->setFont(sized(font(), 9.5));
        date->setForegroundRole(QPalette::PlaceholderText);
        texts->addWidget(name);
        texts->addWidget(date);
        rowLayout->addWidget(picture);
        rowLayout->addLayout(texts, 1);
        // The row widget covers its list item, so mouse events must pass through it for clicks and
        // the context menu to reach the list.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->setSizeHint(widget->sizeHint());
        m_list->setItemWidget(row, widget);
    }
    m_stack->setCurrentWidget(m_items.isEmpty() ? m_empty : static_cast<QWidget*>(m_list));
    refreshSelection();
}

// Marks the row whose URL is the one shown; when no listed item matches, nothing stays marked.
void ResearchPanel::refreshSelection()
{
    const QUrl shown = m_state.researchURL();
    m_list->clearSelection();
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].url() == shown)
            m_list->item(i)->setSelected(true);
    }
}

// Gives the picture for a row. Images and drawings get a rounded, cropped preview, cached by path
// with the modification time, so a file with a new time is loaded again. Other kinds get their
// symbol, and so does a picture that fails to load; that failure is not cached, so the next
// refresh tries again.
QPixmap ResearchPanel::thumbnail(const ResearchItem& item)
{
    const ResearchItem::Kind kind = item.kind();
    const qreal ratio = devicePixelRatioF();
    if (kind == ResearchItem::Kind::image || kind == ResearchItem::Kind::drawing) {
        const QDateTime modified = item.modified();
        const auto cached = m_thumbnails.constFind(item.path());
        if (cached != m_thumbnails.cend() && cached->first == modified)
            return cached->second;
        if (const std::optional<QImage> image = SheetThumbnail::load(item.path())) {
            const int side = int(thumbnailSide * ratio);
            // Scaled to cover the square, not to fit inside it. At a ratio of 2 the side is 60, a
            // 400 by 200 image becomes 120 by 60, and drawing it at x = -30 crops 30 pixels from
            // each side.
            const QImage filled =
                image->scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath clip;
            clip.addRoundedRect(QRectF(0, 0, side, side), 4 * ratio, 4 * ratio);
            painter.setClipPath(clip);
            painter.drawImage(QPointF((side - filled.width()) / 2.0, (side - filled.height()) / 2.0), filled);
            painter.end();
            // Set after painting, because the sizes above are in device pixels; from here on a
            // 60-pixel pixmap at a ratio of 2 counts as 30 wide.
            pixmap.setDevicePixelRatio(ratio);
            m_thumbnails.insert(item.path(), {modified, pixmap});
            return pixmap;
        }
    }
    return ResearchSymbols::icon(ResearchItem::symbol(kind)).pixmap(QSize(18, 18), ratio);
}

// Makes the actions for one item, with the panel as parent; the caller deletes them. The lambdas
// copy the path or the item, because the reference may point into m_items, which refresh()
// replaces.
QList<QAction*> ResearchPanel::rowActions(const ResearchItem& item)
{
    auto* reveal = new QAction(tr("Zobrazit ve správci souborů"), this);
    LibraryStore& library = m_state.library();
    connect(reveal, &QAction::triggered, this,
            [path = item.path(), &library] { FileManager::reveal(path, FileManager::reportTo(library)); });
    auto* open = new QAction(tr("Otevřít v jiné aplikaci"), this);
    connect(open, &QAction::triggered, this, [path = item.path(), &library] {
        ResearchOpen::openFile(path, FileManager::reportTo(library, ResearchOpen::failureMessage()));
    });
    auto* remove = new QAction(tr("Smazat"), this);
    connect(remove, &QAction::triggered, this, [this, item] { this->remove(item); });
    return {reveal, open, remove};
}

// Clears the research URL first if it names this item, so the viewer is not left on a file that is
// going away.
void ResearchPanel::remove(const ResearchItem& item)
{
    if (m_state.researchURL() == item.url())
        m_state.setResearchURL(QUrl());
    ResearchLibrary::remove(m_state.library(), item);
}

// Adds the files in order and opens each one that was added, so after several the last successful
// one stays open. A file that gives no path is skipped and the rest go on.
void ResearchPanel::addFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (const std::optional<QString> added = ResearchLibrary::addFile(m_state.library(), path, group()))
            m_state.setResearchURL(QUrl::fromLocalFile(*added));
    }
}

void ResearchPanel::chooseFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Přidat podklad"), QString(),
        tr("Podklady (*.pdf *.png *.jpg *.jpeg *.heic *.gif *.tiff *.webp *.txt *.md);;Všechny soubory (*)"));
    addFiles(paths);
}

void ResearchPanel::dropFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        ResearchLibrary::addFile(m_state.library(), path, group());
}

void ResearchPanel::newNote()
{
    if (const std::optional<QString> path =
            ResearchLibrary::addNote(m_state.library(), group(), tr("Poznámka")))
        m_state.setResearchURL(QUrl::fromLocalFile(*path));
}

// ----- the web clip dialog

void ResearchPanel::buildWebClip()
{
    // Made once and reused by showWebClip(), so an address left behind by Cancel is still in the
    // field next time.
    m_webClip = new QDialog(this);
    m_webClip->setWindowTitle(tr("Stránka z webu"));
    m_webClip->setFixedWidth(440);
    DialogHeight::followContent(m_webClip);
    auto* layout = new QVBoxLayout(m_webClip);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(12);
    auto* title = new QHBoxLayout;
    auto* globe = new QLabel(m_webClip);
    globe->setPixmap(ResearchSymbols::icon(QStringLiteral("globe")).pixmap(16, 16));
    auto* heading = new QLabel(tr("Stránka z webu"), m_webClip);
    heading->setFont(sized(font(), font().pointSizeF(), QFont::DemiBold));
    title->addWidget(globe);
    title->addWidget(heading, 1);
    layout->addLayout(title);
    m_urlField = new QLineEdit(m_webClip);
    m_urlField->setPlaceholderText(QStringLiteral("https://…"));
    layout->addWidget(m_urlField);
    auto* explain = new QLabel(tr("Vellora stáhne text stránky (bez reklam a nabídek) a uloží ho mezi "
                                  "podklady i s odkazem na zdroj."),
                               m_webClip);
    explain->setWordWrap(true);
    explain->setFont(sized(font(), 10));
    explain->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(explain);
    m_error = new QLabel(m_webClip);
    m_error->setWordWrap(true);
    m_error->setFont(sized(font(), 10));
    m_error->setStyleSheet(QStringLiteral("color: #d0312d;"));
    m_error->hide();
    layout->addWidget(m_error);
    auto* buttons = new QHBoxLayout;
    m_progress = new QProgressBar(m_webClip);
    m_progress->setRange(0, 0);
    m_progress->setFixedWidth(60);
    m_progress->setTextVisible(false);
    m_progress->hide();
    auto* cancel = new QPushButton(tr("Zrušit"), m_webClip);
    m_save = new QPushButton(tr("Uložit"), m_webClip);
    m_save->setDefault(true);
    buttons->addWidget(m_progress);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    connect(m_urlField, &QLineEdit::textChanged, this, &ResearchPanel::refreshSaveButton);
    // Return saves even when the typed address has blanks around it, which the button refuses.
    connect(m_urlField, &QLineEdit::returnPressed, this, &ResearchPanel::fetch);
    connect(m_save, &QPushButton::clicked, this, &ResearchPanel::fetch);
    connect(cancel, &QPushButton::clicked, m_webClip, &QDialog::reject);
    // Leaving the dialog drops the download: nothing is saved behind the user's back.
    connect(m_webClip, &QDialog::rejected, this, [this] {
        // Cancelling covers the download; raising m_pageRequest covers a page already on the
        // worker thread, whose result then arrives with an old number and is ignored. That ignored
        // result returns before it would clear m_readingPage, so the flag is cleared here.
        m_fetcher->cancel();
        ++m_pageRequest;
        m_readingPage = false;
        m_progress->hide();
        refreshSaveButton();
    });
    // The dialog stays open with the address in place, so it can be corrected and sent again.
    connect(m_fetcher, &WebClipFetcher::failed, this, [this](const QString& message) {
        m_progress->hide();
        m_error->setText(message);
        m_error->show();
        refreshSaveButton();
    });
    refreshSaveButton();
}

void ResearchPanel::showWebClip()
{
    m_webClip->open();
    m_urlField->setFocus();
}

// Save needs an acceptable address and neither a download nor a page being read. Nothing watches
// those two states, so code that changes one of them has to call this afterwards.
void ResearchPanel::refreshSaveButton()
{
    m_save->setEnabled(WebClipFetcher::acceptsTyped(m_urlField->text()) && !m_fetcher->isFetching() &&
                       !m_readingPage);
}

// Starts the download for the typed address. The checks are repeated here because Return calls
// this even while the button is disabled.
void ResearchPanel::fetch()
{
    const std::optional<QUrl> url = WebClipFetcher::address(m_urlField->text());
    if (!url || m_fetcher->isFetching() || m_readingPage)
        return;
    m_error->clear();
    m_error->hide();
    m_progress->show();
    // The page goes to the book the panel showed when it was asked for.
    const QString group = this->group();
    // The handler below holds the group and number of one request, so the previous one is dropped
    // first. Otherwise a second fetch would hand its page to two handlers and have it read twice.
    disconnect(m_fetcher, &WebClipFetcher::fetched, this, nullptr);
    // Say request 1 is being read when the dialog is left, which raises the number to 2, and a new
    // fetch makes it 3. When 1 finishes it differs from 3, so its page is dropped.
    const int request = ++m_pageRequest;
    connect(m_fetcher, &WebClipFetcher::fetched, this,
            [this, group, request](const QUrl& source, const QByteArray& body) {
                // A hostile page may take a while to read: the window goes on meanwhile.
                m_readingPage = true;
                // The watcher belongs to the main thread and reports there, so its handler may use
                // the widgets and the library. It is connected before setFuture(), so that a page
                // read very quickly is not missed.
                auto* watcher = new QFutureWatcher<ResearchLibrary::Readable>(this);
                connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, group, request, source] {
                    // Stands before the early return so that the watchers of dropped requests are
                    // freed too.
                    watcher->deleteLater();
                    // An outdated result must leave m_readingPage and the progress bar alone: they
                    // may already belong to a newer request.
                    if (request != m_pageRequest)
                        return;
                    m_readingPage = false;
                    if (const std::optional<QString> path = ResearchLibrary::saveReadable(
                            m_state.library(), source, watcher->result(), group))
                        m_state.setResearchURL(QUrl::fromLocalFile(*path));
                    m_progress->hide();
                    m_urlField->clear();
                    // accept() does not emit rejected, so the handler that cancels and raises the
                    // request number stays out of this path.
                    m_webClip->accept();
                    refreshSaveButton();
                });
                // run() keeps its own copy of the body, so the worker does not depend on the
                // signal's argument after this handler returns.
                watcher->setFuture(QtConcurrent::run(&ResearchLibrary::readablePage, body));
                refreshSaveButton();
            });
    m_fetcher->fetch(*url);
    refreshSaveButton();
}

// ----- dropping files

void ResearchPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag left unaccepted here brings no drop, and m_dropTargeted stays false, so dragged text
    // or web links show no frame.
    if (localFiles(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
    m_dropTargeted = true;
    update();
}

void ResearchPanel::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dropTargeted = false;
    update();
}

void ResearchPanel::dropEvent(QDropEvent* event)
{
    // A drop ends the drag without a leave event, so the frame has to be taken down here as well.
    m_dropTargeted = false;
    update();
    event->acceptProposedAction();
    dropFiles(localFiles(event->mimeData()));
}

// Draws the dashed frame while files hover over the panel. Child widgets paint after it, but its
// 5-pixel inset lies within the layout's 14-pixel margin, so they do not cover it.
void ResearchPanel::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_dropTargeted)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 2);
    // Dash lengths count in pen widths: with the 2-pixel pen, 2.5 means 5 pixels drawn and 5 left
    // out.
    pen.setDashPattern({2.5, 2.5});
    painter.setPen(pen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(5, 5, -5, -5), 8, 8);
}
