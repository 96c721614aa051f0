/*
 * Edits the user's own export styles beside a preview and lets one style be chosen for export. The
 * state is the selected id and a local copy of the custom list, read from storage when the window
 * is constructed; the list, the form and the preview are redrawn from it. A change in a control
 * goes through edit, which alters the local copy, stores the whole list and refreshes the widgets.
 * Filling the widgets sets off some of the signals a user's change does, so m_refreshing marks
 * those stretches and the handlers ignore them.
 */
#include "export/widgets/ExportStylesWindow.h"

#include "export/ExportStylesLogic.h"
#include "platform/Settings.h"
#include "platform/widgets/SymbolIcon.h"
#include "text/TextTools.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

QIcon newStyleIcon()
{
    return SymbolIcon::icon(QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy"));
}

const QString kStyleKey = QStringLiteral("exportStyle");
constexpr int kIdRole = Qt::UserRole;

QString currentStyleId()
{
    return Settings::instance().stringValue(kStyleKey);
}

QFrame* divider(QWidget* parent, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Keeps a single window for the whole program. Closing deletes it, which clears the QPointer, so
// the next call builds a new one that reads the styles afresh. While it is open, a call only
// brings it forward and `parent` is not used.
ExportStylesWindow* ExportStylesWindow::open(QWidget* parent)
{
    static QPointer<ExportStylesWindow> window;
    if (!window) {
        window = new ExportStylesWindow(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

ExportStylesWindow::ExportStylesWindow(QWidget* parent)
    : QDialog(parent), m_custom(ExportStyle::custom()), m_selection(ExportStyle::current().id)
{
    setWindowTitle(tr("Styly exportu"));
    // The list takes 200 and the form 330 of the 900 pixels, which leaves the preview a little
    // under 370, above its minimum of 300.
    setFixedSize(900, 600);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* main = new QHBoxLayout;
    main->setSpacing(0);
    auto* listColumn = new QVBoxLayout;
    m_list = new QListWidget(this);
    m_list->setFixedWidth(200);
    listColumn->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 8, 8, 8);
    auto* add = new QToolButton(this);
    add->setIcon(newStyleIcon());
    add->setText(tr("Nový styl podle vybraného"));
    add->setAutoRaise(true);
    add->setToolTip(tr("Nový styl podle vybraného"));
    m_remove = new QToolButton(this);
    m_remove->setIcon(SymbolIcon::icon(QStringLiteral("minus"), QStringLiteral("list-remove")));
    m_remove->setText(QStringLiteral("−"));
    m_remove->setAutoRaise(true);
    m_remove->setToolTip(tr("Smazat vlastní styl"));
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    listColumn->addLayout(buttons);
    main->addLayout(listColumn);
    main->addWidget(divider(this, QFrame::VLine));

    m_form = new QWidget(this);
    m_form->setFixedWidth(330);
    buildForm(m_form);
    main->addWidget(m_form);
    main->addWidget(divider(this, QFrame::VLine));

    // Where the web engine cannot start, the window says so and the styles stay editable.
    QString reason;
    // m_preview may stay null from here on, but m_previewArea is set in both branches, because
    // refreshPreview needs its width. This has to come before the first refreshForm, which ends in
    // refreshPreview.
    m_preview = WebPreview::create({}, this, &reason);
    if (!m_preview) {
        auto* notice = new QLabel(reason, this);
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignCenter);
        notice->setMargin(24);
        notice->setForegroundRole(QPalette::PlaceholderText);
        m_previewArea = notice;
    } else {
        m_previewArea = m_preview->widget();
    }
    m_previewArea->setMinimumWidth(300);
    main->addWidget(m_previewArea, 1);
    column->addLayout(main, 1);
    column->addWidget(divider(this, QFrame::HLine));

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 12, 12, 12);
    m_used = new QLabel(this);
    m_used->setForegroundRole(QPalette::PlaceholderText);
    m_use = new QPushButton(tr("Použít pro export"), this);
    auto* done = new QPushButton(tr("Hotovo"), this);
    done->setDefault(true);
    bottom->addWidget(m_used);
    bottom->addStretch();
    bottom->addWidget(m_use);
    bottom->addWidget(done);
    column->addLayout(bottom);

    connect(add, &QToolButton::clicked, this, &ExportStylesWindow::duplicate);
    connect(m_remove, &QToolButton::clicked, this, &ExportStylesWindow::remove);
    // Closing has nothing to confirm or take back, since each edit was stored when it was made.
    connect(done, &QPushButton::clicked, this, &QDialog::close);
    connect(m_use, &QPushButton::clicked, this, [this] {
        Settings::instance().setValue(kStyleKey, selected().id);
        refreshForm();
    });
    // The item is null when the list loses its current row, and section titles carry no id. The
    // m_refreshing test stops a loop: select rebuilds the list, which makes a row current and
    // emits this signal again.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && !m_refreshing && item->data(kIdRole).isValid())
            select(item->data(kIdRole).toString());
    });
    refreshList();
    refreshForm();
}

