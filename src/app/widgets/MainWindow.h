#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

class AppServices;
class AppState;
class EmptyStateView;
class QMessageBox;
class QSplitter;
class ResearchViewer;
class TextPrompt;
class TourView;
class UnsavedTextGuard;
class VelloraCommands;

// The main window: groups, sheets and the editor in three columns with the inspector on the
// right, the menu bar, focus mode as collapsed side columns, the dialogs the state asks for
// (the tour, the named-version prompt, the library error alert) and the application's
// activation. The sidebar and the list take the editor theme's colours when the whole window
// is themed. Columns whose views are not built yet hold an empty placeholder.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Which of the two leading columns are shown; the editor always is.
    struct Columns {
        bool sidebar = true;
        bool list = true;
        bool operator==(const Columns&) const = default;
    };

    static constexpr int collapseMs = 250;

    // The system commands of the menus use `services`.
    MainWindow(AppState& state, AppServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    Columns columns() const { return m_columns; }
    void setColumns(Columns columns);

    QSplitter* splitter() const { return m_splitter; }
    QWidget* sidebarColumn() const { return m_sidebar; }
    QWidget* listColumn() const { return m_list; }
    QWidget* detailColumn() const { return m_detail; }
    QWidget* inspectorColumn() const { return m_inspector; }
    // The library error alert while it is shown, else nothing.
    QMessageBox* errorAlert() const;
    // The prompt for a version's name while `askNamedVersion` is set, else nothing.
    TextPrompt* namedVersionPrompt() const;
    // The tour while `showTour` is set, else nothing.
    TourView* tour() const;
    VelloraCommands* commands() const { return m_commands; }
    // The research item beside the editor while `researchURL` names one, else nothing.
    ResearchViewer* researchViewer() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusModeChanged();
    void applyColumns(bool animated);
    void showColumn(QWidget* column, bool shown, bool animated);
    void refreshErrorAlert();
    void refreshNamedVersionPrompt();
    void refreshTour();
    void refreshResearchViewer();
    // Shows the dialog `make` builds while `wanted` holds and closes it when it no longer does;
    // `closed` runs however it went away.
    template <typename Dialog>
    void presentWhile(bool wanted, QPointer<Dialog>& shown, const std::function<Dialog*()>& make,
                      const std::function<void(Dialog*, int)>& closed);
    void applicationStateChanged(Qt::ApplicationState applicationState);
    void applicationQuits();

    AppState& m_state;
    UnsavedTextGuard& m_unsavedTextGuard;
    QSplitter* m_splitter = nullptr;
    QWidget* m_sidebar = nullptr;
    QWidget* m_list = nullptr;
    QWidget* m_detail = nullptr;
    QWidget* m_inspector = nullptr;
    Columns m_columns;
    Columns m_columnsBeforeFocus;
    bool m_dashboardBeforeFocus = false;
    // Whether the application became active since the window first appeared.
    bool m_activatedOnce = false;
    QPointer<QMessageBox> m_errorAlert;
    // Shown, but not yet on screen: the error alert waits. A dialog mapped before its parent
    // is placed beneath it by some window managers, where it takes the input unseen.
    bool m_awaitingExposure = false;
    QPointer<TextPrompt> m_namedVersionPrompt;
    QPointer<TourView> m_tour;
    VelloraCommands* m_commands = nullptr;
    QSplitter* m_detailSplit = nullptr;
    QPointer<ResearchViewer> m_researchViewer;
};
