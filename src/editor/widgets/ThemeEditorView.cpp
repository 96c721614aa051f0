/*
 * Builds the whole window once and then lets the model drive it: the controls send the author's
 * actions to the model, and the model's signals refresh the list, the form and the add menu from
 * its state. Filling a control can fire the same signals as the author's own input, so
 * m_refreshing is raised during a refresh and the handlers ignore what arrives meanwhile. A field
 * number from 0 to 4 ties each colour button to its label and its colour in the theme. File, alert
 * and colour dialogs run through replaceable functions, and cancelling one leaves the themes as
 * they were.
 */
#include "editor/widgets/ThemeEditorView.h"

#include "editor/widgets/EditorPreviewCard.h"
#include "editor/widgets/ThemeSwatchPicker.h"
#include "platform/Settings.h"
#include "platform/widgets/SymbolIcon.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The five colours of a theme, in the form's order.
QString& colorField(CustomTheme& theme, int field)
{
    // The numbers must keep the order of the labels in buildForm. The result is a reference, so
    // the same lookup serves reading and writing; 4 and anything out of range end at the accent.
    switch (field) {
    case 0:
        return theme.background;
    case 1:
        return theme.text;
    case 2:
        return theme.secondary;
    case 3:
        return theme.markup;
    default:
        return theme.accent;
    }
}

QIcon rowSwatch(const CustomTheme& theme, const QColor& primary)
{
    // The pixmap has 44 by 36 real pixels at a ratio of 2, so everything below is drawn in the 22
    // by 18 units of the list's icon size and stays sharp on dense screens.
    QPixmap pixmap(22 * 2, 18 * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-unit inset centres the 1-unit border on 0.5 and 21.5, so the stroke fills 0 to 1
    // and 21 to 22 and is not cut off at the edge.
    shape.addRoundedRect(QRectF(0.5, 0.5, 21, 17), 4, 4);
    painter.fillPath(shape, CustomTheme::color(theme.background));
    QColor border = primary;
    // A faint border in the window's text colour keeps the swatch visible when its paper matches
    // the list's background.
    border.setAlphaF(0.15f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
    QFont serif;
    serif.setFamilies({QStringLiteral("serif")});
    serif.setStyleHint(QFont::Serif);
    // Sized in pixels, so the letter fits the swatch whatever the screen's font resolution.
    serif.setPixelSize(10);
    serif.setBold(true);
    painter.setFont(serif);
    painter.setPen(CustomTheme::color(theme.text));
    painter.drawText(QRectF(0, 0, 22, 18), Qt::AlignCenter, QStringLiteral("A"));
    return QIcon(pixmap);
}

void paintColorButton(QPushButton* button, const QColor& color)
{
    QPixmap pixmap(36, 16);
    pixmap.fill(color);
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter painter(&pixmap);
        painter.setPen(QColor(0, 0, 0, 60));
        // A 1-pixel outline is drawn one pixel beyond the rectangle's width and height, so 36 by
        // 16 is reduced to 35 by 15 to keep the right and bottom edges inside.
        painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    }
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setText(CustomTheme::hex(color));
}

ThemeEditorView::Dialogs platformDialogs()
{
    ThemeEditorView::Dialogs dialogs;
    dialogs.chooseImportFiles = [](QWidget* parent) {
        // Free functions have no tr of their own; naming the class keeps these strings in its
        // translation context.
        return QFileDialog::getOpenFileNames(parent, ThemeEditorView::tr("Importovat motivy"), QString(),
                                             ThemeEditorView::tr("Motivy (*.json)"));
    };
    dialogs.chooseExportPath = [](QWidget* parent, const QString& proposed) {
        return QFileDialog::getSaveFileName(parent, ThemeEditorView::tr("Exportovat motiv"), proposed,
                                            ThemeEditorView::tr("Motivy (*.json)"));
    };
    dialogs.alert = [](QWidget* parent, const QString& message) {
        QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::Ok, parent);
        box.exec();
    };
    dialogs.pickColor = [](QWidget* parent, const QColor& current,
                           const QString& title) -> std::optional<QColor> {
        const QColor picked = QColorDialog::getColor(current, parent, title);
        // The colour dialog answers an invalid colour when cancelled, which becomes nullopt here.
        return picked.isValid() ? std::optional<QColor>(picked) : std::nullopt;
    };
    return dialogs;
}

} // namespace

