#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The placeholder shown where a list, an editor or a result area has nothing to show: a large
// symbol, a title, an optional explanation and an optional button for the obvious next step.
class EmptyStateView : public QWidget {
    Q_OBJECT
public:
    // `symbol` names an icon of the desktop's icon theme. The button appears only with both
    // a title and an action.
    EmptyStateView(const QString& symbol, const QString& title,
                   const std::optional<QString>& message = std::nullopt,
                   const std::optional<QString>& actionTitle = std::nullopt,
                   std::function<void()> action = {}, QWidget* parent = nullptr);

    QLabel* symbolLabel() const { return m_symbol; }
    QLabel* titleLabel() const { return m_title; }
    // Nothing without a message or a button.
    QLabel* messageLabel() const { return m_message; }
    QPushButton* actionButton() const { return m_button; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintSymbol();
    void placeColumn();

    int columnWidth(int width) const;

    QString m_symbolName;
    QWidget* m_column = nullptr;
    QLabel* m_symbol = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_button = nullptr;
};
