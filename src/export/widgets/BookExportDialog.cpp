/*
 * Builds a scrolling form for one book and keeps its edits in two places: shared options go
 * straight into Settings, values tied to the group into m_state. Five build functions fill the
 * widgets from those sources and connect the handlers. refresh() then derives what depends on
 * them, such as the visible sections, the ISBN warning and the chapter rows. It touches widgets
 * made by all five, so it may run only after the last of them. startExport() collects the chapters
 * again, writes them, stores the state and hands a finished book to ExportRunner once the dialog
 * has closed.
 */
#include "export/widgets/BookExportDialog.h"

#include "export/widgets/ExportRunner.h"
#include "export/widgets/ExportStylePicker.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "library/SheetPaths.h"
#include "platform/Settings.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

Settings& settings()
{
    return Settings::instance();
}

// Wrapping lets a long hint grow downwards in the fixed-width dialog. The size is derived from the
// label's own font, so 10 pt becomes 8.5 pt.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    return label;
}

// The box is set before the signal is connected, so loading a value does not write it back. Qt
// runs slots in the order they were connected: a handler the caller adds later already finds the
// new value in the settings.
QCheckBox* settingBox(const QString& text, const QString& key, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setChecked(settings().boolValue(key));
    QObject::connect(box, &QCheckBox::toggled, box, [key](bool on) { settings().setValue(key, on); });
    return box;
}

} // namespace

// The state is loaded in the initialiser list because the builders take their starting values from
// it. The library is held by reference and must outlive the dialog.
BookExportDialog::BookExportDialog(LibraryStore& library, const QString& group, QWidget* parent)
    : QDialog(parent), m_library(library), m_group(group), m_state(BookExportLogic::load(group))
{
    setWindowTitle(tr("Exportovat skupinu jako knihu"));
    setFixedSize(540, 660);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The dialog cannot grow, so sections that appear or get longer are taken up by scrolling. The
    // separator and the buttons sit outside the scroll area and stay in view.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* form = new QVBoxLayout(content);
    buildBook(form);
    buildEbook(form);
    buildPrint(form);
    buildColophon(form);
    buildContents(form);
    form->addStretch();
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 14, 14, 14);
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("Zrušit"), this);
    m_export = new QPushButton(tr("Exportovat…"), this);
    m_export->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_export);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_export, &QPushButton::clicked, this, &BookExportDialog::startExport);
    // Keeps the chapter list current while the dialog is open. The rows hold only copied text, so
    // no sheet pointer survives from one refresh to the next.
    connect(&m_library, &LibraryStore::sheetsChanged, this, &BookExportDialog::refresh);
    refresh();
}

void BookExportDialog::buildBook(QVBoxLayout* form)
{
    auto* box = new QGroupBox(this);
    auto* rows = new QFormLayout(box);
    m_title = new QLineEdit(m_state.title, box);
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.title = text; });
    rows->addRow(tr("Název"), m_title);
    m_author = new QLineEdit(BookExportLogic::author(), box);
    connect(m_author, &QLineEdit::textEdited, this, [this](const QString& text) {
        settings().setValue(QStringLiteral("bookAuthor"), text);
        refresh();
    });
    rows->addRow(tr("Autor"), m_author);
    m_format = new QComboBox(box);
    // Plain text is no format for a book.
    for (const Exporter::Kind kind : Exporter::kinds()) {
        if (kind != Exporter::Kind::text)
            m_format->addItem(Exporter::label(kind), Exporter::rawValue(kind));
    }
    // The item data is the raw value kept in the settings, and refresh() and startExport() read it
    // from there, not from the box. A stored value that is not in the list gives index -1, which
    // leaves the box without a selection.
    m_format->setCurrentIndex(m_format->findData(settings().stringValue(QStringLiteral("bookFormat"))));
    connect(m_format, &QComboBox::activated, this, [this](int index) {
        settings().setValue(QStringLiteral("bookFormat"), m_format->itemData(index).toString());
        refresh();
    });
    rows->addRow(tr("Formát"), m_format);
    m_subgroups = settingBox(tr("Zahrnout podskupiny"), QStringLiteral("bookSubgroups"), box);
    m_pageBreaks = settingBox(tr("Každý list začíná na nové stránce"), QStringLiteral("bookPageBreaks"), box);
    m_normostrana =
        settingBox(tr("Normostrana (30 řádků × 60 znaků)"), QStringLiteral("bookNormostrana"), box);
    m_normostrana->setToolTip(
        tr("Vellora pro nakladatelství a redakce: Courier 12 b., 30 řádků po 60 znacích, číslované strany."));
    for (QCheckBox* toggle : {m_subgroups, m_pageBreaks, m_normostrana}) {
        rows->addRow(toggle);
        // Connected after the write in settingBox(), and the order matters: refresh() reads the
        // manuscript page option from the settings, though it takes the subgroups from the box
        // itself.
        connect(toggle, &QCheckBox::toggled, this, &BookExportDialog::refresh);
    }
    m_style = new ExportStylePicker(box);
    rows->addRow(m_style);
    form->addWidget(box);
}