ThemeEditorView::ThemeEditorView(QWidget* parent) : QWidget(parent), m_dialogs(platformDialogs())
{
    setMinimumSize(640, 440);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The editor's theme, chosen among all themes, the custom ones included.
    auto* strip = new QWidget(this);
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(12, 10, 12, 6);
    stripLayout->setSpacing(6);
    stripLayout->addWidget(new QLabel(tr("Motiv editoru"), strip));
    auto* swatches = new QScrollArea(strip);
    swatches->setFrameShape(QFrame::NoFrame);
    swatches->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    swatches->setWidgetResizable(true);
    m_swatches = new ThemeSwatchPicker(swatches);
    m_swatches->setSelection(ThemeEditorModel::editorTheme());
    // The slot is a static function; passing this as the context ends the connection together with
    // the view.
    connect(m_swatches, &ThemeSwatchPicker::chosen, this, &ThemeEditorModel::useInEditor);
    swatches->setWidget(m_swatches);
    // The vertical scroll bar is switched off, so the strip takes its height from the swatches,
    // with 4 pixels to spare.
    swatches->setFixedHeight(m_swatches->sizeHint().height() + 4);
    stripLayout->addWidget(swatches);
    outer->addWidget(strip);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    outer->addWidget(rule);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    outer->addLayout(layout, 1);

    auto* column = new QWidget(this);
    column->setMinimumWidth(190);
    column->setMaximumWidth(260);
    column->resize(210, column->height());
    buildList(column);
    layout->addWidget(column);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    m_sides = new QStackedWidget(this);
    // With the column's minimum of 190 this makes 610, which fits the window's minimum width of
    // 640 with room for the dividing line.
    m_sides->setMinimumWidth(420);
    m_placeholder = new QWidget(m_sides);
    {
        auto* empty = new QVBoxLayout(m_placeholder);
        empty->addStretch(1);
        auto* symbol = new QLabel(m_placeholder);
        symbol->setPixmap(
            SymbolIcon::icon(QStringLiteral("paintpalette"), QStringLiteral("preferences-desktop-theme"))
                .pixmap(48, 48));
        symbol->setAlignment(Qt::AlignCenter);
        auto* title = new QLabel(tr("Žádný motiv"), m_placeholder);
        QFont bold = title->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.3);
        title->setFont(bold);
        title->setAlignment(Qt::AlignCenter);
        auto* description = new QLabel(
            tr("Tlačítkem + vytvoříte vlastní motiv jako kopii některého z vestavěných."), m_placeholder);
        description->setAlignment(Qt::AlignCenter);
        description->setWordWrap(true);
        empty->addWidget(symbol);
        empty->addWidget(title);
        empty->addWidget(description);
        empty->addStretch(1);
    }
    m_sides->addWidget(m_placeholder);
    // buildForm makes its scroll area a child of m_sides, so the stack has to exist by now.
    m_form = buildForm();
    m_sides->addWidget(m_form);
    layout->addWidget(m_sides, 1);

    // The add menu reads its sources only when it is built, so a change of themes rebuilds it too;
    // a mere change of selection, below, leaves it alone.
    connect(&m_model, &ThemeEditorModel::themesChanged, this, [this] {
        refreshList();
        refreshForm();
        rebuildAddMenu();
    });
    connect(&m_model, &ThemeEditorModel::selectionChanged, this, [this] {
        refreshList();
        refreshForm();
    });
    // The form is refreshed for its use button, which shows whether the selected theme is the
    // editor's; the list shows nothing of that.
    connect(&m_model, &ThemeEditorModel::editorThemeChanged, this, [this] {
        m_swatches->setSelection(ThemeEditorModel::editorTheme());
        refreshForm();
    });
    // The preview follows the editor's font.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("editorFont"))
            refreshForm();
    });
    // The signals report later changes only, so the first filling is done by hand, after all the
    // controls exist.
    rebuildAddMenu();
    refreshList();
    refreshForm();
}

ThemeEditorView::~ThemeEditorView() = default;

void ThemeEditorView::buildList(QWidget* column)
{
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QLabel(tr("Vlastní motivy"), column);
    header->setContentsMargins(10, 8, 10, 4);
    QFont small = header->font();
    small.setBold(true);
    header->setFont(small);
    layout->addWidget(header);
    m_list = new QListWidget(column);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(22, 18));
    m_list->setSpacing(2);
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // refreshList deletes rows and sets the current one, which also fires this signal; without
        // the check, such a passing state would overwrite the model's selection.
        if (m_refreshing)
            return;
        // The row is translated to the theme's identifier, so the selection does not depend on
        // positions; no current item means no selection.
        m_model.setSelection(item ? std::optional<QString>(item->data(Qt::UserRole).toString())
                                  : std::nullopt);
    });
    layout->addWidget(m_list, 1);
    auto* divider = new QFrame(column);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(8, 8, 8, 8);
    controls->setSpacing(4);
    auto* add = new QToolButton(column);
    add->setText(QStringLiteral("+"));
    // The button shows its icon alone; the text above appears only if the icon is null.
    add->setIcon(SymbolIcon::icon(QStringLiteral("plus"), QStringLiteral("list-add")));
    add->setAutoRaise(true);
    add->setPopupMode(QToolButton::InstantPopup);
    add->setToolTip(tr("Nový motiv jako kopie existujícího"));
    // Left empty here; rebuildAddMenu fills it.
    m_addMenu = new QMenu(add);
    add->setMenu(m_addMenu);
    m_removeButton = new QToolButton(column);
    m_removeButton->setText(QStringLiteral("−"));
    m_removeButton->setIcon(SymbolIcon::icon(QStringLiteral("minus"), QStringLiteral("list-remove")));
    m_removeButton->setAutoRaise(true);
    m_removeButton->setToolTip(tr("Smazat motiv"));
    connect(m_removeButton, &QToolButton::clicked, this, [this] { m_model.remove(); });
    auto* import = new QPushButton(tr("Importovat…"), column);
    import->setFlat(true);
    connect(import, &QPushButton::clicked, this, &ThemeEditorView::importThemes);
    controls->addWidget(add);
    controls->addWidget(m_removeButton);
    controls->addStretch(1);
    controls->addWidget(import);
    layout->addLayout(controls);
}

