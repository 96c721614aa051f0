#pragma once

#include "editor/Theme.h"

#include <QAbstractButton>
#include <QWidget>

class QGridLayout;

// Swatches in rows, one per editor theme (the built-in ones, then the custom ones): each a
// miniature of the theme's paper, heading mark, text and secondary colours with the theme's
// name below. A click chooses the theme; the picker only reports the choice, its owner
// stores it. The row follows the list of custom themes as it changes.
class ThemeSwatchPicker : public QWidget {
    Q_OBJECT
public:
    explicit ThemeSwatchPicker(QWidget* parent = nullptr);
    // `columns` swatches to a row, so a narrow form shows every name whole; 0: one row.
    ThemeSwatchPicker(int columns, QWidget* parent);

    QString selection() const { return m_selection; }
    // Marks the swatch of `id`; an id of no theme marks none.
    void setSelection(const QString& id);
    // The swatch buttons in list order.
    QList<QAbstractButton*> swatches() const;

signals:
    // A swatch was clicked (the chosen one too).
    void chosen(const QString& id);

private:
    void rebuild();

    QGridLayout* m_row = nullptr;
    int m_columns = 0;
    QString m_selection;
};

// One swatch of the picker: the miniature above the theme's name.
class ThemeSwatchButton : public QAbstractButton {
    Q_OBJECT
public:
    ThemeSwatchButton(const Theme::Entry& entry, QWidget* parent = nullptr);

    const Theme::Entry& entry() const { return m_entry; }
    // The appearance the miniature is drawn under: the theme's own, else the window's.
    Appearance themedAppearance() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Theme::Entry m_entry;
};

// The appearance a widget's surroundings show, judged from its window colour.
Appearance surroundingAppearance(const QWidget* widget);
