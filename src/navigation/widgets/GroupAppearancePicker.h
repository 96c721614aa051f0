#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class LibraryStore;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Chooses a group's colour and icon. Every click is stored at once through the store; the
// picker redraws from what is stored. `onDone` closes it.
class GroupAppearancePicker : public QWidget {
    Q_OBJECT
public:
    GroupAppearancePicker(LibraryStore& library, const QString& path, std::function<void()> onDone,
                          QWidget* parent = nullptr);

    QPushButton* defaultButton() const { return m_default; }
    QPushButton* doneButton() const { return m_done; }
    QLineEdit* customEmojiField() const { return m_customEmoji; }
    const QList<QToolButton*>& swatchButtons() const { return m_swatches; }
    const QList<QToolButton*>& symbolButtons() const { return m_symbols; }
    const QList<QToolButton*>& emojiButtons() const { return m_emoji; }

private:
    void refresh();
    QColor tint() const;
    QWidget* grid(const QStringList& icons, QList<QToolButton*>& buttons, bool emoji);

    LibraryStore& m_library;
    QString m_path;
    std::function<void()> m_onDone;
    QLabel* m_tile = nullptr;
    QPushButton* m_default = nullptr;
    QPushButton* m_done = nullptr;
    QLineEdit* m_customEmoji = nullptr;
    QList<QToolButton*> m_swatches;
    QList<QToolButton*> m_symbols;
    QList<QToolButton*> m_emoji;
};
