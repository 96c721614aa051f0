/*
 * Shows one research item under a header with its name and buttons. The path and kind are fixed at
 * construction, where makeContent() picks the view for the kind, so another item needs another
 * viewer. The close button clears the research URL on Panels and does not hide the widget itself,
 * and a text that cannot be saved is reported through the library's error message.
 */
#include "research/widgets/ResearchViewer.h"

#include "library/LibraryStore.h"
#include "research/ResearchLibrary.h"
#include "research/ResearchOpen.h"
#include "research/widgets/PdfResearchView.h"
#include "research/widgets/ResearchSymbols.h"
#include "research/widgets/TextResearchView.h"
#include "shell/Panels.h"
#include "shell/widgets/EmptyStateView.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the header button and the placeholder's button, so a failed opening is reported the
// same way from both.
void openElsewhere(LibraryStore& library, const QString& path)
{
    ResearchOpen::openFile(path, FileManager::reportTo(library, ResearchOpen::failureMessage()));
}

} // namespace

ResearchViewer::ResearchViewer(LibraryStore& library, Panels& panels, const QString& path, QWidget* parent)
    : QWidget(parent), m_library(library), m_panels(panels), m_path(path), m_kind(ResearchItem::kindOf(path))
{
    setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(10, 7, 10, 7);
    header->setSpacing(8);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(ResearchSymbols::icon(ResearchItem::symbol(m_kind)).pixmap(16, 16));
    m_name = new QLabel(ResearchItem::displayName(path), this);
    QFont callout = font();
    callout.setWeight(QFont::DemiBold);
    m_name->setFont(callout);
    m_name->setTextFormat(Qt::PlainText);
    // Ignored lets the label become narrower than its text; otherwise a long name would hold the
    // header wide and fitName() would have nothing to shorten.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Also the store of the full name: fitName() reads it back from here after the label's text
    // has been shortened.
    m_name->setToolTip(ResearchItem::displayName(path));
    header->addWidget(symbol);
    header->addWidget(m_name, 1);
    if (m_kind == ResearchItem::Kind::webClip) {
        const std::optional<QUrl> source = ResearchLibrary::webSource(path);
        // A clip without a source gives an empty scheme, so it gets no button, and neither does
        // one whose source is, say, a file link.
        const QString scheme = source ? source->scheme().toLower() : QString();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            m_source = ResearchSymbols::button(
                QStringLiteral("safari"), QString(),
                tr("Otevřít zdroj: %1").arg(source->toString(QUrl::FullyEncoded)), this);
            connect(m_source, &QToolButton::clicked, this,
                    [url = *source] { ResearchOpen::openSource(url); });
            header->addWidget(m_source);
        }
    }
    m_open = ResearchSymbols::button(QStringLiteral("arrow.up.forward.app"), QString(),
                                     tr("Otevřít v jiné aplikaci"), this);
    connect(m_open, &QToolButton::clicked, this, [this] { openElsewhere(m_library, m_path); });
    m_close = ResearchSymbols::button(QStringLiteral("xmark"), QString(), tr("Zavřít podklad"), this);
    connect(m_close, &QToolButton::clicked, this, [this] { m_panels.setResearchURL(QUrl()); });
    header->addWidget(m_open);
    header->addWidget(m_close);
    layout->addLayout(header);
    layout->addWidget(ResearchSymbols::divider(this));

    m_content = makeContent();
    layout->addWidget(m_content, 1);
}

// Builds the view for m_kind as a child of this widget. A kind without a preview breaks out of the
// switch and gets the placeholder at the end.
QWidget* ResearchViewer::makeContent()
{
    switch (m_kind) {
    case ResearchItem::Kind::pdf:
        return new PdfResearchView(m_path, this);
    case ResearchItem::Kind::webClip:
    case ResearchItem::Kind::note: {
        auto* text = new TextResearchView(m_path, this);
        connect(text, &TextResearchView::saveFailed, this, [this](const QString& reason) {
            m_library.setErrorMessage(
                tr("Podklad „%1“ nelze uložit: %2").arg(ResearchItem::displayName(m_path), reason));
        });
        return text;
    }
    case ResearchItem::Kind::image:
    case ResearchItem::Kind::drawing: {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setAlignment(Qt::AlignCenter);
        auto* picture = new QLabel(scroll);
        picture->setContentsMargins(16, 16, 16, 16);
        const qreal ratio = devicePixelRatioF();
        // At a ratio of 2 the limit passed is 1800, and an 1800-pixel image marked with that ratio
        // shows 900 wide. If loading fails the label stays empty.
        if (std::optional<QImage> image = ResearchItem::loadImage(m_path, int(maxPictureWidth * ratio))) {
            QPixmap pixmap = QPixmap::fromImage(*image);
            pixmap.setDevicePixelRatio(ratio);
            picture->setPixmap(pixmap);
        }
        scroll->setWidget(picture);
        return scroll;
    }
    case ResearchItem::Kind::other:
        break;
    }
    return new EmptyStateView(
        QStringLiteral("doc"), tr("Náhled není k dispozici"), std::nullopt, tr("Otevřít v jiné aplikaci"),
        [library = &m_library, path = m_path] { openElsewhere(*library, path); }, this);
}

void ResearchViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitName();
}

// Starts from the full name in the tooltip each time, not from the label, so widening the viewer
// brings letters back; shortening the shortened text would lose them. With no width yet, the full
// name is set.
void ResearchViewer::fitName()
{
    const QString full = m_name->toolTip();
    const int room = m_name->width();
    m_name->setText(room > 0 ? m_name->fontMetrics().elidedText(full, Qt::ElideMiddle, room) : full);
}
