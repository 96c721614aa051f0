#pragma once

#include <QFrame>
#include <QPointer>

class LibrarySheet;
class Panels;
class QPushButton;

// The notice over the editor of a sheet whose file a sync tool left in conflict. Its button
// only names the sheet in the state; the main window opens the resolver for it.
class ConflictBanner : public QFrame {
    Q_OBJECT
public:
    ConflictBanner(Panels& panels, LibrarySheet* sheet, QWidget* parent = nullptr);

    void setSheet(LibrarySheet* sheet);
    QPushButton* resolveButton() const { return m_button; }

private:
    Panels& m_panels;
    QPointer<LibrarySheet> m_sheet;
    QPushButton* m_button = nullptr;
};
