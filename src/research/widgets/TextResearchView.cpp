#include "research/widgets/TextResearchView.h"

#include "research/ResearchTextDocument.h"

TextResearchView::TextResearchView(const QString& path, QWidget* parent)
    : QPlainTextEdit(parent), m_document(new ResearchTextDocument(path, this))
{
    QFont serif(QStringLiteral("serif"));
    serif.setStyleHint(QFont::Serif);
    serif.setPointSizeF(14);
    setFont(serif);
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(12, 12, 12, 12);
    viewport()->setAutoFillBackground(false);
    setPlainText(m_document->text());
    if (m_document->readOnly()) {
        setReadOnly(true);
        setPlaceholderText(tr("Soubor není v kódování UTF-8, proto ho tu nejde zobrazit ani upravit."));
    }
    // The raw text keeps no-break spaces, which the plain text would turn into spaces.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        QString text = document()->toRawText();
        text.replace(QChar::ParagraphSeparator, u'\n');
        m_document->edited(text);
    });
    connect(m_document, &ResearchTextDocument::saveFailed, this, &TextResearchView::saveFailed);
}

// The document is a child and would save only after the editor is half gone.
TextResearchView::~TextResearchView()
{
    m_document->flush();
}
