#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

class LibrarySheet;
class OutlineRailModel;
class QLabel;
class QVBoxLayout;

// The narrow column beside the editor that lists the sheet's headings, indented by level,
// marks the one whose section holds the caret and puts the caret on a heading when clicked.
class OutlineRail : public QWidget {
    Q_OBJECT
    // Quieter while the pointer is elsewhere.
    Q_PROPERTY(qreal contentOpacity READ contentOpacity WRITE setContentOpacity)
public:
    static constexpr int railWidth = 190;

    OutlineRail(LibrarySheet* sheet, const QColor& tint, QWidget* parent = nullptr);

    OutlineRailModel* model() const { return m_model; }
    void setTint(const QColor& tint);
    // The hint shown while the sheet has no headings.
    QLabel* hint() const { return m_hint; }
    // One button per heading, in text order.
    QList<QAbstractButton*> rows() const;

    qreal contentOpacity() const { return m_contentOpacity; }
    void setContentOpacity(qreal opacity);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildRows();
    void markCurrent();
    void fadeTo(qreal opacity);

    OutlineRailModel* m_model = nullptr;
    QColor m_tint;
    QLabel* m_hint = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_title = nullptr;
    qreal m_contentOpacity = 0.75;
};

// One heading of the rail: the marker bar and the heading's text on one line.
class OutlineRow : public QAbstractButton {
    Q_OBJECT
public:
    OutlineRow(int level, const QString& text, QWidget* parent = nullptr);

    int level() const { return m_level; }
    int indent() const { return (m_level - 1) * 10; }
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current, const QColor& tint);
    void setOpacity(qreal opacity);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_level;
    bool m_current = false;
    QColor m_tint;
    qreal m_opacity = 1.0;
};
