#include "app/widgets/TourView.h"

#include "editor/Theme.h"
#include "navigation/widgets/GroupIconImage.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int dialogWidth = 560;
constexpr int dialogHeight = 440;
constexpr int textWidth = 420;
constexpr int slideDistance = 40;

QColor accentColor()
{
    return Theme::accent().resolved(Theme::systemAppearance());
}

// The tour's sizes are those of its design, in pixels like its layout, not typographic points.
QFont sizedFont(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// One circle of the page dots; the current page's is filled with the accent colour.
class TourDot : public QAbstractButton {
public:
    explicit TourDot(QWidget* parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setFixedSize(7, 7);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::PlaceholderText);
        fill.setAlphaF(0.3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isChecked() ? accentColor() : fill);
        painter.drawEllipse(QRectF(rect()));
    }
};

// The points panel: the primary colour at 4 % behind rounded corners.
class PointsPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.04);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

QPushButton* plainButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // Return belongs to the default button whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

// Centred by stretches, not by alignment: an aligned widget gets its size hint's height,
// which wrapped lines do not know at the widget's fixed width.
void addCentred(QVBoxLayout* column, QWidget* widget)
{
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(widget);
    centred->addStretch();
    column->addLayout(centred);
}

} // namespace

TourView::TourView(QWidget* parent) : QDialog(parent), m_pages(TourPages::pages())
{
    setWindowTitle(tr("Průvodce Velloraem"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_stage = new QWidget(this);
    m_stage->installEventFilter(this);
    column->addWidget(m_stage, 1);
    column->addSpacing(20);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(22, 0, 22, 18);
    m_skip = plainButton(tr("Přeskočit"), this);
    m_skip->setFlat(true);
    m_skip->setForegroundRole(QPalette::PlaceholderText);
    m_skip->setGraphicsEffect(new QGraphicsOpacityEffect(m_skip));
    connect(m_skip, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(m_skip);
    bar->addStretch();
    auto* dots = new QHBoxLayout;
    dots->setSpacing(7);
    for (int i = 0; i < pageCount(); ++i) {
        auto* dot = new TourDot(this);
        connect(dot, &QAbstractButton::clicked, this, [this, i] { showPage(i); });
        dots->addWidget(dot);
        m_dots.append(dot);
    }
    bar->addLayout(dots);
    bar->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_back = plainButton(tr("Zpět"), this);
    connect(m_back, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    m_next = plainButton(tr("Další"), this);
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    m_start = plainButton(tr("Začít psát"), this);
    connect(m_start, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_start);
    bar->addLayout(buttons);
    column->addLayout(bar);

    // The design's size, taller only where a translation or the desktop's fonts need it: the
    // pages are placed by hand, so the stage is measured for the tallest of them.
    int tallest = 0;
    for (const TourPages::Page& page : std::as_const(m_pages)) {
        std::unique_ptr<QWidget> measured(makePage(page));
        tallest = std::max(tallest, measured->layout()->totalHeightForWidth(dialogWidth));
    }
    m_stage->setMinimumHeight(tallest);
    setFixedWidth(dialogWidth);
    setMinimumHeight(dialogHeight);
    resize(dialogWidth, std::max(dialogHeight, sizeHint().height()));

    m_pageWidget = makePage(m_pages.first());
    m_pageWidget->setGeometry(m_stage->rect());
    refreshBar();
}

bool TourView::skipShown() const
{
    const auto* effect = static_cast<QGraphicsOpacityEffect*>(m_skip->graphicsEffect());
    return m_skip->isVisible() && effect->opacity() > 0;
}

void TourView::showPage(int index)
{
    index = std::clamp(index, 0, pageCount() - 1);
    if (index == m_page)
        return;
    m_page = index;
    refreshBar();
    // A click before the last slide ended finishes it first: the page it brought in becomes
    // the one that leaves, and the page it took away is gone.
    if (m_transition)
        m_transition->setCurrentTime(m_transition->totalDuration());

    // The new page comes in from the trailing edge while the old one leaves towards the
    // leading edge, both fading.
    auto* group = new QParallelAnimationGroup(this);
    const auto slide = [group](QWidget* widget, int fromX, int toX, qreal fromOpacity, qreal toOpacity) {
        auto* fade = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(fade);
        auto* move = new QPropertyAnimation(widget, "pos", group);
        move->setDuration(pageMs);
        move->setEasingCurve(QEasingCurve::OutCubic);
        move->setStartValue(QPoint(fromX, 0));
        move->setEndValue(QPoint(toX, 0));
        auto* opacity = new QPropertyAnimation(fade, "opacity", group);
        opacity->setDuration(pageMs);
        opacity->setStartValue(fromOpacity);
        opacity->setEndValue(toOpacity);
        group->addAnimation(move);
        group->addAnimation(opacity);
    };
    if (QWidget* old = m_pageWidget.data()) {
        slide(old, 0, -slideDistance, 1.0, 0.0);
        connect(group, &QAbstractAnimation::finished, old, &QObject::deleteLater);
    }
    m_pageWidget = makePage(m_pages.at(index));
    m_pageWidget->setGeometry(m_stage->rect());
    slide(m_pageWidget, slideDistance, 0, 0.0, 1.0);
    m_pageWidget->show();
    connect(group, &QAbstractAnimation::finished, m_pageWidget, [page = m_pageWidget] {
        // A finished fade must not keep the page drawing through an effect.
        if (page)
            page->setGraphicsEffect(nullptr);
    });
    m_transition = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

bool TourView::eventFilter(QObject* watched, QEvent* event)
{
    // Pages slide by position, so they are sized by hand rather than by a layout.
    if (watched == m_stage && event->type() == QEvent::Resize) {
        for (QWidget* page : m_stage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            page->resize(m_stage->size());
    }
    return QDialog::eventFilter(watched, event);
}

void TourView::refreshBar()
{
    const bool last = m_page == pageCount() - 1;
    static_cast<QGraphicsOpacityEffect*>(m_skip->graphicsEffect())->setOpacity(last ? 0.0 : 1.0);
    m_back->setVisible(m_page > 0);
    m_next->setVisible(!last);
    m_start->setVisible(last);
    m_next->setDefault(!last);
    m_start->setDefault(last);
    for (int i = 0; i < m_dots.size(); ++i)
        m_dots.at(i)->setChecked(i == m_page);
}

QWidget* TourView::makePage(const TourPages::Page& page)
{
    auto* widget = new QWidget(m_stage);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(36, 34, 36, 0);
    column->setSpacing(16);
    const QColor accent = accentColor();
    const qreal ratio = devicePixelRatioF();

    auto* symbol = new QLabel(widget);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setFixedHeight(60);
    symbol->setPixmap(GroupIconImage::pixmap(page.symbol, 46, accent, ratio));
    column->addWidget(symbol);

    auto* title = new QLabel(page.title, widget);
    QFont serif(QStringLiteral("serif"));
    serif.setStyleHint(QFont::Serif);
    title->setFont(sizedFont(serif, 26, QFont::DemiBold));
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto* text = new QLabel(page.text, widget);
    text->setFont(sizedFont(font(), 14));
    text->setForegroundRole(QPalette::PlaceholderText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setFixedWidth(textWidth);
    addCentred(column, text);

    auto* panel = new PointsPanel(widget);
    panel->setFixedWidth(textWidth);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(11);
    for (const TourPages::Point& point : page.points) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        auto* icon = new QLabel(panel);
        icon->setFixedWidth(22);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(GroupIconImage::pixmap(point.symbol, 16, accent, ratio));
        row->addWidget(icon);
        auto* line = new QLabel(TourPages::richText(point.line), panel);
        line->setTextFormat(Qt::RichText);
        line->setFont(sizedFont(font(), 13));
        line->setWordWrap(true);
        row->addWidget(line, 1);
        rows->addLayout(row);
    }
    addCentred(column, panel);
    column->addStretch();
    return widget;
}
