#include "navigation/widgets/ConflictBanner.h"

#include "library/LibrarySheet.h"
#include "platform/widgets/SymbolIcon.h"
#include "shell/Panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ConflictBanner::ConflictBanner(Panels& panels, LibrarySheet* sheet, QWidget* parent)
    : QFrame(parent), m_panels(panels), m_sheet(sheet)
{
    setObjectName(QStringLiteral("conflictBanner"));
    setStyleSheet(
        QStringLiteral("#conflictBanner { background: palette(window); border: 1px solid palette(mid); "
                       "border-radius: 15px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 14, 6);
    row->setSpacing(10);
    auto* symbol = new QLabel(this);
    const QIcon icon =
        SymbolIcon::icon(QStringLiteral("exclamationmark.icloud"), QStringLiteral("dialog-warning"));
    if (!icon.isNull())
        symbol->setPixmap(icon.pixmap(16, 16));
    else
        symbol->setText(QStringLiteral("⚠"));
    symbol->setStyleSheet(QStringLiteral("color: #ff9500;"));
    row->addWidget(symbol);
    row->addWidget(new QLabel(tr("Tento list byl současně upraven na jiném zařízení."), this));
    m_button = new QPushButton(tr("Porovnat a vyřešit…"), this);
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_sheet)
            m_panels.setConflictSheetID(m_sheet->id());
    });
    row->addWidget(m_button);
}

void ConflictBanner::setSheet(LibrarySheet* sheet)
{
    m_sheet = sheet;
}
