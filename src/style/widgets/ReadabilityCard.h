#pragma once

#include "style/Readability.h"

#include <QFrame>

class QLabel;

// The card at the top of the style panel: the LIX index with its band, the average sentence,
// the share of dialogue, weak verbs and the most frequent words, or a short message while the
// text is too short to rate. It keeps nothing but what it was last given.
class ReadabilityCard : public QFrame {
    Q_OBJECT
public:
    explicit ReadabilityCard(QWidget* parent = nullptr);

    void setReadability(const Readability& r);

    bool showsFigures() const;
    QLabel* lixLabel() const { return m_lix; }
    QLabel* levelLabel() const { return m_level; }
    QLabel* averageSentenceLabel() const { return m_average; }
    QLabel* dialogsLabel() const { return m_dialogs; }
    // Hidden without weak verbs.
    QLabel* weakVerbsLabel() const { return m_weakVerbs; }
    // Hidden without frequent words.
    QLabel* topWordsLabel() const { return m_topWords; }
    QLabel* shortMessageLabel() const { return m_shortMessage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A label and its value on one baseline; returns the value's label.
    QLabel* addStatRow(const QString& label, QWidget* parent);

    QWidget* m_figures = nullptr;
    QLabel* m_lix = nullptr;
    QLabel* m_level = nullptr;
    QLabel* m_average = nullptr;
    QLabel* m_dialogs = nullptr;
    QWidget* m_weakVerbsRow = nullptr;
    QLabel* m_weakVerbs = nullptr;
    QLabel* m_topWords = nullptr;
    QLabel* m_shortMessage = nullptr;
};
