#pragma once

#include "library/ConflictVersions.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class AppState;
class LibrarySheet;
class QPushButton;

// The dialog that shows this computer's text of a sheet beside every conflict copy a sync
// tool left, and lets the author keep one of them (the others go to the version history) or
// keep all (the copies become new sheets in the same group). The store resolves; the dialog
// only lists once when it opens and passes the choice on.
class ConflictResolveView : public QDialog {
    Q_OBJECT
public:
    ConflictResolveView(AppState& state, LibrarySheet* sheet, QWidget* parent = nullptr);

    // Presents the dialog over the window while the state names a sheet in conflict, and
    // clears the name however the dialog closes.
    static void follow(AppState& state, QWidget* window);
    // The dialog over the window while it is open.
    static ConflictResolveView* shown(QWidget* window);

    const QList<ConflictVersion>& versions() const { return m_versions; }
    // The device line of each card, in order.
    QStringList deviceLines() const;
    QStringList infoLines() const;
    // "Ponechat tuto verzi" of each card.
    QList<QPushButton*> keepButtons() const { return m_keep; }
    QPushButton* keepAllButton() const { return m_keepAll; }
    QPushButton* closeButton() const { return m_close; }

    // The device line and the info line of a card.
    static QString deviceLine(const ConflictVersion& version);
    static QString infoLine(const ConflictVersion& version);

private:
    QWidget* card(const ConflictVersion& version);

    AppState& m_state;
    QPointer<LibrarySheet> m_sheet;
    QList<ConflictVersion> m_versions;
    QList<QPushButton*> m_keep;
    QStringList m_deviceLines;
    QStringList m_infoLines;
    QPushButton* m_keepAll = nullptr;
    QPushButton* m_close = nullptr;
};
