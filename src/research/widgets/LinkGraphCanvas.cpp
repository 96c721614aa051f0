/*
 * Draws the model's graph and turns mouse, wheel and trackpad input into calls on that model. The
 * canvas keeps only the state of a gesture in progress, the press point and the pinch factor;
 * positions, scale, hover and highlight are asked of the model when they are needed. Handlers
 * change the model and never repaint by themselves: its graphChanged and viewChanged signals
 * schedule the paint. Press, move and release work as one sequence, where the release asks the
 * model whether the movement was a drag or a click.
 */
#include "research/widgets/LinkGraphCanvas.h"

#include "library/LibrarySheet.h"
#include "research/LinkGraphModel.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace {

// The system purple of character and place cards.
const QColor cardColor(175, 82, 222);

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

} // namespace

LinkGraphCanvas::LinkGraphCanvas(LinkGraphModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    // Without tracking, Qt sends move events only while a button is held, and the hover would not
    // follow a free pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    connect(&model, &LinkGraphModel::graphChanged, this, qOverload<>(&QWidget::update));
    connect(&model, &LinkGraphModel::viewChanged, this, qOverload<>(&QWidget::update));
}

void LinkGraphCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), withAlpha(palette().color(QPalette::Base), 0.4));
    const LinkGraph::Graph& graph = m_model.graph();
    if (!m_model.hasLayout() || graph.nodes.isEmpty())
        return;

    const QSizeF area = size();
    const QSet<int> highlight = m_model.highlighted();
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    // Edges go first so that the nodes cover the line ends, which run to the node centres.
    for (const LinkGraph::Edge& edge : graph.edges) {
        QPen pen(withAlpha(secondary, LinkGraphModel::edgeOpacity(edge, highlight)));
        pen.setWidthF(edge.mention ? 0.8 : 1.3);
        // Qt counts dashes in pen widths, so dividing by the width of 0.8 gives 3.75 units, which
        // is 3 pixels drawn and 3 left out.
        if (edge.mention)
            pen.setDashPattern({3 / 0.8, 3 / 0.8});
        painter.setPen(pen);
        painter.drawLine(m_model.screenPosition(edge.a, area), m_model.screenPosition(edge.b, area));
    }

    const double scale = m_model.drawnScale();
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor primary = palette().color(QPalette::Text);
    for (int i = 0; i < graph.nodes.size(); ++i) {
        const LinkGraph::Node& node = graph.nodes[i];
        const QPointF centre = m_model.screenPosition(i, area);
        const double r = scale * node.radius;
        // With nothing highlighted no node is dimmed; otherwise each node outside the set fades to
        // 0.2.
        const bool dimmed = !highlight.isEmpty() && !highlight.contains(i);
        const bool hovered = m_model.hover() == i;
        const QColor fill = node.entity ? cardColor : node.groupColor.value_or(accent);
        QPainterPath shape;
        if (node.entity)
            shape.addRoundedRect(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0.35 * r, 0.35 * r);
        else
            shape.addEllipse(centre, r, r);
        painter.fillPath(shape, withAlpha(fill, dimmed ? 0.2 : 1));
        if (hovered) {
            painter.setPen(QPen(primary, 2));
            painter.drawPath(shape);
        }
        if (!m_model.labelled(i, highlight))
            continue;
        QFont font = this->font();
        font.setPointSizeF(hovered ? 12.5 : 11);
        font.setWeight(hovered ? QFont::DemiBold : QFont::Normal);
        painter.setFont(font);
        painter.setPen(primary);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(node.title);
        // The y given to drawText is the baseline, so the ascent is added to put the top of the
        // text 8 pixels below the node.
        painter.drawText(QPointF(centre.x() - width / 2, centre.y() + r + 8 + metrics.ascent()), node.title);
    }
}

void LinkGraphCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position();
}

void LinkGraphCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // The model gets the whole offset from the press point, not the step since the last move.
    if (m_pressedAt && (event->buttons() & Qt::LeftButton))
        m_model.drag(event->position() - *m_pressedAt);
    m_model.setHover(m_model.hit(event->position(), size()));
}

void LinkGraphCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no press stored, or of another button, must not end a drag or open a sheet.
    if (event->button() != Qt::LeftButton || !m_pressedAt)
        return;
    const QPointF start = *m_pressedAt;
    m_pressedAt.reset();
    if (!m_model.endDrag(event->position() - start))
        return;
    // The hit is tested at the release point, and a node without a sheet ignores the click.
    if (const std::optional<int> index = m_model.hit(event->position(), size())) {
        if (LibrarySheet* sheet = m_model.graph().nodes[*index].sheet)
            emit sheetClicked(sheet);
    }
}

void LinkGraphCanvas::leaveEvent(QEvent*)
{
    // No move events come from outside the widget, so the last node would otherwise stay
    // highlighted.
    m_model.setHover(std::nullopt);
}

// Mice have no pinch: Ctrl with the wheel zooms by the keyboard's steps.
void LinkGraphCanvas::wheelEvent(QWheelEvent* event)
{
    // An ignored event goes on to the parent widget; a purely horizontal turn has no zoom
    // direction and is passed on too.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    if (event->angleDelta().y() > 0)
        m_model.zoomIn();
    else
        m_model.zoomOut();
}

bool LinkGraphCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // Each event carries only its own change while the model takes the total: two events
            // of 0.1 give 1.1 and then 1.21.
            m_magnification *= 1 + gesture->value();
            m_model.magnify(m_magnification);
            return true;
        }
        if (gesture->gestureType() == Qt::EndNativeGesture) {
            // Back to 1, or the next pinch would start from the factor of this one.
            m_magnification = 1;
            m_model.endMagnification();
            return true;
        }
    }
    // The base class dispatches the other events to the paint, mouse and wheel handlers, so they
    // have to reach it.
    return QWidget::event(event);
}
