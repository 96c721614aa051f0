#pragma once

#include <QObject>
#include <QPointer>

class AppState;
class PublishView;
class QWidget;

// Shows the publish dialog over the main window for the current sheet while the application
// state asks for it (`showPublish`), and clears the request when the dialog goes, however it
// is closed. With no current sheet nothing is shown and the request is dropped.
class PublishPresenter : public QObject {
    Q_OBJECT
public:
    PublishPresenter(AppState& state, QWidget* window);

    PublishView* dialog() const;

private:
    void refresh();

    AppState& m_state;
    QWidget* m_window;
    QPointer<PublishView> m_dialog;
};
