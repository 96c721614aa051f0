#pragma once

#include "review/DocxReview.h"
#include "text/TextDiff.h"

#include <QDialog>
#include <QPointer>

class LibraryStore;
class Opener;
class Panels;
class LibrarySheet;
class QPushButton;

// The summary of a Word review before it is brought into its sheet: how many changes (with the
// words they add and remove), comments and reviewers, the first changes themselves, and what
// the import will do to the sheet. "Načíst jako revize" applies it; nothing happens otherwise.
class DocxImportView : public QDialog {
    Q_OBJECT
public:
    // Changes listed in the dialog; the count above them gives all.
    static constexpr int kListedHunks = 30;
    // Below this share of the document found in the sheet, the dialog warns that the review
    // may belong elsewhere.
    static constexpr double kWarnBelowShare = 0.6;

    DocxImportView(LibraryStore& library, Opener& opener, Panels& panels, LibrarySheet* sheet,
                   const QString& path, const DocxReview& review, QWidget* parent = nullptr);

    QPushButton* applyButton() const { return m_applyButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    // The change line of the summary, as shown.
    static QString changesText(qsizetype hunks, const TextDiff::WordStats& stats);

private:
    void apply();

    LibraryStore& m_library;
    Opener& m_opener;
    Panels& m_panels;
    QPointer<LibrarySheet> m_sheet;
    DocxReview m_review;
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
