#pragma once

#include <QDialog>
#include <QStyledItemDelegate>

class QLineEdit;
class QListView;
class QStackedWidget;

// The keyboard panel under the command palette and quick open: a search field over a list of
// rows, one of them highlighted. The arrows move the highlight (and stop at either end),
// Return runs the highlighted row, a click runs the clicked one, Escape closes the panel
// without running anything. Typing brings the highlight back to the first row; when the rows
// change under an unchanged query the highlight stays where it was, and a position beyond the
// last row highlights nothing and Return does nothing.
class SearchListDialog : public QDialog {
    Q_OBJECT
    class RowsModel;
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, TrailingRole, IconNameRole, StrongRole, TintedIconRole };

    struct Row {
        QString title;
        QString subtitle;
        // Right-aligned: a shortcut or a date.
        QString trailing;
        QString icon;
        // Title in medium weight.
        bool strong = false;
        // Symbol in the accent colour.
        bool tintedIcon = false;
    };

    QLineEdit* field() const { return m_field; }
    QListView* list() const { return m_list; }
    // The highlighted position; may lie beyond the rows.
    int index() const { return m_index; }
    int count() const;

protected:
    SearchListDialog(const QString& symbol, const QString& placeholder, QWidget* parent);

public:
    // Computes the rows again for an unchanged query (the library or the state changed).
    void refresh() { evaluate(false); }

protected:
    // Computes the rows for the field's text and shows them with `showRows`; `queryChanged`
    // when the text was edited.
    virtual void evaluate(bool queryChanged) = 0;
    virtual void activate(int row) = 0;

    // `queryChanged` brings the highlight back to the first row. While more rows are still to
    // come (`complete` off), no rows show an empty list rather than the empty state.
    void showRows(const QList<Row>& rows, bool queryChanged, bool complete = true);
    // Shown instead of the list while there are no rows and none are coming.
    void setEmptyState(QWidget* empty);
    // Under the list, below a divider.
    void setFooter(QWidget* footer);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void moveIndex(int to);
    void showIndex();

    QLineEdit* m_field = nullptr;
    QListView* m_list = nullptr;
    QStackedWidget* m_stack = nullptr;
    RowsModel* m_model = nullptr;
    int m_index = 0;
};

// A row of the panel: symbol, title over an optional subtitle, and a right-aligned text; the
// highlighted row in the accent colour with white text.
class SearchRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
