#pragma once

#include "navigation/FileManager.h"
#include "text/TextTools.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class LibraryStore;
class LibrarySheet;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;

// One inline comment of a sheet's text: clicking it takes the editor there; a reply is
// inserted right after it and resolving removes it, both as requests to the sheet's editor,
// so the change reaches the sheet like typed text.
class CommentRow : public QWidget {
    Q_OBJECT
public:
    CommentRow(const TextTools::Comment& comment, LibrarySheet* sheet, bool isReply,
               QWidget* parent = nullptr);

    static constexpr int bodyLines = 4;

    // The comment's range in the sheet's text as it is now: where it was when the row was
    // built, else where the same comment moved to (the nearest one when it occurs more than
    // once); nothing once it is gone.
    std::optional<TextRange> currentRange() const;
    // The comment inserted for a reply: signed when a signature is set, and with any "<<}"
    // in the reply broken up so that it cannot end the comment early.
    static QString replyComment(const QString& reply, const std::optional<QString>& signature);

    void jump();
    void send();
    void resolve();

    QPushButton* commentButton() const { return m_button; }
    QLabel* authorLabel() const { return m_author; }
    QLabel* bodyLabel() const { return m_body; }
    QPushButton* replyButton() const { return m_replyToggle; }
    QPushButton* resolveButton() const { return m_resolve; }
    QLineEdit* replyField() const { return m_reply; }
    QPushButton* sendButton() const { return m_send; }
    bool isReply() const { return m_isReply; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setReplying(bool on);
    // The body in at most `bodyLines` lines of the width it has, the last one elided, and
    // the row as tall as that.
    void fitBody();

    TextTools::Comment m_comment;
    QString m_bodyText;
    QString m_raw;
    QPointer<LibrarySheet> m_sheet;
    bool m_isReply = false;
    QPushButton* m_button = nullptr;
    QLabel* m_author = nullptr;
    QLabel* m_body = nullptr;
    QPushButton* m_replyToggle = nullptr;
    QPushButton* m_resolve = nullptr;
    QWidget* m_replyRow = nullptr;
    QLineEdit* m_reply = nullptr;
    QPushButton* m_send = nullptr;
};

// The notes tab of the inspector for one sheet: the comments of its text, its private notes
// and its attachments. The notes are written 0.6 s after the last change, and at once when
// the panel goes away with a save still pending, always to the panel's own sheet.
class NotesPanel : public QWidget {
    Q_OBJECT
public:
    NotesPanel(LibraryStore& library, LibrarySheet* sheet, QWidget* parent = nullptr);
    ~NotesPanel() override;

    static constexpr int saveDelayMs = 600;

    LibrarySheet* sheet() const { return m_sheet; }
    QPlainTextEdit* notesEditor() const { return m_notes; }
    QTimer* saveTimer() const { return m_saveTimer; }
    QList<CommentRow*> commentRows() const;
    QLabel* commentsHeader() const { return m_commentsHeader; }
    QToolButton* addButton() const { return m_add; }
    QListWidget* attachmentList() const { return m_attachments; }

    // Writes a pending save now; nothing when no save was ever scheduled.
    void flush();
    void addFiles(const QStringList& paths);
    // Adds the file URLs of a drop; false (refused) for a sheet in the trash.
    bool dropUrls(const QList<QUrl>& urls);
    // Asks for files to add; replaced by tests.
    std::function<QStringList(QWidget*)> chooseFiles;
    // Opens or shows an attachment; replaced by tests.
    std::function<bool(const QString&)> openFile;
    std::function<void(const QString&, FileManager::Failed)> revealFile;

    void refreshComments();
    void refreshAttachments();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshTrashed();
    void attachmentMenu(const QPoint& point);
    void openAttachment(const QString& path);

    LibraryStore& m_library;
    QPointer<LibrarySheet> m_sheet;
    QWidget* m_commentsSection = nullptr;
    QLabel* m_commentsHeader = nullptr;
    QVBoxLayout* m_commentRows = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QTimer* m_saveTimer = nullptr;
    QTimer* m_commentsTimer = nullptr;
    bool m_saveScheduled = false;
    QToolButton* m_add = nullptr;
    QWidget* m_box = nullptr;
    QLabel* m_emptyHint = nullptr;
    QListWidget* m_attachments = nullptr;
    bool m_dropTargeted = false;
};