void BookExportDialog::buildEbook(QVBoxLayout* form)
{
    m_ebook = new QGroupBox(tr("E-kniha"), this);
    auto* rows = new QFormLayout(m_ebook);
    auto* coverRow = new QHBoxLayout;
    m_cover = new QLabel(m_ebook);
    m_cover->setFixedSize(44, 64);
    m_chooseCover = new QPushButton(m_ebook);
    m_removeCover = new QPushButton(tr("Odebrat"), m_ebook);
    coverRow->addWidget(m_cover);
    coverRow->addWidget(m_chooseCover);
    coverRow->addWidget(m_removeCover);
    coverRow->addStretch();
    rows->addRow(coverRow);
    connect(m_chooseCover, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, tr("Obálka e-knihy (JPG nebo PNG)"),
                                                          QString(), tr("Obrázky (*.jpg *.jpeg *.png)"));
        // A cancelled file dialog returns an empty path, which leaves the cover chosen before in
        // place.
        if (!path.isEmpty()) {
            // An absolute path keeps its meaning when the working directory changes.
            m_state.ebook.coverPath = QFileInfo(path).absoluteFilePath();
            refreshCover();
        }
    });
    connect(m_removeCover, &QPushButton::clicked, this, [this] {
        m_state.ebook.coverPath.reset();
        refreshCover();
    });
    auto* description = new QPlainTextEdit(m_state.ebook.description, m_ebook);
    // Tab moves on to the next field: a tab character has no place in a blurb or a colophon.
    description->setTabChangesFocus(true);
    // Four lines of the current font: a line spacing of 17 px gives a field 68 px high, frame and
    // margins included.
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 4);
    // This signal carries no text, so the handler fetches it from the widget. The starting text
    // went in through the constructor, before the connection, and triggers nothing.
    connect(description, &QPlainTextEdit::textChanged, this,
            [this, description] { m_state.ebook.description = description->toPlainText(); });
    rows->addRow(tr("Anotace pro e-shop"), description);
    auto* subjects = new QLineEdit(m_state.ebook.subjects, m_ebook);
    connect(subjects, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.ebook.subjects = text; });
    rows->addRow(tr("Klíčová slova (oddělená čárkou)"), subjects);
    rows->addRow(
        caption(tr("Obálka JPG nebo PNG, ideálně 1600 × 2560 bodů. Nakladatele a ISBN doplní tiráž níže. "
                   "Po uložení Vellora e-knihu zkontroluje."),
                m_ebook));
    form->addWidget(m_ebook);
    // Comes last because it needs the cover label and both buttons; it also gives the choose
    // button its text.
    refreshCover();
}

