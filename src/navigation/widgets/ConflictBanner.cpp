/*
 * Builds a one-row notice of a tinted symbol, a wrapping message and a button. A click looks up
 * the sheet held at that moment and writes its id to the panels, so setSheet can point the banner
 * at another sheet without rebuilding or reconnecting anything.
 */
#include "navigation/widgets/ConflictBanner.h"

#include "library/LibrarySheet.h"
#include "navigation/widgets/GroupIconImage.h"
#include "shell/Panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ConflictBanner::ConflictBanner(Panels& panels, LibrarySheet* sheet, QWidget* parent)
    : QFrame(parent), m_panels(panels), m_sheet(sheet)
{
    // The style sheet below selects by this name, so the border and background stay off the child
    // labels and button.
    setObjectName(QStringLiteral("conflictBanner"));
    setStyleSheet(
        QStringLiteral("#conflictBanner { background: palette(window); border: 1px solid palette(mid); "
                       "border-radius: 15px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 14, 6);
    row->setSpacing(10);
    // The warning in orange, whatever the theme.
    auto* symbol = new QLabel(this);
    symbol->setObjectName(QStringLiteral("conflictSymbol"));
    symbol->setPixmap(GroupIconImage::pixmap(QStringLiteral("exclamationmark.icloud"), 16, QColor(0xff, 0x95, 0x00),
                                             devicePixelRatioF()));
    row->addWidget(symbol);
    // A narrow editor column wraps the message rather than pushing the banner past its edges.
    auto* message = new QLabel(tr("Tento list byl současně upraven na jiném zařízení."), this);
    message->setWordWrap(true);
    message->setMinimumWidth(120);
    row->addWidget(message, 1);
    m_button = new QPushButton(tr("Porovnat a vyřešit…"), this);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // The guarded pointer turns null when the sheet is destroyed, and a click then does
        // nothing.
        if (m_sheet)
            m_panels.setConflictSheetID(m_sheet->id());
    });
    row->addWidget(m_button);
}

void ConflictBanner::setSheet(LibrarySheet* sheet)
{
    m_sheet = sheet;
}