void ExportStylesWindow::buildForm(QWidget* form)
{
    auto* layout = new QVBoxLayout(form);
    // The note shows the button's own drawing: no font needs to hold a symbol for it.
    m_builtinNote = new QTextBrowser(form);
    m_builtinNote->setFrameShape(QFrame::NoFrame);
    m_builtinNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_builtinNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_builtinNote->viewport()->setAutoFillBackground(false);
    QPalette quiet = m_builtinNote->palette();
    quiet.setColor(QPalette::Text, quiet.color(QPalette::PlaceholderText));
    m_builtinNote->setPalette(quiet);
    QTextDocument* note = m_builtinNote->document();
    note->setDocumentMargin(0);
    // The image is registered under the same address that the img tag in the note uses; if the two
    // strings differ, the picture is not found.
    note->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("symbol:new-style")),
                      newStyleIcon().pixmap(16, 16).toImage());
    m_builtinNote->setHtml(
        tr("Vestavěný styl nejde měnit. Tlačítkem %1 vlevo dole z něj vytvoříte vlastní.")
            .arg(QStringLiteral("<img src=\"symbol:new-style\" width=\"16\" height=\"16\">")));
    // As high as its text at the form's width, like a label.
    connect(note->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, m_builtinNote,
            [this](const QSizeF& size) { m_builtinNote->setFixedHeight(int(std::ceil(size.height())) + 2); });
    layout->addWidget(m_builtinNote);

    auto* fields = new QFormLayout;
    m_name = new QLineEdit(form);
    fields->addRow(tr("Název"), m_name);
    layout->addLayout(fields);

    // Makes a number field for the given range. `decimals` has to be fine enough for `step`: 0.05
    // needs two places, or the box would round the step away. Setting a range can already move the
    // value, from 0 to 8 for the font size, so the signals are connected only at the end of
    // buildForm.
    auto stepper = [form](double low, double high, double step, int decimals) {
        auto* box = new QDoubleSpinBox(form);
        box->setLocale(TextTools::uiLocale());
        box->setRange(low, high);
        box->setSingleStep(step);
        box->setDecimals(decimals);
        return box;
    };
    auto* text = new QGroupBox(tr("Text"), form);
    auto* textRows = new QFormLayout(text);
    m_font = new QComboBox(text);
    m_font->addItems(ExportStyle::fonts());
    textRows->addRow(tr("Písmo"), m_font);
    m_fontSize = stepper(8, 18, 0.5, 1);
    m_fontSizeLabel = new QLabel(text);
    textRows->addRow(m_fontSizeLabel, m_fontSize);
    m_lineHeight = stepper(1, 2.5, 0.05, 2);
    m_lineHeightLabel = new QLabel(text);
    textRows->addRow(m_lineHeightLabel, m_lineHeight);
    m_justify = new QCheckBox(tr("Zarovnat do bloku"), text);
    m_indent = new QCheckBox(tr("Odsadit první řádek odstavce"), text);
    textRows->addRow(m_justify);
    textRows->addRow(m_indent);
    layout->addWidget(text);

    auto* headings = new QGroupBox(tr("Nadpisy"), form);
    auto* headingRows = new QFormLayout(headings);
    m_headingFont = new QComboBox(headings);
    // The order matters: refreshForm picks index 0 for "same" and index 1 for anything else.
    m_headingFont->addItem(tr("Jako text"), QStringLiteral("same"));
    m_headingFont->addItem(tr("Bezpatkové"), QStringLiteral("sans"));
    headingRows->addRow(tr("Písmo nadpisů"), m_headingFont);
    m_headingScale = stepper(0.7, 1.6, 0.05, 2);
    m_headingScaleLabel = new QLabel(headings);
    headingRows->addRow(m_headingScaleLabel, m_headingScale);
    m_headingCenter = new QCheckBox(tr("Na střed"), headings);
    headingRows->addRow(m_headingCenter);
    layout->addWidget(headings);

    auto* page = new QGroupBox(tr("Stránka (PDF, DOCX, tisk)"), form);
    auto* pageRows = new QFormLayout(page);
    m_paper = new QComboBox(page);
    m_paper->addItems(ExportStyle::papers());
    pageRows->addRow(tr("Papír"), m_paper);
    m_margin = stepper(8, 40, 1, 0);
    m_marginLabel = new QLabel(page);
    pageRows->addRow(m_marginLabel, m_margin);
    m_pageNumbers = new QCheckBox(tr("Číslovat strany"), page);
    pageRows->addRow(m_pageNumbers);
    layout->addWidget(page);
    layout->addStretch();

    // Each change is one write of the whole list.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& v) { edit([v](ExportStyle& s) { s.name = v; }); });
    // `activated` and `textEdited` come only from the user, while `valueChanged` and `toggled`
    // also fire when refreshForm sets the controls. Those calls reach edit and are dropped there.
    connect(m_font, &QComboBox::activated, this,
            [this](int i) { edit([v = m_font->itemText(i)](ExportStyle& s) { s.font = v; }); });
    connect(m_fontSize, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { edit([v](ExportStyle& s) { s.fontSize = v; }); });
    connect(m_lineHeight, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { edit([v](ExportStyle& s) { s.lineHeight = v; }); });
    connect(m_justify, &QCheckBox::toggled, this,
            [this](bool v) { edit([v](ExportStyle& s) { s.justify = v; }); });
    connect(m_indent, &QCheckBox::toggled, this,
            [this](bool v) { edit([v](ExportStyle& s) { s.indent = v; }); });
    connect(m_headingFont, &QComboBox::activated, this, [this](int i) {
        edit([v = m_headingFont->itemData(i).toString()](ExportStyle& s) { s.headingFont = v; });
    });
    connect(m_headingScale, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { edit([v](ExportStyle& s) { s.headingScale = v; }); });
    connect(m_headingCenter, &QCheckBox::toggled, this,
            [this](bool v) { edit([v](ExportStyle& s) { s.headingCenter = v; }); });
    connect(m_paper, &QComboBox::activated, this,
            [this](int i) { edit([v = m_paper->itemText(i)](ExportStyle& s) { s.paper = v; }); });
    connect(m_margin, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { edit([v](ExportStyle& s) { s.margin = v; }); });
    connect(m_pageNumbers, &QCheckBox::toggled, this,
            [this](bool v) { edit([v](ExportStyle& s) { s.pageNumbers = v; }); });
}