void BookExportDialog::buildPrint(QVBoxLayout* form)
{
    m_print = new QGroupBox(tr("Tisk"), this);
    auto* column = new QVBoxLayout(m_print);
    m_usePrint = new QCheckBox(tr("Tisková verze pro tisk na objednávku"), m_print);
    m_usePrint->setChecked(m_state.usePrint);
    column->addWidget(m_usePrint);
    m_printFields = new QWidget(m_print);
    auto* rows = new QFormLayout(m_printFields);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* trim = new QComboBox(m_printFields);
    for (const PrintSpec::Trim& t : PrintSpec::trims())
        trim->addItem(t.name, t.id);
    // Found by id, not by position, so the order of the trims can change without altering the
    // selected one.
    trim->setCurrentIndex(trim->findData(m_state.printSpec.trim));
    connect(trim, &QComboBox::activated, this,
            [this, trim](int index) { m_state.printSpec.trim = trim->itemData(index).toString(); });
    rows->addRow(tr("Formát po ořezu"), trim);
    auto* bleed = new QDoubleSpinBox(m_printFields);
    bleed->setRange(0, 6);
    bleed->setSingleStep(0.5);
    bleed->setDecimals(1);
    // A decimal point whatever the interface language, as the printer's form writes it.
    bleed->setLocale(QLocale::c());
    bleed->setSuffix(QStringLiteral(" mm"));
    bleed->setValue(m_state.printSpec.bleedMM);
    connect(bleed, &QDoubleSpinBox::valueChanged, this, [this](double v) { m_state.printSpec.bleedMM = v; });
    rows->addRow(tr("Spadávka"), bleed);
    // One helper serves both margins through a pointer to the PrintSpec member it edits. The box
    // is filled before it is connected, so showing a value does not change the state: 12.7 appears
    // as 12 mm, and the state keeps 12.7 until the user changes the box.
    auto wholeMM = [this](int low, int high, double value, double PrintSpec::*field) {
        auto* box = new QSpinBox(m_printFields);
        box->setRange(low, high);
        box->setSuffix(QStringLiteral(" mm"));
        box->setValue(int(value));
        connect(box, &QSpinBox::valueChanged, this, [this, field](int v) { m_state.printSpec.*field = v; });
        return box;
    };
    rows->addRow(tr("Vnitřní okraj (u hřbetu)"),
                 wholeMM(10, 35, m_state.printSpec.innerMM, &PrintSpec::innerMM));
    rows->addRow(tr("Vnější okraj"), wholeMM(8, 30, m_state.printSpec.outerMM, &PrintSpec::outerMM));
    auto* recto = new QCheckBox(tr("Kapitoly začínají na liché (pravé) straně"), m_printFields);
    recto->setChecked(m_state.printSpec.rectoChapters);
    connect(recto, &QCheckBox::toggled, this, [this](bool on) { m_state.printSpec.rectoChapters = on; });
    rows->addRow(recto);
    column->addWidget(m_printFields);
    m_printFooter =
        caption(tr("Stránka PDF má rozměr po ořezu plus spadávku, okraje jsou zrcadlové a v PDF je "
                   "vyznačený ořez (TrimBox) i spadávka (BleedBox). Písma jsou vložená."),
                m_print);
    column->addWidget(m_printFooter);
    // Switching the print version off only hides its fields. Their values stay in the state and
    // are there again when it is switched back on.
    connect(m_usePrint, &QCheckBox::toggled, this, [this](bool on) {
        m_state.usePrint = on;
        refresh();
    });
    form->addWidget(m_print);
}

