/*
 * Draws a small frameless desktop widget with today's words, the streak and the last seven days,
 * taken from a snapshot file that the program writes. Everything goes through reload(), which
 * reads the file, turns it into ready texts and figures in m_content, renews the file watches,
 * sets the timer for the next reload and asks for a repaint. Painting reads m_content and never
 * touches the file. File events do not reload directly but start a short timer, so a burst of them
 * ends in one reload.
 */
#include "VelloraWidgetWindow.h"

#include "WidgetFigures.h"
#include "platform/Clock.h"
#include "platform/InterfaceLanguage.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Each file event starts this wait again, so the reload comes 100 ms after the last event of a
// burst.
constexpr int settleMs = 100;
constexpr int padding = 14;

// The base font must be sized in points: for a font set in pixels pointSizeF() returns -1 and the
// product is no usable size.
QFont scaled(const QFont& base, double factor, QFont::Weight weight = QFont::Normal, bool serif = false)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setWeight(weight);
    if (serif)
        font.setStyleHint(QFont::Serif), font.setFamilies({QStringLiteral("serif")});
    return font;
}

// The flame beside the streak: filled for a streak, an outline while there is none.
void paintFlame(QPainter& painter, const QRectF& box, const QColor& colour, bool filled)
{
    QPainterPath flame;
    const double w = box.width(), h = box.height();
    flame.moveTo(box.left() + w * 0.5, box.top());
    flame.cubicTo(box.left() + w * 1.05, box.top() + h * 0.45, box.left() + w * 0.95, box.bottom(),
                  box.left() + w * 0.5, box.bottom());
    flame.cubicTo(box.left() + w * 0.05, box.bottom(), box.left() - w * 0.05, box.top() + h * 0.45,
                  box.left() + w * 0.5, box.top());
    painter.save();
    painter.setPen(QPen(colour, 1.2));
    painter.setBrush(filled ? QBrush(colour) : Qt::NoBrush);
    painter.drawPath(flame);
    painter.restore();
}

} // namespace

VelloraWidgetWindow::VelloraWidgetWindow(Options options, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::Tool),
      m_options(std::move(options)), m_language(InterfaceLanguage::uiLanguage())
{
    setWindowTitle(tr("Denní cíl"));
    setToolTip(tr("Kolik jste dnes napsali, série dní a poslední týden."));
    // The size is fixed because the paint methods lay things out with constants chosen for these
    // two formats.
    setFixedSize(m_options.size == Size::small ? QSize(170, 170) : QSize(370, 180));
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &VelloraWidgetWindow::reload);
    // Fires once; every reload() sets it again for the next moment the figures change by time
    // alone.
    m_nextReload.setSingleShot(true);
    connect(&m_nextReload, &QTimer::timeout, this, &VelloraWidgetWindow::reload);
    if (!m_options.preview) {
        // The program replaces the file in one step, which ends a watch on the old file: the
        // folder's watch sees the new one arrive.
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_settle.start(); });
        connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
    }
    // Fills m_content before the first paint and, outside the preview, sets the first watches.
    reload();
}

// Runs on every reload, because a file that was replaced has dropped out of the watcher and must
// be added again. Paths are added and none is removed, so a parent folder watched earlier stays
// watched.
void VelloraWidgetWindow::watch()
{
    const QFileInfo file(m_options.path);
    QStringList wanted{file.absoluteFilePath()};
    // Until the program has made its folder, the nearest folder that exists tells when it does.
    QString folder = file.absolutePath();
    wanted << folder;
    // With /h/app/x as the path and only /h present, the list becomes /h/app/x, /h/app and /h, and
    // the check below leaves just /h to watch. Once /h/app appears, the event from /h leads to a
    // reload, which adds the new folder. The root ends the climb.
    while (!QFileInfo::exists(folder) && folder != QDir::rootPath()) {
        folder = QFileInfo(folder).absolutePath();
        wanted << folder;
    }
    for (const QString& path : std::as_const(wanted)) {
        // Adding a path twice or one that does not exist would fail, so both are skipped. The
        // paths are made absolute above, which lets the comparison with the watcher's lists work.
        if (QFileInfo::exists(path) && !m_watcher.files().contains(path) &&
            !m_watcher.directories().contains(path))
            m_watcher.addPath(path);
    }
}

void VelloraWidgetWindow::reload()
{
    // Taken once, so that the words, the streak, the week and the next reload all speak of the
    // same moment, even around midnight.
    const QDateTime now = Clock::now();
    const std::optional<WritingSnapshot> snapshot =
        m_options.preview ? WritingSnapshot::read(m_options.path).value_or(WritingSnapshot::sample(now))
                          : WritingSnapshot::read(m_options.path);
    m_content = contentFor(snapshot, now, m_language);
    if (!m_options.preview)
        watch();
    // At least one second, so a moment that is already due or a few milliseconds away cannot make
    // the widget reload in a tight loop.
    m_nextReload.start(int(std::max<qint64>(now.msecsTo(WritingSnapshot::nextReload(now)), 1000)));
    update();
}

