#pragma once

#include <QGroupBox>
#include <functional>

class AppState;
class QLabel;
class QPushButton;

// Where the library lies: its folder, the choice of another one (moving the library there or
// only switching to it) and the folder shown in the file manager.
class LibraryFolderSection : public QGroupBox {
    Q_OBJECT
public:
    enum class Answer { Move, SwitchOnly, Cancel };

    LibraryFolderSection(AppState& state, QWidget* parent = nullptr);

    // Moves or switches the library to `target`, asking first; a folder inside the library is
    // refused with a message, the current folder changes nothing.
    void switchLibrary(const QString& target);

    // Tests answer the question in place of the user: target → answer.
    void setAsker(std::function<Answer(const QString&)> asker) { m_ask = std::move(asker); }

    QLabel* pathLabel() const { return m_path; }
    QPushButton* changeButton() const { return m_change; }

private:
    void chooseFolder();
    Answer ask(const QString& target);
    void showPath();

    AppState& m_state;
    QLabel* m_path = nullptr;
    QPushButton* m_change = nullptr;
    std::function<Answer(const QString&)> m_ask;
};