void BookExportDialog::buildColophon(QVBoxLayout* form)
{
    auto* box = new QGroupBox(tr("Tiráž"), this);
    auto* column = new QVBoxLayout(box);
    m_useColophon = new QCheckBox(tr("Tiráž za titulní stranou"), box);
    m_useColophon->setChecked(m_state.useColophon);
    column->addWidget(m_useColophon);
    m_colophonFields = new QWidget(box);
    auto* rows = new QFormLayout(m_colophonFields);
    rows->setContentsMargins(0, 0, 0, 0);
    // Makes a line edit bound to one Colophon member. Each keystroke refreshes the dialog, which
    // the ISBN warning depends on; refresh() rebuilds only the chapter rows, so the field being
    // typed in keeps its focus and cursor. The edit is returned for the two fields refresh() needs
    // later.
    auto text = [this, rows](const QString& label, QString Colophon::*field) {
        auto* edit = new QLineEdit(m_state.colophon.*field, m_colophonFields);
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& v) {
            m_state.colophon.*field = v;
            refresh();
        });
        rows->addRow(label, edit);
        return edit;
    };
    m_holder = text(tr("Autorská práva (©)"), &Colophon::holder);
    text(tr("Nakladatel"), &Colophon::publisher);
    text(tr("Místo"), &Colophon::place);
    auto* year = new QSpinBox(m_colophonFields);
    // The range must come before the value: a new QSpinBox stops at 99, so 2024 set first would be
    // cut to 99.
    year->setRange(1900, 2200);
    year->setGroupSeparatorShown(false);
    year->setValue(m_state.colophon.year);
    connect(year, &QSpinBox::valueChanged, this, [this](int v) { m_state.colophon.year = v; });
    rows->addRow(tr("Rok vydání"), year);
    auto* edition = new QSpinBox(m_colophonFields);
    edition->setRange(1, 50);
    // The suffix completes the ordinal, so 2 reads "2. vydání" and the row needs no label.
    edition->setSuffix(tr(". vydání"));
    edition->setValue(m_state.colophon.edition);
    connect(edition, &QSpinBox::valueChanged, this, [this](int v) { m_state.colophon.edition = v; });
    rows->addRow(edition);
    m_isbn = text(tr("ISBN"), &Colophon::isbn);
    m_isbn->setPlaceholderText(QStringLiteral("978-80-…"));
    m_isbnWarning =
        new QLabel(QStringLiteral("⚠ ") + tr("ISBN nemá platnou kontrolní číslici."), m_colophonFields);
    m_isbnWarning->setStyleSheet(QStringLiteral("color: #e67e00"));
    rows->addRow(m_isbnWarning);
    auto* note = new QPlainTextEdit(m_state.colophon.note, m_colophonFields);
    note->setTabChangesFocus(true);
    note->setFixedHeight(note->fontMetrics().lineSpacing() * 3);
    connect(note, &QPlainTextEdit::textChanged, this,
            [this, note] { m_state.colophon.note = note->toPlainText(); });
    rows->addRow(tr("Další řádky (obálka, redakce…)"), note);
    column->addWidget(m_colophonFields);
    connect(m_useColophon, &QCheckBox::toggled, this, [this](bool on) {
        m_state.useColophon = on;
        refresh();
    });
    form->addWidget(box);
}

void BookExportDialog::buildContents(QVBoxLayout* form)
{
    auto* box = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    m_contentsHeader = new QLabel(box);
    QFont bold = m_contentsHeader->font();
    bold.setBold(true);
    m_contentsHeader->setFont(bold);
    column->addWidget(m_contentsHeader);
    m_empty = new QLabel(tr("Skupina neobsahuje žádné listy."), box);
    m_empty->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_empty);
    // Holds nothing but the chapter rows. refresh() empties its layout completely each time, so a
    // widget added here for another purpose would be deleted.
    m_rows = new QWidget(box);
    new QVBoxLayout(m_rows);
    m_rows->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_rows);
    column->addWidget(
        caption(tr("Pořadí změníte přetažením listů v seznamu (řazení „Vlastní pořadí“)."), box));
    form->addWidget(box);
}

// Brings the thumbnail and both buttons in line with the cover path. The buttons follow the path
// alone, so a file that can no longer be read can still be changed or removed.
void BookExportDialog::refreshCover()
{
    const bool has = m_state.ebook.coverPath.has_value();
    m_chooseCover->setText(has ? tr("Změnit obálku…") : tr("Vybrat obálku…"));
    m_removeCover->setVisible(has);
    QImage image;
    if (has) {
        QImageReader reader(*m_state.ebook.coverPath);
        // Set before reading, so the reader delivers the image already reduced to fit 44 × 64. A
        // cover of 1600 × 2560 becomes 40 × 64, its height being the tighter limit.
        reader.setScaledSize(reader.size().scaled(44, 64, Qt::KeepAspectRatio));
        image = reader.read();
    }
    // Reached without a cover and also when the file is missing or cannot be decoded; either way
    // the label gives up its space in the row.
    if (image.isNull()) {
        m_cover->clear();
        m_cover->hide();
        return;
    }
    QPixmap rounded(image.size());
    // A new pixmap has undefined contents, and the corners outside the rounded clip are never
    // painted, so they would show garbage without this.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(), image.size()), 3, 3);
    painter.setClipPath(clip);
    painter.drawImage(0, 0, image);
    // Painting has to finish before the pixmap is handed to the label.
    painter.end();
    m_cover->setPixmap(rounded);
    m_cover->show();
}

