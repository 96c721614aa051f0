#pragma once

#include "inspector/widgets/EntitySection.h"
#include "inspector/widgets/StatusSynopsisSection.h"
#include "navigation/widgets/TagEditor.h"

#include <QPointer>
#include <QScrollArea>
#include <functional>

class LibraryStore;
class Opener;
class Panels;
class SheetActions;
class AuthorshipSection;
class LibrarySheet;
class LinksSection;
class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;
class RevisionSection;
class SheetGoalSection;
class VersionHistorySection;

// Sections of other folders that the overview places in its column, at a fixed position.
enum class OverviewSlot {
    today,     // first of all, for every sheet; made once
    groupGoal, // after the sheet's goal, for a sheet outside the trash that lies in a group;
               // made anew when the sheet's group changes
};
// Makes a section's content for the sheet (the group goal reads the sheet's group from it).
using OverviewSectionFactory = std::function<QWidget*(LibrarySheet* sheet, QWidget* parent)>;
struct OverviewSection {
    OverviewSlot slot;
    QString title;
    OverviewSectionFactory create;
};

// The inspector's overview of one sheet: a scrolling column of titled sections, in a fixed
// order, each shown under its own condition (five of them are left out for a sheet in the
// trash). It computes no statistics itself: the grid shows the sheet's `textStats`. The
// outline it scans from the text. The status and entity sections are made anew for each
// sheet; every other section stays and follows the sheet.
class DashboardContent : public QScrollArea {
    Q_OBJECT
public:
    DashboardContent(LibraryStore& library, Opener& opener, SheetActions& actions, Panels& panels,
                     const QList<OverviewSection>& joined, QWidget* parent = nullptr);
    void setSheet(LibrarySheet* sheet);
    LibrarySheet* sheet() const { return m_sheet; }

    // The titles of the sections shown now, in order; the authorship section as "".
    QStringList shownSections() const;

    TagEditor* tagEditor() const { return m_tagEditor; }
    StatusSynopsisSection* statusSection() const { return m_status; }
    EntitySection* entitySection() const { return m_entity; }
    SheetGoalSection* goalSection() const { return m_goal; }
    RevisionSection* revisionSection() const { return m_revision; }
    VersionHistorySection* historySection() const { return m_history; }
    LinksSection* linksSection() const { return m_links; }
    AuthorshipSection* authorshipSection() const { return m_authorship; }
    // The statistics grid as (label, value) rows.
    QList<std::pair<QString, QString>> statistics() const;
    // The outline's rows, or none and the hint.
    const QList<QPushButton*>& outlineRows() const { return m_outlineRows; }
    QLabel* outlineHint() const { return m_outlineHint; }

private:
    struct Frame {
        QString title;
        QWidget* frame = nullptr;
        QVBoxLayout* content = nullptr;
    };
    Frame addFrame(const QString& title);
    void sheetChanged();
    void refreshConditions();
    void refreshPerSheet();
    void refreshGroupGoal();
    void refreshStatistics();
    void refreshOutline();

    LibraryStore& m_library;
    Opener& m_opener;
    QPointer<LibrarySheet> m_sheet;
    QVBoxLayout* m_column = nullptr;
    QList<Frame> m_frames;
    Frame m_todayFrame, m_tagsFrame, m_statusFrame, m_entityFrame, m_goalFrame, m_groupGoalFrame,
        m_statsFrame, m_revisionFrame, m_historyFrame, m_linksFrame, m_outlineFrame;
    std::optional<OverviewSection> m_groupGoalSection;
    QPointer<QWidget> m_groupGoal;
    QString m_groupGoalPath;
    QPointer<TagEditor> m_tagEditor;
    QPointer<StatusSynopsisSection> m_status;
    QPointer<EntitySection> m_entity;
    SheetGoalSection* m_goal = nullptr;
    RevisionSection* m_revision = nullptr;
    VersionHistorySection* m_history = nullptr;
    LinksSection* m_links = nullptr;
    AuthorshipSection* m_authorship = nullptr;
    QGridLayout* m_statsGrid = nullptr;
    QList<std::pair<QLabel*, QLabel*>> m_statLabels;
    QList<QPushButton*> m_outlineRows;
    QLabel* m_outlineHint = nullptr;
    QTimer* m_outlineTimer = nullptr;
};
