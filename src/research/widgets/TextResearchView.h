#pragma once

#include <QPlainTextEdit>

class ResearchTextDocument;

// A research note or web clip as plain text in a serif face, saved by its document 0.6 s
// after the last change and at once when the view goes away. A file that is not UTF-8 is
// shown read-only with a word why.
class TextResearchView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextResearchView(const QString& path, QWidget* parent = nullptr);
    ~TextResearchView() override;

    ResearchTextDocument& textDocument() const { return *m_document; }

signals:
    void saveFailed(const QString& reason);

private:
    ResearchTextDocument* m_document = nullptr;
};
