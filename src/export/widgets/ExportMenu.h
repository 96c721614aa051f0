#pragma once

#include <QMenu>
#include <QPointer>

class LibrarySheet;
class LibraryStore;

// The editor toolbar's "Exportovat" menu: every way of getting one sheet out of the program
// (each format, standard manuscript pages, printing, formatted copy, Markdown for the web).
// Entries whose export reads the sheet's file save it under its final name first. The editor
// screen shows the menu only for a sheet that is neither trashed nor sealed.
class ExportMenu : public QMenu {
    Q_OBJECT
public:
    ExportMenu(LibraryStore& library, QWidget* parent = nullptr);

    void setSheet(LibrarySheet* sheet);
    LibrarySheet* sheet() const { return m_sheet; }

private:
    void build();
    QWidget* window() const;

    LibraryStore& m_library;
    QPointer<LibrarySheet> m_sheet;
};
