#pragma once

#include <QPointF>
#include <QWidget>
#include <optional>

class LinkGraphModel;
class LibrarySheet;

// The drawing area of the link map: edges, then nodes, from the model's geometry; a drag pans,
// a short one is a click that opens the node's sheet, the pointer highlights a node and its
// neighbours, and a pinch (or Ctrl with the wheel) zooms.
class LinkGraphCanvas : public QWidget {
    Q_OBJECT
public:
    explicit LinkGraphCanvas(LinkGraphModel& model, QWidget* parent = nullptr);

signals:
    void sheetClicked(LibrarySheet* sheet);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    LinkGraphModel& m_model;
    std::optional<QPointF> m_pressedAt;
    // The pinch so far, as a factor.
    double m_magnification = 1;
};
