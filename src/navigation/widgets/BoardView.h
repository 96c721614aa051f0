#pragma once

#include <QDialog>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

class AppState;
class EmptyStateView;
class LibrarySheet;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QGridLayout;
class QHBoxLayout;

// The cards of the shown sheets and the end tile, drawn in adaptive columns. One widget takes
// every click, drag and drop, so moving a drag from one card straight to the next can never
// leave the old card marked.
class BoardGrid : public QWidget {
    Q_OBJECT
public:
    BoardGrid(AppState& state, QWidget* parent = nullptr);

    void setGroup(const QString& group, const QList<LibrarySheet*>& sheets);
    QList<LibrarySheet*> sheets() const;

    // The card under a point (the end tile is none), and whether the point is on the end tile.
    LibrarySheet* cardAt(const QPoint& point) const;
    bool onEndTile(const QPoint& point) const;
    QRect cardRect(int index) const;
    QRect endTileRect() const;
    // What a hovering drag points at.
    QUuid dropTarget() const { return m_dropTarget; }
    bool endTargeted() const { return m_endTargeted; }
    // "Nový list", or "Přesunout na konec" while a drag hovers over the end tile.
    QString endTileText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void editSynopsis(LibrarySheet* sheet);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Card and end tile rectangles at a width; the last one is the end tile.
    QList<QRect> arrange(int width) const;
    void hover(const QPoint& point);

    AppState& m_state;
    QString m_group;
    QList<QPointer<LibrarySheet>> m_sheets;
    QList<QRect> m_rects;
    QUuid m_dropTarget;
    bool m_endTargeted = false;
    QPoint m_pressAt;
    QPointer<LibrarySheet> m_pressed;
};

// The small dialog in which the author writes a sheet's synopsis. "Uložit" stores the text
// trimmed (a blank one removes the synopsis); "Zrušit" and Escape keep the old one.
class SynopsisEditor : public QDialog {
    Q_OBJECT
public:
    SynopsisEditor(AppState& state, LibrarySheet* sheet, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return m_text; }
    QPushButton* saveButton() const { return m_save; }

private:
    AppState& m_state;
    QPointer<LibrarySheet> m_sheet;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_save = nullptr;
};

// The board of cards: the sheets of one group as cards in the author's order, dragged into a
// new order, with the group's header and its subgroups. The editor screen shows it in place
// of the editor while the state's board flag is on; it switches the flag off itself when a
// card is opened, a sheet is made or "Zpět do editoru" is pressed. Everything it changes goes
// through the state and the store (see BoardLogic).
class BoardView : public QWidget {
    Q_OBJECT
public:
    explicit BoardView(AppState& state, QWidget* parent = nullptr);

    // The group shown, none while the placeholder is.
    std::optional<QString> group() const { return m_group; }
    EmptyStateView* placeholder() const;
    BoardGrid* grid() const { return m_grid; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* summaryLabel() const { return m_summary; }
    // The chips' texts in order, then "bez stavu N" when shown.
    QStringList chipTexts() const;
    QPushButton* backButton() const { return m_back; }
    // The subgroup tiles, in order.
    QList<QPushButton*> subgroupTiles() const;
    // The synopsis editor while it is open.
    SynopsisEditor* synopsisEditor() const { return m_synopsis; }
    void editSynopsis(LibrarySheet* sheet);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleRefresh();
    void refresh();
    void layoutSubgroups();

    AppState& m_state;
    std::optional<QString> m_group;
    bool m_refreshPending = false;
    QList<QMetaObject::Connection> m_sheetConnections;

    QStackedLayout* m_pages = nullptr;
    EmptyStateView* m_placeholder = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_back = nullptr;
    QHBoxLayout* m_chips = nullptr;
    BoardGrid* m_grid = nullptr;
    QLabel* m_subgroupHeading = nullptr;
    QWidget* m_subgroups = nullptr;
    QGridLayout* m_subgroupGrid = nullptr;
    QList<QPushButton*> m_tiles;
    int m_tileColumns = 0;
    QPointer<SynopsisEditor> m_synopsis;
};
