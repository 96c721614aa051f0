#pragma once

#include <QObject>
#include <QString>
#include <memory>

class DelayedCall;

// The text of a research note or web clip while the viewer edits it: read once as UTF-8 and
// written back atomically 0.6 s after the last change, or at once when the editor goes away.
// A file that is not valid UTF-8 opens read-only, so that a save can never replace what
// could not be read.
class ResearchTextDocument : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 saveDelayMs = 600;

    explicit ResearchTextDocument(const QString& path, QObject* parent = nullptr);
    // Writes a pending change.
    ~ResearchTextDocument() override;

    QString path() const { return m_path; }
    QString text() const { return m_text; }
    bool readOnly() const { return m_readOnly; }
    bool hasPendingSave() const;

    // The editor's text after a change; schedules the save.
    void edited(const QString& text);
    // Writes a pending change now.
    void flush();

signals:
    // The system's reason, when a save failed; the text stays in the editor.
    void saveFailed(const QString& reason);

private:
    void save();

    QString m_path;
    QString m_text;
    bool m_readOnly = false;
    std::unique_ptr<DelayedCall> m_save;
};