QWidget* ThemeEditorView::buildForm()
{
    auto* scroll = new QScrollArea(m_sides);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);

    m_card = new EditorPreviewCard(form);
    layout->addWidget(m_card);

    auto* fields = new QFormLayout;
    m_name = new QLineEdit(form);
    // textEdited fires for the user's typing only, unlike textChanged, so the setText in
    // refreshForm does not come back as an edit.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& name) { editSelected([&](CustomTheme& theme) { theme.name = name; }); });
    fields->addRow(tr("Název"), m_name);
    m_dark = new QCheckBox(tr("Tmavý motiv"), form);
    // toggled also fires when the program sets the box, which is why refreshForm blocks its
    // signals.
    connect(m_dark, &QCheckBox::toggled, this,
            [this](bool on) { editSelected([&](CustomTheme& theme) { theme.dark = on; }); });
    fields->addRow(QString(), m_dark);
    // The order must match colorField, since the position in this list is the field number. Each
    // label also becomes its button's accessible name, which pickColor uses as the dialog's title.
    const QStringList labels = {tr("Papír"), tr("Text"), tr("Vedlejší text (citace, poznámky)"),
                                tr("Značky Markdownu"), tr("Akcent (odrážky, odkazy, kurzor)")};
    for (int field = 0; field < labels.size(); ++field) {
        auto* button = new QPushButton(form);
        button->setAccessibleName(labels.at(field));
        connect(button, &QPushButton::clicked, this, [this, field] { pickColor(field); });
        m_colors << button;
        fields->addRow(labels.at(field), button);
    }
    layout->addLayout(fields);

    auto* actions = new QHBoxLayout;
    m_use = new QPushButton(form);
    connect(m_use, &QPushButton::clicked, this, [this] {
        // The selection is looked up at the click, not when the form is built; -1 means that
        // nothing is selected.
        if (const int index = m_model.selectedIndex(); index >= 0)
            ThemeEditorModel::useInEditor(m_model.themes().at(index).id);
    });
    auto* exportButton = new QPushButton(tr("Exportovat…"), form);
    connect(exportButton, &QPushButton::clicked, this, &ThemeEditorView::exportSelected);
    actions->addWidget(m_use);
    actions->addStretch(1);
    actions->addWidget(exportButton);
    layout->addLayout(actions);
    layout->addStretch(1);
    // The scroll area takes ownership of the finished form.
    scroll->setWidget(form);
    return scroll;
}

void ThemeEditorView::rebuildAddMenu()
{
    // Clearing deletes the actions the menu owns, and their connections with them, so repeated
    // rebuilds do not pile up entries.
    m_addMenu->clear();
    for (const Theme::Entry& source : ThemeEditorModel::copySources()) {
        QAction* item = m_addMenu->addAction(tr("Kopie motivu %1").arg(source.name));
        // The entry is captured by value, because the list it comes from is gone once the loop
        // ends.
        connect(item, &QAction::triggered, this, [this, source] { m_model.addCopyOf(source); });
    }
}

