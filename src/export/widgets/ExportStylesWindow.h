#pragma once

#include "export/ExportStyle.h"
#include "platform/WebPreview.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QToolButton;

// The export styles window: the built-in and the user's styles, a copy made from the selected
// one, every field of a user style (saved at each change), a live sample page in the style, and
// the choice of the style used for export. Built-in styles are only shown.
class ExportStylesWindow : public QDialog {
    Q_OBJECT
public:
    explicit ExportStylesWindow(QWidget* parent = nullptr);

    // Shows the one window, creating it when needed.
    static ExportStylesWindow* open(QWidget* parent);

    QString selection() const { return m_selection; }
    void select(const QString& id);
    ExportStyle selected() const;
    void duplicate();
    void remove();
    // Changes a field of the selected user style and stores the list.
    void edit(const std::function<void(ExportStyle&)>& change);

    QListWidget* list() const { return m_list; }
    QWidget* form() const { return m_form; }
    QToolButton* removeButton() const { return m_remove; }
    QPushButton* useButton() const { return m_use; }
    QLabel* usedNote() const { return m_used; }
    QTextBrowser* builtinNote() const { return m_builtinNote; }
    QLineEdit* nameField() const { return m_name; }
    QString previewHtml() const { return m_lastPage; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm(QWidget* form);
    void refreshList();
    void refreshForm();
    void refreshPreview();

    QList<ExportStyle> m_custom;
    QString m_selection;
    bool m_refreshing = false;

    QListWidget* m_list;
    QToolButton* m_remove;
    QWidget* m_form;
    QTextBrowser* m_builtinNote;
    QLineEdit* m_name;
    QComboBox* m_font;
    QDoubleSpinBox* m_fontSize;
    QLabel* m_fontSizeLabel;
    QDoubleSpinBox* m_lineHeight;
    QLabel* m_lineHeightLabel;
    QCheckBox* m_justify;
    QCheckBox* m_indent;
    QComboBox* m_headingFont;
    QDoubleSpinBox* m_headingScale;
    QLabel* m_headingScaleLabel;
    QCheckBox* m_headingCenter;
    QComboBox* m_paper;
    QDoubleSpinBox* m_margin;
    QLabel* m_marginLabel;
    QCheckBox* m_pageNumbers;
    // The web view, or the notice that stands in its place when the engine cannot start.
    std::unique_ptr<WebPreview> m_preview;
    QWidget* m_previewArea = nullptr;
    QString m_lastPage;
    QLabel* m_used;
    QPushButton* m_use;
};
