#pragma once

#include "export/BookExportLogic.h"

#include <QDialog>

class ExportStylePicker;
class LibraryStore;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// The dialog that turns a group into a book: title, author, format, layout options, export
// style, e-book metadata, print-ready settings and colophon, and the list of chapters. The
// shared book settings are written as their controls change; the group's colophon, e-book and
// print values only by "Exportovat…", which saves every chapter, closes the dialog and starts
// the export on the next turn of the event loop.
class BookExportDialog : public QDialog {
    Q_OBJECT
public:
    BookExportDialog(LibraryStore& library, const QString& group, QWidget* parent = nullptr);

    const BookExportLogic::State& state() const { return m_state; }
    QLabel* contentsHeader() const { return m_contentsHeader; }
    QPushButton* exportButton() const { return m_export; }
    QComboBox* formatBox() const { return m_format; }
    QCheckBox* pageBreaksBox() const { return m_pageBreaks; }
    QCheckBox* normostranaBox() const { return m_normostrana; }
    QCheckBox* subgroupsBox() const { return m_subgroups; }
    ExportStylePicker* stylePicker() const { return m_style; }
    QGroupBox* ebookSection() const { return m_ebook; }
    QGroupBox* printSection() const { return m_print; }
    QCheckBox* colophonBox() const { return m_useColophon; }
    QLineEdit* titleField() const { return m_title; }
    QCheckBox* printBox() const { return m_usePrint; }

    // "Exportovat…": stores, closes, then exports.
    void startExport();

private:
    void buildBook(QVBoxLayout* form);
    void buildEbook(QVBoxLayout* form);
    void buildPrint(QVBoxLayout* form);
    void buildColophon(QVBoxLayout* form);
    void buildContents(QVBoxLayout* form);
    void refresh();
    void refreshCover();

    LibraryStore& m_library;
    QString m_group;
    BookExportLogic::State m_state;

    QLineEdit* m_title;
    QLineEdit* m_author;
    QComboBox* m_format;
    QCheckBox* m_subgroups;
    QCheckBox* m_pageBreaks;
    QCheckBox* m_normostrana;
    ExportStylePicker* m_style;
    QGroupBox* m_ebook;
    QLabel* m_cover;
    QPushButton* m_chooseCover;
    QPushButton* m_removeCover;
    QGroupBox* m_print;
    QCheckBox* m_usePrint;
    QWidget* m_printFields;
    QLabel* m_printFooter;
    QCheckBox* m_useColophon;
    QWidget* m_colophonFields;
    QLineEdit* m_holder;
    QLabel* m_isbnWarning;
    QLineEdit* m_isbn;
    QLabel* m_contentsHeader;
    QLabel* m_empty;
    QWidget* m_rows;
    QPushButton* m_export;
};