// Turns a snapshot into what the paint methods need, with all texts already formed in the given
// language. Without a snapshot the default Content goes back, and paintEvent() draws the
// invitation to start writing.
VelloraWidgetWindow::Content VelloraWidgetWindow::contentFor(const std::optional<WritingSnapshot>& snapshot,
                                                             const QDateTime& now, const QString& language)
{
    Content content;
    if (!snapshot)
        return content;
    content.empty = false;
    content.words = snapshot->words(now);
    content.goal = snapshot->dailyGoal;
    content.fraction = WidgetFigures::ringFraction(content.words, content.goal);
    content.figure = WidgetFigures::num(content.words);
    // With a goal the caption reads as "z" and the goal under today's figure; without one it is
    // the word for "words" in the form that fits the count.
    content.caption = content.goal ? QStringLiteral("z ") + WidgetFigures::num(*content.goal)
                                   : WidgetFigures::wordsLabel(content.words, language);
    content.streak = snapshot->streak(now);
    content.streakText =
        content.streak < 1
            ? tr("Začněte sérii")
            : tr("%1 %2 v řadě").arg(content.streak).arg(WidgetFigures::daysLabel(content.streak, language));
    content.week = snapshot->lastWeek(now);
    qint64 total = 0;
    for (const WritingSnapshot::Day& day : std::as_const(content.week))
        total += day.words;
    content.weekTotalText =
        tr("%1 %2").arg(WidgetFigures::num(total), WidgetFigures::wordsLabel(total, language));
    return content;
}

void VelloraWidgetWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().window());
    painter.drawRoundedRect(rect(), 16, 16);
    if (m_content.empty) {
        paintEmpty(painter);
        return;
    }
    const QRectF inner = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    if (m_options.size == Size::small) {
        // The small format leaves 142 by 142 inside the padding. The ring takes 118 of the height
        // and the streak the last 18, with 6 between them.
        const double side = inner.height() - 24;
        paintRing(painter, QRectF(inner.center().x() - side / 2, inner.top(), side, side), 8);
        paintStreak(painter, QRectF(inner.left(), inner.bottom() - 18, inner.width(), 18));
        return;
    }
    // Today's column, at most 130 wide, beside the week.
    const QRectF today(inner.left(), inner.top(), 130, inner.height());
    QFont header = scaled(font(), 0.75, QFont::DemiBold);
    header.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    painter.setFont(header);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(today.adjusted(0, 0, 0, -today.height() + 14), Qt::AlignLeft, tr("DNES"));
    // The column is 152 high: 14 for the header, a gap of 8, the ring, another gap of 8 and 18 for
    // the streak. That leaves 104 for the ring, which starts at 22 and ends at 126, 8 above the
    // streak.
    const double side = today.height() - 14 - 8 - 18 - 8;
    paintRing(painter, QRectF(today.left(), today.top() + 22, side, side), 9);
    paintStreak(painter, QRectF(today.left(), today.bottom() - 18, today.width() + 40, 18));

    // Starts 16 to the right of today's column, which leaves 196 of the 342 inside the padding for
    // the week.
    const QRectF week(today.right() + 16, inner.top(), inner.right() - today.right() - 16, inner.height());
    // Set again because the ring and the streak have left their own font and pen in the painter.
    painter.setFont(header);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRectF(week.left(), week.top(), week.width(), 14), Qt::AlignLeft,
                     tr("POSLEDNÍCH 7 DNÍ"));
    painter.setFont(scaled(font(), 1.15, QFont::DemiBold, true));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(week.left(), week.top() + 20, week.width(), 22), Qt::AlignLeft | Qt::AlignVCenter,
                     m_content.weekTotalText);
    paintWeek(painter, QRectF(week.left(), week.top() + 48, week.width(), week.height() - 48));
}

void VelloraWidgetWindow::paintRing(QPainter& painter, const QRectF& area, double lineWidth) const
{
    // The pen is centred on its path, so the circle is drawn in by half the line width to keep the
    // stroke inside the area.
    const QRectF circle = area.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    QColor track = WidgetFigures::accent();
    track.setAlphaF(0.18f);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawEllipse(circle);
    if (m_content.fraction > 0) {
        painter.setPen(QPen(WidgetFigures::ringColor(m_content.words, m_content.goal), lineWidth,
                            Qt::SolidLine, Qt::RoundCap));
        // From the top, clockwise.
        painter.drawArc(circle, 90 * 16, -int(m_content.fraction * 360 * 16));
    }
    const QRectF figures = area.adjusted(lineWidth + 2, lineWidth + 2, -lineWidth - 2, -lineWidth - 2);
    QFont big = scaled(font(), 1.5, QFont::DemiBold, true);
    const QFontMetricsF metrics(big);
    const double wide = metrics.horizontalAdvance(m_content.figure);
    // A long figure shrinks to the width inside the ring, but to no less than half its size. In
    // the small widget 98 is free, so a figure 140 wide is scaled by 0.7.
    if (wide > figures.width())
        big.setPointSizeF(big.pointSizeF() * std::max(0.5, figures.width() / wide));
    painter.setFont(big);
    painter.setPen(palette().color(QPalette::WindowText));
    // The figure stands on the bottom of the upper box and the caption hangs from the top of the
    // lower one, so the two stay together whatever their font sizes. The dividing line lies 4
    // below the middle to make room for the larger figure.
    const QRectF upper(figures.left(), figures.top(), figures.width(), figures.height() / 2 + 4);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, m_content.figure);
    painter.setFont(scaled(font(), 0.75));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRectF(figures.left(), upper.bottom(), figures.width(), figures.height() / 2 - 4),
                     Qt::AlignHCenter | Qt::AlignTop, m_content.caption);
}