// Returns a copy, so changing the result stores nothing; edit works on m_custom itself.
ExportStyle ExportStylesWindow::selected() const
{
    return ExportStylesLogic::selected(m_custom, m_selection);
}

void ExportStylesWindow::select(const QString& id)
{
    m_selection = id;
    refreshList();
    refreshForm();
}

// The copy has to be in m_custom before select runs, because the list and the form are redrawn
// from there.
void ExportStylesWindow::duplicate()
{
    const ExportStyle copy = ExportStylesLogic::duplicate(selected());
    m_custom.append(copy);
    ExportStyle::setCustom(m_custom);
    select(copy.id);
}

// Deletes the selected custom style; a built-in one is left alone. If the deleted style was the
// one used for export, the setting moves to "kniha" as well, otherwise it keeps its value. That
// comparison needs the old m_selection, so select comes last.
void ExportStylesWindow::remove()
{
    const ExportStyle style = selected();
    if (style.builtin)
        return;
    m_custom.removeIf([&](const ExportStyle& s) { return s.id == m_selection; });
    ExportStyle::setCustom(m_custom);
    if (currentStyleId() == m_selection)
        Settings::instance().setValue(kStyleKey, QStringLiteral("kniha"));
    select(QStringLiteral("kniha"));
}

// Applies `change` to the selected style, stores the list, then redraws, so that a new name shows
// in the list and the number labels follow their fields. Only m_custom is searched: with a
// built-in style selected nothing matches and nothing is written.
void ExportStylesWindow::edit(const std::function<void(ExportStyle&)>& change)
{
    if (m_refreshing)
        return;
    for (ExportStyle& style : m_custom) {
        if (style.id != m_selection)
            continue;
        change(style);
        ExportStyle::setCustom(m_custom);
        refreshList();
        refreshForm();
        return;
    }
}

