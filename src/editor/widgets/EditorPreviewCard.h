#pragma once

#include "editor/ThemeColor.h"

#include <QTextDocument>
#include <QWidget>

// A card with a short sample of Markdown (a heading, a paragraph and, in book layout, a second
// indented paragraph) in a given font, size, line spacing and editor theme, as the editor
// will show it. It reads its inputs only and keeps no other state; the card is drawn under
// the theme's own appearance when it has one, else under the window's, and follows changes
// of the custom themes' colours.
class EditorPreviewCard : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString font = QStringLiteral("serif"); // "serif", "sans", "mono" or a family
        double fontSize = 17;
        QString theme = QStringLiteral("auto");
        double lineSpacing = 1.32;
        bool bookLayout = false;
        bool operator==(const Inputs&) const = default;
    };

    explicit EditorPreviewCard(QWidget* parent = nullptr);

    const Inputs& inputs() const { return m_inputs; }
    void setInputs(const Inputs& inputs);

    // The base size of the sample: 0.85 of the font size.
    static double baseSize(double fontSize) { return fontSize * 0.85; }
    Appearance themedAppearance() const;
    // The sample as laid out for the card's width (for tests and the height).
    const QTextDocument& sample() const { return m_sample; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    QFont cardFont(double size, bool bold) const;

    Inputs m_inputs;
    QTextDocument m_sample;
};
