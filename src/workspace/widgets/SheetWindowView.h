#pragma once

#include "workspace/SecondEditors.h"

#include <QPointer>
#include <QWidget>

class LibraryStore;
class LockActions;
class Opener;
class SheetActions;
class EmptyStateView;
class LibrarySheet;
class StyledEditor;

// One sheet in a window of its own, opened for the sheet's path. The window keeps its sheet
// through renames, moves and a new scan of the folder; a trashed or vanished sheet shows a
// placeholder until it comes back. Whenever any window of the application closes, the
// window's sheet is saved under its final name.
class SheetWindowView : public QWidget {
    Q_OBJECT
public:
    SheetWindowView(LibraryStore& library, SheetActions& actions, LockActions& lock, Opener& opener,
                    const QString& relPath, QWidget* parent = nullptr);
    ~SheetWindowView() override;

    // The window's sheet, or none.
    LibrarySheet* sheet() const;
    // The editor while the sheet is shown.
    StyledEditor* editor() const { return m_editor; }
    EmptyStateView* placeholder() const { return m_placeholder; }
    QString subtitle() const { return m_subtitle; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    LibraryStore& m_library;
    SheetActions& m_actions;
    LockActions& m_lock;
    Opener& m_opener;
    SecondEditors::WindowSheet m_target;
    QString m_subtitle;
    StyledEditor* m_editor = nullptr;
    EmptyStateView* m_placeholder = nullptr;
    QList<QMetaObject::Connection> m_sheetConnections;
};
