/*
 * Turns the sheet and the editor's look into an HTML page and hands it to a web view, or shows a
 * label with the reason when there is no web view. New inputs, an edit of the sheet and a palette
 * change all end in rebuild(), which compares the finished page with the last one before it loads
 * anything.
 */
#include "workspace/widgets/PreviewView.h"

#include "editor/Theme.h"
#include "library/LibrarySheet.h"
#include "workspace/PreviewDocument.h"
#include "workspace/widgets/ThemeScheme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

PreviewView::PreviewView(WebPreview::Opener openExternally, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Where the engine cannot start, the preview says why.
    QString reason;
    m_web = WebPreview::create(std::move(openExternally), this, &reason);
    if (!m_web) {
        m_notice = new QLabel(reason, this);
        m_notice->setWordWrap(true);
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setMargin(24);
        layout->addWidget(m_notice);
        return;
    }
    // Nothing of the page's own menu (reload, view source, save) belongs to a read-only preview.
    m_web->widget()->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_web->widget());
}

PreviewView::~PreviewView() = default;

void PreviewView::apply(const Inputs& inputs)
{
    m_inputs = inputs;
    // The content signal is rewired only for another sheet; connecting on each call would run
    // rebuild() several times per edit.
    if (m_sheet != inputs.sheet) {
        disconnect(m_contentConnection);
        m_sheet = inputs.sheet;
        if (m_sheet)
            m_contentConnection =
                connect(m_sheet, &LibrarySheet::contentChanged, this, &PreviewView::rebuild);
    }
    rebuild();
    // The background painted here depends on the theme, and rebuild() may return without touching
    // anything.
    update();
}

void PreviewView::rebuild()
{
    PreviewDocument::Inputs page;
    // The sheet is read through the QPointer, which turns null when the sheet is destroyed; the
    // raw pointer in m_inputs does not. Without a sheet the page is built with no text or title.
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
    // Recorded even without a web view, so lastHTML() gives the built page there as well.
    m_lastHTML = std::move(html);
    if (m_web)
        m_web->show(m_lastHTML);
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
