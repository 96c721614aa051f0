#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

class AppServices;
class AppState;
class QTabWidget;
class QVBoxLayout;

// The settings window: five tabs of sections whose controls store their setting the moment
// they change; there is nothing to apply or cancel. It opens on the tab shown last. The
// sections of other subsystems join their tab through `addSection`; a tab without any
// section is not shown.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(AppState& state, AppServices& services, QWidget* parent = nullptr);

    // The tags of the tabs in their order; "settingsTab" stores one of them.
    static QStringList tabTags();

    // Puts a section at the end of the tab `tag`.
    void addSection(const QString& tag, QWidget* section);

    QTabWidget* tabs() const { return m_tabs; }
    // The tag of the tab shown.
    QString currentTab() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString label(const QString& tag);
    void showTab(const QString& tag);
    static void fitHeight(QWidget* content);

    QTabWidget* m_tabs = nullptr;
    QHash<QString, QWidget*> m_pages;
    QHash<QString, QVBoxLayout*> m_layouts;
};