void VelloraWidgetWindow::paintStreak(QPainter& painter, const QRectF& area) const
{
    const bool going = m_content.streak >= 1;
    const QColor colour = going ? WidgetFigures::accent() : palette().color(QPalette::PlaceholderText);
    // Twelve high with 3 above and below in the 18 of the row, and 9 wide, so the text at 14
    // begins 5 after it.
    paintFlame(painter, QRectF(area.left(), area.top() + 3, 9, 12), colour, going);
    QFont caption = scaled(font(), 0.85, going ? QFont::Medium : QFont::Normal);
    const QRectF text = area.adjusted(14, 0, 0, 0);
    const QFontMetricsF metrics(caption);
    const double wide = metrics.horizontalAdvance(m_content.streakText);
    // Shrinks the text to fit, but not below 0.7 of its size, where it would be hard to read. The
    // small widget has 128 for it, so a text up to about 182 wide still fits.
    if (wide > text.width())
        caption.setPointSizeF(caption.pointSizeF() * std::max(0.7, text.width() / wide));
    painter.setFont(caption);
    painter.setPen(colour);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_content.streakText);
}

void VelloraWidgetWindow::paintWeek(QPainter& painter, const QRectF& area) const
{
    // One scale for all the bars, found from the week's days and the goal, so their heights can be
    // compared with each other.
    const qint64 top = WidgetFigures::weekTop(m_content.week, m_content.goal);
    const int columns = int(m_content.week.size());
    constexpr double spacing = 6, nameHeight = 12, nameGap = 3;
    // The gaps lie only between the columns, one fewer than there are days: seven days in 196 give
    // (196 - 36) / 7, about 22.9 each.
    const double width = (area.width() - spacing * (columns - 1)) / columns;
    const double barArea = area.height() - nameHeight - nameGap;
    QFont small = font();
    // In pixels, so the names keep to their strip of 12 whatever the size of the widget's font.
    small.setPixelSize(9);
    for (int i = 0; i < columns; ++i) {
        const WritingSnapshot::Day& day = m_content.week.at(i);
        // The last entry is taken for today, so the week has to come oldest day first.
        const bool today = i == columns - 1;
        const double x = area.left() + i * (width + spacing);
        const double height = WidgetFigures::barHeight(day.words, top, barArea);
        painter.setOpacity(WidgetFigures::barOpacity(day.words));
        painter.setPen(Qt::NoPen);
        painter.setBrush(WidgetFigures::barColor(day.words, m_content.goal, today));
        // The y axis runs downwards, so a bar starts its height above the common base line and
        // ends on it.
        painter.drawRoundedRect(QRectF(x, area.top() + barArea - height, width, height), 3, 3);
        // The bar's opacity would otherwise fade the day's name as well.
        painter.setOpacity(1);
        painter.setFont(small);
        painter.setPen(palette().color(today ? QPalette::WindowText : QPalette::PlaceholderText));
        // Wider than the bar by 4 on each side, so a name may reach into the gaps; being centred,
        // it still stands under its bar.
        painter.drawText(QRectF(x - 4, area.bottom() - nameHeight, width + 8, nameHeight), Qt::AlignCenter,
                         WidgetFigures::dayName(day.date));
    }
}

void VelloraWidgetWindow::paintEmpty(QPainter& painter) const
{
    const QRectF area = rect();
    // The pencil of "start writing": a slanted stroke with its tip.
    const QPointF centre(area.center().x(), area.center().y() - 22);
    painter.setPen(QPen(WidgetFigures::accent(), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-9, 9), centre + QPointF(9, -9));
    painter.setFont(scaled(font(), 0.9));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(area.left() + 8, centre.y() + 16, area.width() - 16, 18),
                     Qt::AlignHCenter | Qt::TextWordWrap, tr("Otevřete Vellora"));
    painter.setFont(scaled(font(), 0.75));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRectF(area.left() + 8, centre.y() + 36, area.width() - 16, 16), Qt::AlignHCenter,
                     tr("a začněte psát"));
}

void VelloraWidgetWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void VelloraWidgetWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Frameless: the window is moved by dragging it anywhere.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

// A frameless window has no close button, so this menu offers the closing. exec() waits for the
// choice, which is why the menu can live on the stack.
void VelloraWidgetWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(tr("Zavřít"), this, &QWidget::close);
    menu.exec(event->globalPos());
}
