/*
 * Builds a small rich-text document from the card's inputs and paints it on a rounded background
 * in the theme's colour. rebuild writes fonts, colours and spacing straight into the document's
 * formats, so a change of inputs, of the custom themes or of the window's palette has to go
 * through it again; a repaint alone would show the old look. Painting and the height calculation
 * only fit the finished document to a width, and both must use the same margins.
 */
#include "editor/widgets/EditorPreviewCard.h"

#include "editor/Theme.h"
#include "editor/widgets/ThemeSwatchPicker.h"
#include "platform/Settings.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>

namespace {

constexpr int marginX = 22;
constexpr int marginY = 18;
constexpr qreal cornerRadius = 10;

} // namespace

EditorPreviewCard::EditorPreviewCard(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(tr("Náhled textu v editoru"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The document's default margin would add to marginX and marginY, which are meant to be the
    // whole padding.
    m_sample.setDocumentMargin(0);
    // Fills the sample for the default inputs, since setInputs returns early when it is given
    // those same values.
    rebuild();
    // A custom theme's colours can change under the same id.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("customThemes"))
            rebuild();
    });
}

void EditorPreviewCard::setInputs(const Inputs& inputs)
{
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    rebuild();
}

Appearance EditorPreviewCard::themedAppearance() const
{
    return Theme::palette(m_inputs.theme).effectiveAppearance(surroundingAppearance(this));
}

QFont EditorPreviewCard::cardFont(double size, bool bold) const
{
    QFont font;
    if (m_inputs.font == u"mono") {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    } else if (m_inputs.font == u"serif") {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setFamilies({QStringLiteral("serif")});
        font.setStyleHint(QFont::Serif);
    } else if (m_inputs.font == u"sans") {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    } else {
        // A family that is not installed falls back to the platform's choice.
        font = QFont(m_inputs.font);
    }
    // A pixel size must be above zero, so tiny sizes stop at 1. Font size 17 has the base 14.45,
    // which gives 14 pixels for the body; the heading, 1.4 times the base, is 20.23 and gives 20.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    return font;
}

void EditorPreviewCard::rebuild()
{
    const Theme::Palette palette = Theme::palette(m_inputs.theme);
    const Appearance scheme = themedAppearance();
    const double b = baseSize(m_inputs.fontSize);
    const QColor text = palette.text.resolved(scheme);
    const QColor markup = palette.markup.resolved(scheme);

    m_sample.clear();
    QTextCursor cursor(&m_sample);
    QTextCharFormat plain;
    plain.setFont(cardFont(b, false));
    plain.setForeground(text);
    QTextCharFormat bold = plain;
    bold.setFont(cardFont(b, true));
    QTextCharFormat marks = plain;
    marks.setForeground(markup);

    QTextBlockFormat heading;
    heading.setBottomMargin(0.6 * b);
    // A cleared document still holds one empty block, so the heading formats that one; inserting a
    // block would leave a blank line above it.
    cursor.setBlockFormat(heading);
    QTextCharFormat headingMark = marks;
    headingMark.setFont(cardFont(1.4 * b, true));
    QTextCharFormat headingText = headingMark;
    headingText.setForeground(text);
    cursor.insertText(QStringLiteral("#"), headingMark);
    // Four points between the mark and the words.
    QTextCharFormat gap = headingText;
    gap.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // Absolute letter spacing is added to the space's own advance, so a space 5 wide gets -1 to
    // end up at 4.
    gap.setFontLetterSpacing(4 - QFontMetricsF(headingText.font()).horizontalAdvance(u' '));
    cursor.insertText(QStringLiteral(" "), gap);
    cursor.insertText(tr("Kapitola první"), headingText);

    QTextBlockFormat paragraph;
    // Only the excess over single spacing goes between the lines: 1.32 at base 14.45 adds 0.32 *
    // 14.45, about 4.6. A spacing below 1 adds nothing.
    paragraph.setLineHeight(std::max(0.0, (m_inputs.lineSpacing - 1) * b),
                            QTextBlockFormat::LineDistanceHeight);
    cursor.insertBlock(paragraph);
    cursor.insertText(tr("Byl pozdní večer – první máj. Večerní máj – byl lásky čas. "), plain);
    cursor.insertText(QStringLiteral("**"), marks);
    cursor.insertText(tr("Hrdliččin"), bold);
    cursor.insertText(QStringLiteral("**"), marks);
    cursor.insertText(tr(" zval ku lásce hlas, kde borový zaváněl háj."), plain);

    if (m_inputs.bookLayout) {
        QTextBlockFormat indented = paragraph;
        indented.setTextIndent(1.6 * b);
        // Closer to the first paragraph than the heading is: the card's gap less 0.45 b.
        indented.setTopMargin(0.6 * b - 0.45 * b);
        cursor.insertBlock(indented);
        cursor.insertText(tr("Tak jako tak se vracel domů, kde na něj čekal tichý dům a otevřené okno."),
                          plain);
    }
    m_sample.setTextWidth(std::max(1, width() - 2 * marginX));
    // The height depends on the text just laid out, so the parent layout has to ask for it again.
    updateGeometry();
    update();
}

int EditorPreviewCard::heightForWidth(int width) const
{
    // The layout depends on the width only; the copy keeps the shown one untouched.
    std::unique_ptr<QTextDocument> clone(m_sample.clone());
    // A card 420 wide lays its text out at 376, and the two vertical margins then add 36 to the
    // height.
    clone->setTextWidth(std::max(1, width - 2 * marginX));
    return int(std::ceil(clone->size().height())) + 2 * marginY;
}

QSize EditorPreviewCard::sizeHint() const
{
    return QSize(420, heightForWidth(420));
}

void EditorPreviewCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The automatic themes follow the window's scheme.
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}

void EditorPreviewCard::paintEvent(QPaintEvent*)
{
    // A resize does not lay the text out by itself; the new width is picked up before drawing.
    if (m_sample.textWidth() != width() - 2 * marginX)
        m_sample.setTextWidth(std::max(1, width() - 2 * marginX));
    const Appearance scheme = themedAppearance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, the one-pixel border covers whole pixels and is not cut off at the
    // widget's edge.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.fillPath(shape, Theme::palette(m_inputs.theme).background.resolved(scheme));
    // The border has to stand out from the window around the card, so it follows the window's
    // appearance, while the background and text follow the theme's.
    QColor border = surroundingAppearance(this) == Appearance::Dark ? QColor(Qt::white) : QColor(Qt::black);
    border.setAlphaF(0.1f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
    painter.translate(marginX, marginY);
    m_sample.drawContents(&painter);
}
