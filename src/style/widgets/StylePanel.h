#pragma once

#include "library/LibrarySheet.h"
#include "style/StylePanelAnalysis.h"
#include "style/StyleRule.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>

class EmptyStateView;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class ReadabilityCard;
class StyleFindingRow;

// The style tab of the inspector for one sheet: the readability card, the two switches of
// the editor's underlining, a switch for each rule with its number of findings, and the
// findings, of which a click selects the text in the editor and "Opravit" applies the fix.
// It always checks with every enabled rule, whatever the editor underlines. Nothing is kept
// here: rule switches go to the setting, jumps and fixes to the editor through the editor
// bus, and the changed text comes back as the sheet's content. The checking runs off the
// main thread (StylePanelAnalysis), so a long sheet costs the keystroke nothing.
class StylePanel : public QScrollArea {
    Q_OBJECT
public:
    explicit StylePanel(QWidget* parent = nullptr);
    ~StylePanel() override;

    // The sheet shown; none (or a sheet locked shut) shows a placeholder.
    void setSheet(LibrarySheet* sheet);
    LibrarySheet* sheet() const { return m_sheet; }

    StylePanelAnalysis& analysis() { return m_analysis; }

    ReadabilityCard* card() const { return m_card; }
    QCheckBox* proofingSwitch() const { return m_proofingSwitch; }
    QCheckBox* styleCheckSwitch() const { return m_styleCheckSwitch; }
    QCheckBox* ruleSwitch(StyleRule rule) const { return m_ruleSwitches.value(rule); }
    // Hidden while the rule is off.
    QLabel* ruleCount(StyleRule rule) const { return m_ruleCounts.value(rule); }
    QLabel* findingsHeader() const { return m_header; }
    QLabel* noFindingsLabel() const { return m_noFindings; }
    EmptyStateView* placeholder() const { return m_placeholder; }
    // The rows shown, in order.
    QList<StyleFindingRow*> rows() const;

signals:
    // A new analysis is on screen.
    void updated();

private:
    void buildRules(QVBoxLayout* column);
    QCheckBox* addSwitchRow(QVBoxLayout* column, const QString& title, const QString& key);
    void settingChanged(const QString& key);
    void refresh();
    void display(const StylePanelAnalysis::Result& result);
    void toggle(StyleRule rule);
    void jump(const StyleIssue& issue);
    void fix(const StyleIssue& issue);
    QSet<StyleRule> enabledRules() const;

    QPointer<LibrarySheet> m_sheet;
    QList<QMetaObject::Connection> m_sheetConnections;
    StylePanelAnalysis m_analysis;

    QWidget* m_content = nullptr;
    EmptyStateView* m_placeholder = nullptr;
    ReadabilityCard* m_card = nullptr;
    QCheckBox* m_proofingSwitch = nullptr;
    QCheckBox* m_styleCheckSwitch = nullptr;
    QHash<StyleRule, QCheckBox*> m_ruleSwitches;
    QHash<StyleRule, QLabel*> m_ruleCounts;
    QLabel* m_header = nullptr;
    QWidget* m_rowsBox = nullptr;
    QList<StyleFindingRow*> m_rows;
    qsizetype m_shownRows = 0;
    QLabel* m_note = nullptr;
    QWidget* m_noFindingsRow = nullptr;
    QLabel* m_noFindings = nullptr;
};
