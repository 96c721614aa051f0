#pragma once

#include <QMenu>
#include <QPointer>

class LibrarySheet;
class LibraryStore;

// The submenu "Stav": the five statuses and "Bez stavu", the current one marked.
class StatusMenu : public QMenu {
    Q_OBJECT
public:
    StatusMenu(LibraryStore& library, LibrarySheet* sheet, QWidget* parent = nullptr);

private:
    void rebuild();

    LibraryStore& m_library;
    QPointer<LibrarySheet> m_sheet;
};
