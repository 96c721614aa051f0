#pragma once

#include "editor/ThemeEditorModel.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class EditorPreviewCard;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class ThemeSwatchPicker;

// The window in which the author makes custom editor themes: copies of existing themes whose
// name, darkness and five colours can be changed, deleted, imported and exported as theme
// files, and chosen for the editor. Every change is stored at once; there is nothing to
// confirm. The list of themes sits on the left, the form of the selected one on the right;
// above them a strip of swatches chooses the editor's theme among all themes.
class ThemeEditorView : public QWidget {
    Q_OBJECT
public:
    // The file dialogs, alerts and colour picker, replaceable in tests.
    struct Dialogs {
        // The theme files to import; empty when cancelled.
        std::function<QStringList(QWidget* parent)> chooseImportFiles;
        // The destination of an export, proposing a file name; empty when cancelled.
        std::function<QString(QWidget* parent, const QString& proposedName)> chooseExportPath;
        // A modal alert with one button.
        std::function<void(QWidget* parent, const QString& message)> alert;
        std::function<std::optional<QColor>(QWidget* parent, const QColor& current, const QString& title)>
            pickColor;
    };

    explicit ThemeEditorView(QWidget* parent = nullptr);
    ~ThemeEditorView() override;

    void setDialogs(Dialogs dialogs) { m_dialogs = std::move(dialogs); }
    ThemeEditorModel& model() { return m_model; }

    // The controls, for tests.
    QListWidget* list() const { return m_list; }
    QMenu* addMenu() const { return m_addMenu; }
    QToolButton* removeButton() const { return m_removeButton; }
    QStackedWidget* sides() const { return m_sides; }
    QWidget* placeholder() const { return m_placeholder; }
    QLineEdit* nameField() const { return m_name; }
    QCheckBox* darkSwitch() const { return m_dark; }
    QPushButton* useButton() const { return m_use; }
    EditorPreviewCard* previewCard() const { return m_card; }
    ThemeSwatchPicker* swatchPicker() const { return m_swatches; }
    // The colour buttons: paper, text, secondary text, Markdown marks, accent.
    QList<QPushButton*> colorButtons() const { return m_colors; }

    void importThemes();
    void exportSelected();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildList(QWidget* column);
    QWidget* buildForm();
    void rebuildAddMenu();
    void refreshList();
    void refreshForm();
    void editSelected(const std::function<void(CustomTheme&)>& change);
    void pickColor(int field);

    ThemeEditorModel m_model;
    Dialogs m_dialogs;
    ThemeSwatchPicker* m_swatches = nullptr;
    QListWidget* m_list = nullptr;
    QMenu* m_addMenu = nullptr;
    QToolButton* m_removeButton = nullptr;
    QStackedWidget* m_sides = nullptr;
    QWidget* m_placeholder = nullptr;
    QWidget* m_form = nullptr;
    EditorPreviewCard* m_card = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_dark = nullptr;
    QList<QPushButton*> m_colors;
    QPushButton* m_use = nullptr;
    bool m_refreshing = false;
};