void ThemeEditorView::refreshList()
{
    // Stays raised until the last row is set, since deleting rows and setting the current row both
    // fire currentItemChanged.
    m_refreshing = true;
    const QColor primary = palette().color(QPalette::WindowText);
    const QList<CustomTheme>& themes = m_model.themes();
    // Rows are reused, not rebuilt: going from three themes to two deletes row 2 and rewrites rows
    // 0 and 1. takeItem hands over ownership, so the item must be deleted here.
    while (m_list->count() > themes.size())
        delete m_list->takeItem(m_list->count() - 1);
    for (int i = 0; i < themes.size(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        // Past the last row item() is null; a new item made with the list as its parent appends
        // itself and so becomes row i.
        if (!item)
            item = new QListWidgetItem(m_list);
        item->setText(themes.at(i).name);
        item->setIcon(rowSwatch(themes.at(i), primary));
        // The currentItemChanged handler reads this identifier back to select the theme.
        item->setData(Qt::UserRole, themes.at(i).id);
    }
    const int selected = m_model.selectedIndex();
    // An index of -1 leaves the list without a current row; the highlight is then cleared
    // separately.
    m_list->setCurrentRow(selected);
    if (selected < 0)
        m_list->clearSelection();
    m_removeButton->setEnabled(m_model.selection().has_value());
    m_refreshing = false;
}

void ThemeEditorView::refreshForm()
{
    const int index = m_model.selectedIndex();
    // Without a selection the form keeps its old values, hidden behind the placeholder. This
    // return comes before the flag is raised, so the flag cannot stay up.
    if (index < 0) {
        m_sides->setCurrentWidget(m_placeholder);
        return;
    }
    m_refreshing = true;
    const CustomTheme& theme = m_model.themes().at(index);
    m_sides->setCurrentWidget(m_form);
    // setText moves the cursor to the end. When a keystroke comes back here through the model, the
    // texts already agree, and skipping the call lets the author go on typing in the middle of the
    // name.
    if (m_name->text() != theme.name)
        m_name->setText(theme.name);
    {
        const QSignalBlocker quiet(m_dark);
        m_dark->setChecked(theme.dark);
    }
    // colorField needs a theme it may change, and the model's is const, so the colours are read
    // from a copy.
    CustomTheme copy = theme;
    for (int field = 0; field < m_colors.size(); ++field)
        paintColorButton(m_colors.at(field), CustomTheme::color(colorField(copy, field)));
    // For the editor's current theme the button turns into a disabled label saying that it is in
    // use.
    const bool inUse = ThemeEditorModel::editorTheme() == theme.id;
    m_use->setText(inUse ? tr("Používá se") : tr("Použít v editoru"));
    m_use->setEnabled(!inUse);
    EditorPreviewCard::Inputs inputs;
    inputs.theme = theme.id;
    // Only the font follows the settings; size, line spacing and layout are fixed for the preview.
    inputs.font = Settings::instance().stringValue(QStringLiteral("editorFont"));
    inputs.fontSize = 17;
    inputs.lineSpacing = 1.32;
    inputs.bookLayout = false;
    m_card->setInputs(inputs);
    m_refreshing = false;
}

void ThemeEditorView::editSelected(const std::function<void(CustomTheme&)>& change)
{
    const int index = m_model.selectedIndex();
    // Drops changes that come from refreshForm filling the controls, which would otherwise be
    // stored as edits.
    if (m_refreshing || index < 0)
        return;
    // The change is made on a copy and handed back whole, so the model's update sees every edit of
    // the form. The callback runs before this method returns, so callers may capture their locals
    // by reference.
    CustomTheme theme = m_model.themes().at(index);
    change(theme);
    m_model.update(index, theme);
}

void ThemeEditorView::pickColor(int field)
{
    const int index = m_model.selectedIndex();
    if (index < 0 || !m_dialogs.pickColor)
        return;
    CustomTheme theme = m_model.themes().at(index);
    const std::optional<QColor> picked = m_dialogs.pickColor(
        this, CustomTheme::color(colorField(theme, field)), m_colors.at(field)->accessibleName());
    if (!picked)
        return;
    // editSelected reads the theme again after the dialog has closed, so only this one colour is
    // replaced and the copy taken before the dialog is not written back.
    editSelected([&](CustomTheme& edited) { colorField(edited, field) = CustomTheme::hex(*picked); });
}

void ThemeEditorView::importThemes()
{
    if (!m_dialogs.chooseImportFiles)
        return;
    // A cancelled dialog gives an empty list and the loop does nothing. A refused file does not
    // stop the rest: if the second of three fails, the alert names it and the third is still
    // imported.
    for (const QString& path : m_dialogs.chooseImportFiles(this)) {
        if (!m_model.importFile(path) && m_dialogs.alert)
            m_dialogs.alert(this, tr("Soubor „%1“ není motiv Vellorau.").arg(QFileInfo(path).fileName()));
    }
}

void ThemeEditorView::exportSelected()
{
    const int index = m_model.selectedIndex();
    if (index < 0 || !m_dialogs.chooseExportPath)
        return;
    // A copy, not a reference into the model's list, because the dialog can process events while
    // it is open and the list might change under it.
    const CustomTheme theme = m_model.themes().at(index);
    const QString path = m_dialogs.chooseExportPath(this, ThemeEditorModel::exportFileName(theme));
    if (!path.isEmpty())
        ThemeEditorModel::exportTo(theme, path);
}

// The first theme is selected on showing, not in the constructor, so a view that is built but
// never shown leaves the selection alone. It runs again at each show, but a selection already made
// is kept.
void ThemeEditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model.selectFirstIfNone();
}
