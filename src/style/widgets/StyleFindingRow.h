#pragma once

#include "style/StyleIssue.h"

#include <QAbstractButton>

class QLabel;
class QToolButton;

// One finding in the style panel: the rule's dot, the message and the text around it, the
// whole row one flat button; a finding with a fix also has the small button "Opravit" at its
// top trailing corner, with room kept free for it. Rows are reused as the findings change.
class StyleFindingRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit StyleFindingRow(QWidget* parent = nullptr);

    void setFinding(const StyleIssue& issue, const QString& context);
    const StyleIssue& issue() const { return m_issue; }

    QLabel* messageLabel() const { return m_message; }
    QLabel* contextLabel() const { return m_context; }
    // Hidden for a finding without a fix.
    QToolButton* fixButton() const { return m_fix; }

signals:
    void fixClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeFixButton();

    StyleIssue m_issue;
    QLabel* m_message = nullptr;
    QLabel* m_context = nullptr;
    QToolButton* m_fix = nullptr;
};
