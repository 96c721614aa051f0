#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <optional>

#include "publishing/PublishRecords.h"
#include "publishing/PublishTarget.h"

class LibraryStore;
class Opener;
class LibrarySheet;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The publish dialog over the main window: sends one sheet to one of the user's blogs as a
// new post, or as an update of the post this sheet made there before. The user chooses only
// the target, draft or published, and whether the sheet's tags go along; everything else
// comes from the sheet. A sealed sheet cannot be published, and an open locked sheet is
// published only after the user agrees. Closing does not stop a publish that has started:
// its record is still written (PublishRun).
class PublishView : public QDialog {
    Q_OBJECT
public:
    PublishView(LibraryStore& library, Opener& opener, LibrarySheet* sheet, QWidget* parent = nullptr);

    // Asked before a locked sheet's text leaves the computer; the default asks the user.
    std::function<bool()> confirmLocked;

    void publish();

    bool working() const { return m_working; }
    std::optional<QUuid> targetID() const { return m_targetID; }
    bool draft() const { return m_draft; }
    const std::optional<PublishResult>& result() const { return m_result; }

    QComboBox* targetPicker() const { return m_picker; }
    QRadioButton* draftButton() const { return m_draftButton; }
    QRadioButton* publishNowButton() const { return m_publishNowButton; }
    QCheckBox* tagsToggle() const { return m_tagsToggle; }
    QLabel* previousLabel() const { return m_previous; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* resultLabel() const { return m_resultLabel; }
    QPushButton* viewLink() const { return m_viewLink; }
    QPushButton* editLink() const { return m_editLink; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* defaultButton() const { return m_default; }
    QLabel* noTargetsLabel() const { return m_noTargets; }

private:
    std::optional<PublishTarget> target() const;
    void refresh();
    void finished(const std::optional<PublishResult>& result, const QString& error);

    LibraryStore& m_library;
    Opener& m_opener;
    QPointer<LibrarySheet> m_sheet;
    QList<PublishTarget> m_targets;
    std::optional<QUuid> m_targetID;
    bool m_draft = true;
    bool m_includeTags = true;
    bool m_working = false;
    std::optional<QString> m_errorText;
    std::optional<PublishResult> m_result;

    QLabel* m_noTargets = nullptr;
    QPushButton* m_openSettings = nullptr;
    QWidget* m_formBox = nullptr;
    QFormLayout* m_form = nullptr;
    QComboBox* m_picker = nullptr;
    QRadioButton* m_draftButton = nullptr;
    QRadioButton* m_publishNowButton = nullptr;
    QCheckBox* m_tagsToggle = nullptr;
    QLabel* m_previous = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_resultBox = nullptr;
    QLabel* m_resultLabel = nullptr;
    QPushButton* m_viewLink = nullptr;
    QPushButton* m_editLink = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_default = nullptr;
    QWidget* m_progress = nullptr;
};