// Recomputes everything derived from the settings, the state and the library. It is cheap to
// reason about because it keeps no record of what changed: any handler may call it once all
// sections are built.
void BookExportDialog::refresh()
{
    const QString formatRaw = settings().stringValue(QStringLiteral("bookFormat"));
    const bool normostrana = settings().boolValue(QStringLiteral("bookNormostrana"));
    const BookExportLogic::Controls controls = BookExportLogic::controls(formatRaw, normostrana);
    // Options that do not apply to the format are disabled but keep their check marks, whereas the
    // e-book and print sections disappear as a whole.
    m_pageBreaks->setEnabled(controls.pageOptions);
    m_normostrana->setEnabled(controls.pageOptions);
    m_style->setEnabled(controls.stylePicker);
    m_ebook->setVisible(controls.ebookSection);
    m_print->setVisible(controls.printSection);
    m_printFields->setVisible(m_state.usePrint);
    m_printFooter->setVisible(m_state.usePrint);
    m_colophonFields->setVisible(m_state.useColophon);
    const QString storedAuthor = settings().stringValue(QStringLiteral("bookAuthor"));
    m_holder->setPlaceholderText(storedAuthor.isEmpty() ? tr("Jméno") : storedAuthor);
    // The trimmed copy only decides whether anything was entered, so spaces alone raise no
    // warning. The warning does not block the export.
    const QString isbn = TextTools::trimmedSpaces(m_state.colophon.isbn);
    m_isbnWarning->setVisible(!isbn.isEmpty() && !Colophon::isValidISBN(m_state.colophon.isbn));

    const QList<LibrarySheet*> chapters =
        BookExportLogic::chapters(m_library, m_group, m_subgroups->isChecked());
    qint64 words = 0;
    QLayout* rows = m_rows->layout();
    // takeAt() removes the first item and returns null once the layout is empty. A layout item
    // does not own its widget, so both are deleted; otherwise old rows would remain as children of
    // m_rows. Deleting at once works because the rows are plain labels and never the sender of the
    // signal being handled.
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        const LibrarySheet* sheet = chapters[i];
        words += sheet->textStats().words;
        auto* row = new QWidget(m_rows);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* number = new QLabel(QStringLiteral("%1.").arg(i + 1), row);
        number->setFixedWidth(26);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setForegroundRole(QPalette::PlaceholderText);
        line->addWidget(number);
        auto* title = new QLabel(sheet->title(), row);
        // Without this QLabel guesses the format, and a title containing markup such as "<b>A</b>"
        // would be rendered instead of shown as written.
        title->setTextFormat(Qt::PlainText);
        line->addWidget(title, 1);
        // Only a chapter from another folder than the group itself names it, by the last part of
        // the path: "Kniha/Díl 1" shows "Díl 1".
        const QString folder = SheetPaths::folderOf(sheet->relPath());
        if (folder != m_group)
            line->addWidget(caption(folder.section(QLatin1Char('/'), -1), row));
        line->addWidget(caption(TextTools::num(sheet->textStats().words) + tr(" sl."), row));
        rows->addWidget(row);
    }
    m_empty->setVisible(chapters.isEmpty());
    m_contentsHeader->setText(BookExportLogic::contentsHeader(chapters.size(), words));
    // Matches the check in startExport(), which returns early for a book without chapters.
    m_export->setEnabled(!chapters.isEmpty());
}

// The chapters are collected afresh with the same arguments as in refresh(). The method is public
// and can be called without the button, so it has to check for an empty list itself.
void BookExportDialog::startExport()
{
    const QList<LibrarySheet*> chapters =
        BookExportLogic::chapters(m_library, m_group, m_subgroups->isChecked());
    if (chapters.isEmpty())
        return;
    // Every chapter as stored, under its final name.
    for (LibrarySheet* sheet : chapters)
        m_library.writeWithFinalName(sheet);
    // Built after the chapters are written, and passed on by value: the delayed call below uses
    // neither the dialog nor its state.
    const Exporter::BookSpec book = BookExportLogic::book(m_library, m_state, m_group, chapters);
    BookExportLogic::store(m_state, m_group);
    const Exporter::Kind kind = BookExportLogic::kind(settings().stringValue(QStringLiteral("bookFormat")));
    // The window may be destroyed before the timer fires. As the timer's context object it then
    // cancels the call; without a parent the application takes that role and the export gets a
    // null window.
    QPointer<QWidget> window = parentWidget();
    accept();
    // The save panel comes only once the dialog has gone.
    QTimer::singleShot(0, window ? static_cast<QObject*>(window.data()) : qApp,
                       [window, book, kind] { ExportRunner::exportBook(window, book, kind); });
}
