#include "workspace/widgets/PreviewView.h"

#include "editor/Theme.h"
#include "library/LibrarySheet.h"
#include "workspace/PreviewDocument.h"
#include "workspace/widgets/ThemeScheme.h"

#include "platform/WebEngineSupport.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWebEngineView>

PreviewView::PreviewView(PreviewPage::Opener openExternally, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Starting the engine where it cannot run would end the program: the preview says why.
    if (const QString reason = WebEngineSupport::unavailableReason(); !reason.isEmpty()) {
        m_notice = new QLabel(reason, this);
        m_notice->setWordWrap(true);
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setMargin(24);
        layout->addWidget(m_notice);
        return;
    }
    m_view = new QWebEngineView(this);
    m_page = new PreviewPage(std::move(openExternally), m_view);
    m_view->setPage(m_page);
    // Nothing of the page's own menu (reload, view source, save) belongs to a read-only preview.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_view);
}

PreviewView::~PreviewView()
{
    // The view must let go of the page before the page goes.
    if (m_view)
        m_view->setPage(nullptr);
    delete m_page;
}

void PreviewView::apply(const Inputs& inputs)
{
    m_inputs = inputs;
    if (m_sheet != inputs.sheet) {
        disconnect(m_contentConnection);
        m_sheet = inputs.sheet;
        if (m_sheet)
            m_contentConnection =
                connect(m_sheet, &LibrarySheet::contentChanged, this, &PreviewView::rebuild);
    }
    rebuild();
    update();
}

void PreviewView::rebuild()
{
    PreviewDocument::Inputs page;
    if (m_sheet) {
        page.markdown = m_sheet->content();
        page.title = m_sheet->title();
    }
    page.base = m_inputs.baseURL;
    page.colors = PreviewDocument::colors(m_inputs.theme, Theme::systemAppearance());
    page.fontSize = m_inputs.fontSize;
    page.lineWidth = m_inputs.lineWidth;
    QString html = PreviewDocument::page(page);
    if (html == m_lastHTML)
        return;
    m_lastHTML = std::move(html);
    if (m_page)
        m_page->show(m_lastHTML);
}

void PreviewView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The automatic theme follows the desktop: its colours change with the scheme.
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}

void PreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeScheme::background(m_inputs.theme, this));
}
