/*
 * Shows where the library lies and moves or switches it to another folder. The button leads
 * through chooseFolder() to switchLibrary(), which judges the target, asks the user and only then
 * touches the library. The path label is not set along the way: it follows the library's
 * rootChanged signal, so it is also right when the root changes elsewhere.
 */
#include "app/widgets/LibraryFolderSection.h"

#include "library/LibraryStore.h"
#include "navigation/FileManager.h"
#include "shell/AppState.h"
#include "shell/LibrarySwitch.h"
#include "shell/widgets/SettingsControls.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

LibraryFolderSection::LibraryFolderSection(AppState& state, QWidget* parent)
    : QGroupBox(tr("Knihovna"), parent), m_state(state)
{
    auto* form = new QFormLayout(this);
    auto* folder = new QWidget(this);
    auto* folderRow = new QHBoxLayout(folder);
    folderRow->setContentsMargins(0, 0, 0, 0);
    folderRow->setSpacing(6);
    auto* symbol = new QLabel(folder);
    symbol->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16));
    m_path = new QLabel(folder);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_path->setMinimumWidth(0);
    // The path must not set the width of the form; the label takes the space left in the row.
    m_path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    folderRow->addWidget(symbol);
    folderRow->addWidget(m_path, 1);
    form->addRow(tr("Složka"), folder);

    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_change = new QPushButton(tr("Změnit…"), buttons);
    auto* reveal = new QPushButton(tr("Zobrazit ve správci souborů"), buttons);
    buttonRow->addWidget(m_change);
    buttonRow->addStretch(1);
    buttonRow->addWidget(reveal);
    form->addRow(buttons);
    form->addRow(
        SettingsControls::note(tr("Každý list je soubor .md a každá skupina je složka. Soubory můžete "
                                  "upravovat i v jiných aplikacích – Vellora změny načte sám."),
                               this));

    connect(m_change, &QPushButton::clicked, this, &LibraryFolderSection::chooseFolder);
    connect(reveal, &QPushButton::clicked, this, [this] {
        FileManager::open(m_state.library().root(), FileManager::reportTo(m_state.library()));
    });
    connect(&m_state.library(), &LibraryStore::rootChanged, this, &LibraryFolderSection::showPath);
    showPath();
}

void LibraryFolderSection::showPath()
{
    const QString path = m_state.library().displayPath();
    m_path->setToolTip(path);
    // Cut in the middle: the start and the folder's own name are what tell paths apart.
    const int width = qMax(m_path->width(), 360);
    m_path->setText(m_path->fontMetrics().elidedText(path, Qt::ElideMiddle, width));
}

void LibraryFolderSection::chooseFolder()
{
    QFileDialog dialog(window(), tr("Vyberte složku pro knihovnu Vellorau"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, tr("Vybrat"));
    QDir parent(m_state.library().root());
    // The dialog opens one level up, where the present library is seen among its neighbours. If
    // there is no level above, cdUp() fails and the directory stays as it was.
    parent.cdUp();
    dialog.setDirectory(parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    switchLibrary(dialog.selectedFiles().constFirst());
}

LibraryFolderSection::Answer LibraryFolderSection::ask(const QString& target)
{
    // An empty function counts as false, so the message box appears unless an asker was set.
    if (m_ask)
        return m_ask(target);
    QMessageBox alert(QMessageBox::Question, tr("Nastavení"), LibrarySwitch::question(),
                      QMessageBox::NoButton, window());
    alert.setInformativeText(LibrarySwitch::explanation(target));
    QPushButton* move = alert.addButton(tr("Přesunout"), QMessageBox::AcceptRole);
    QPushButton* switchOnly = alert.addButton(tr("Jen přepnout"), QMessageBox::ActionRole);
    alert.addButton(tr("Zrušit"), QMessageBox::RejectRole);
    alert.setDefaultButton(move);
    alert.exec();
    if (alert.clickedButton() == move)
        return Answer::Move;
    if (alert.clickedButton() == switchOnly)
        return Answer::SwitchOnly;
    // Whatever is not one of the two buttons counts as a cancel, including closing the box with
    // Escape.
    return Answer::Cancel;
}

// Callable without the folder dialog, so it makes every check itself. Same and Inside return
// before the question, and nothing in the state or the library's root changes until the answer is
// known.
void LibraryFolderSection::switchLibrary(const QString& target)
{
    LibraryStore& library = m_state.library();
    switch (LibrarySwitch::judge(library.root(), target)) {
    case LibrarySwitch::Verdict::Same:
        return;
    case LibrarySwitch::Verdict::Inside:
        // The refusal goes through the library's error message, not a box of its own.
        library.setErrorMessage(LibrarySwitch::insideMessage());
        return;
    case LibrarySwitch::Verdict::Ask:
        break;
    }
    const Answer answer = ask(target);
    if (answer == Answer::Cancel)
        return;
    // The order matters: the selected sheet belongs to the old library, so it is cleared before
    // the root changes. The sidebar then goes back to all sheets, as a group chosen before may not
    // exist in the new folder, and the selection is restored last, against the new library.
    m_state.setSelectedSheetID({});
    // The flag tells the two answers apart: true for Move, false for SwitchOnly, as Cancel has
    // already returned.
    library.switchRoot(target, answer == Answer::Move);
    m_state.setSidebar(SidebarItem::all());
    m_state.restoreSelection();
}
