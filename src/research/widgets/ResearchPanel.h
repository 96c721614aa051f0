#pragma once

#include "research/ResearchItem.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>

class AppState;
class LibrarySheet;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class WebClipFetcher;

// The research tab of the inspector: the material of the selected sheet's book, newest first.
// Files come in through the add menu or by dropping them on the panel, a web page through the
// web clip dialog, a note through "Nová poznámka"; a row opens its item in the viewer beside
// the editor (by setting `AppState::researchURL`), and its menu reveals, opens elsewhere or
// deletes it. The list follows the store's research revision.
class ResearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit ResearchPanel(AppState& state, QWidget* parent = nullptr);
    ~ResearchPanel() override;

    void setSheet(LibrarySheet* sheet);

    // The sheet's group (the inbox for a sheet in the root) and its book; the inbox without a
    // sheet.
    QString group() const;
    QString book() const;
    QList<ResearchItem> items() const { return m_items; }

    // The add menu's items.
    void addFiles(const QStringList& paths);
    void chooseFiles();
    void newNote();
    void showWebClip();
    // Adds dropped files without opening the viewer.
    void dropFiles(const QStringList& paths);
    void remove(const ResearchItem& item);

    QLabel* headerLabel() const { return m_header; }
    QListWidget* list() const { return m_list; }
    QWidget* emptyState() const { return m_empty; }
    QToolButton* addButton() const { return m_add; }
    QDialog* webClipDialog() const { return m_webClip; }
    QLineEdit* urlField() const { return m_urlField; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* errorLabel() const { return m_error; }
    WebClipFetcher* fetcher() const { return m_fetcher; }
    // The row menu's actions, in order: reveal, open elsewhere, delete.
    QList<QAction*> rowActions(const ResearchItem& item);

    // Starts saving the page typed in the web clip field.
    void fetch();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void refreshSelection();
    void buildWebClip();
    void refreshSaveButton();
    QPixmap thumbnail(const ResearchItem& item);

    AppState& m_state;
    QPointer<LibrarySheet> m_sheet;
    QList<ResearchItem> m_items;
    bool m_dropTargeted = false;
    QLabel* m_header = nullptr;
    QToolButton* m_add = nullptr;
    QStackedWidget* m_stack = nullptr;
    QListWidget* m_list = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_footer = nullptr;
    QDialog* m_webClip = nullptr;
    QLineEdit* m_urlField = nullptr;
    QLabel* m_error = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_save = nullptr;
    WebClipFetcher* m_fetcher = nullptr;
    // A downloaded page being made readable off the main thread, and the number of the request
    // whose page is wanted (a new request or leaving the dialog drops the earlier page).
    bool m_readingPage = false;
    int m_pageRequest = 0;
    QHash<QString, std::pair<QDateTime, QPixmap>> m_thumbnails;
};
