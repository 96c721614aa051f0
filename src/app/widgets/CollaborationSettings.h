#pragma once

#include <QGroupBox>

class LibraryStore;
class QLineEdit;

// Working on one library with an editor or a co-author: whether the library is shared (each
// save then records who edited the sheet last), the user's name, and whether new comments
// are signed with it. The library folder is shared by whatever sync the users choose.
class CollaborationSettings : public QGroupBox {
    Q_OBJECT
public:
    CollaborationSettings(LibraryStore& library, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }

private:
    QLineEdit* m_name = nullptr;
};