// Rebuilds all rows and makes the one with the selected id current. Clearing the list and setting
// the current row both emit currentItemChanged, hence the flag. It is a plain bool and not a
// counter, so calling this within the guarded part of refreshForm would lift the guard too early.
void ExportStylesWindow::refreshList()
{
    m_refreshing = true;
    m_list->clear();
    auto section = [this](const QString& title) {
        auto* item = new QListWidgetItem(title, m_list);
        item->setFlags(Qt::NoItemFlags);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
    };
    auto row = [this](const ExportStyle& style, bool locked) {
        auto* item = new QListWidgetItem(style.displayName(), m_list);
        if (locked)
            item->setIcon(SymbolIcon::icon(QStringLiteral("lock"), QStringLiteral("object-locked")));
        item->setData(kIdRole, style.id);
        if (style.id == m_selection)
            m_list->setCurrentItem(item);
    };
    section(tr("Vestavěné"));
    for (const ExportStyle& style : ExportStyle::builtins())
        row(style, true);
    if (!m_custom.isEmpty()) {
        section(tr("Vlastní"));
        for (const ExportStyle& style : std::as_const(m_custom))
            row(style, false);
    }
    m_refreshing = false;
}

// Loads the selected style into the controls without causing an edit. A stored font size of 20
// would show as 18, the top of the field's range, and the flag keeps that 18 from being written
// back; the label still gets the stored 20.
void ExportStylesWindow::refreshForm()
{
    m_refreshing = true;
    const ExportStyle style = selected();
    m_builtinNote->setVisible(style.builtin);
    // The search is recursive and also reaches labels, group boxes and the inner parts of
    // controls. The note and its own children are left out, so that it is not greyed out just when
    // it is shown.
    for (QWidget* control : m_form->findChildren<QWidget*>()) {
        if (control != m_builtinNote && !m_builtinNote->isAncestorOf(control))
            control->setEnabled(!style.builtin);
    }
    // While the user types, the text already matches and stays untouched; setText would send the
    // cursor to the end after each letter.
    if (m_name->text() != style.displayName())
        m_name->setText(style.displayName());
    m_font->setCurrentIndex(m_font->findText(style.font));
    m_fontSize->setValue(style.fontSize);
    m_fontSizeLabel->setText(ExportStylesLogic::fontSizeLabel(style.fontSize));
    m_lineHeight->setValue(style.lineHeight);
    m_lineHeightLabel->setText(ExportStylesLogic::lineHeightLabel(style.lineHeight));
    m_justify->setChecked(style.justify);
    m_indent->setChecked(style.indent);
    m_headingFont->setCurrentIndex(style.headingFont == QLatin1String("same") ? 0 : 1);
    m_headingScale->setValue(style.headingScale);
    m_headingScaleLabel->setText(ExportStylesLogic::headingScaleLabel(style.headingScale));
    m_headingCenter->setChecked(style.headingCenter);
    m_paper->setCurrentIndex(m_paper->findText(style.paper));
    m_margin->setValue(style.margin);
    m_marginLabel->setText(ExportStylesLogic::marginLabel(style.margin));
    m_pageNumbers->setChecked(style.pageNumbers);
    m_remove->setEnabled(!style.builtin);
    const bool used = style.id == currentStyleId();
    m_used->setText(used ? tr("Tento styl se používá pro export.") : QString());
    m_use->setEnabled(!used);
    m_refreshing = false;
    refreshPreview();
}

// The page depends on the selected style and on the width of the preview area. An unchanged page
// is not loaded again, so a refresh that alters neither costs no reload.
void ExportStylesWindow::refreshPreview()
{
    const QString page = ExportStylesLogic::previewPage(selected(), m_previewArea->width());
    if (page == m_lastPage)
        return;
    m_lastPage = page;
    if (m_preview)
        m_preview->show(page);
}

// The constructor builds its page before the layout has given the preview area its final width.
// The resize event that comes with showing the window makes the page again for the real width.
void ExportStylesWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    refreshPreview();
}
