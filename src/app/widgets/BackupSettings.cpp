/*
 * Builds the backup group of the settings and keeps its labels in step with the stored values.
 * Controls write to Settings, and the change signal brings the new folder or last backup time back
 * to showStatus(), which is the single place that fills the labels and the backup button. A backup
 * started by hand runs through the BackupManager, with m_working marking the time until its
 * callback arrives.
 */
#include "app/widgets/BackupSettings.h"

#include "library/LibraryStore.h"
#include "navigation/FileManager.h"
#include "platform/Settings.h"
#include "shell/LibrarySwitch.h"
#include "shell/widgets/SettingsControls.h"
#include "system/BackupManager.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

BackupSettings::BackupSettings(LibraryStore& library, BackupManager& backups, QWidget* parent)
    : QGroupBox(tr("Zálohy"), parent), m_library(library), m_backups(backups)
{
    auto* form = new QFormLayout(this);
    form->addRow(SettingsControls::checkBox(QStringLiteral("backupEnabled"),
                                            tr("Zálohovat knihovnu automaticky každý den"), this));

    auto* folderRow = new QWidget(this);
    auto* folderLayout = new QHBoxLayout(folderRow);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    m_folder = new QLabel(folderRow);
    // With an ignored width a long path cannot widen the whole settings form; the label takes what
    // the row leaves it.
    m_folder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* change = new QPushButton(tr("Změnit…"), folderRow);
    folderLayout->addWidget(m_folder, 1);
    folderLayout->addWidget(change);
    form->addRow(tr("Složka"), folderRow);

    m_keep = new QSpinBox(this);
    // A stored number outside 1 to 90 is brought to the nearer end when it is set below.
    m_keep->setRange(1, 90);
    // The words around the number agree with it.
    const auto agree = [this](int value) {
        // Czech and Slovak take three forms, English two: 1 reads "Keep the last 1 backup" and 5
        // "Keep the last 5 backups", while Czech 3 ends in "zálohy" and 5 in "záloh".
        m_keep->setPrefix(
            TextTools::plural(value, {"Uchovávat poslední ", "Uchovávat poslední ", "Uchovávat posledních "},
                              {"Uchovávať poslednú ", "Uchovávať posledné ", "Uchovávať posledných "},
                              {"Keep the last ", "Keep the last "}));
        m_keep->setSuffix(TextTools::plural(value, {" zálohu", " zálohy", " záloh"},
                                            {" zálohu", " zálohy", " záloh"}, {" backup", " backups"}));
    };
    connect(m_keep, &QSpinBox::valueChanged, this, agree);
    m_keep->setValue(BackupManager::keep());
    // The box already stands at 1 after setRange(), so setting a stored 1 emits no valueChanged;
    // this direct call gives the words in that case too.
    agree(m_keep->value());
    form->addRow(m_keep);

    auto* statusRow = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(statusRow);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    m_status = SettingsControls::note(QString(), statusRow);
    m_backup = new QPushButton(tr("Zálohovat teď"), statusRow);
    auto* show = new QPushButton(tr("Zobrazit zálohy"), statusRow);
    statusLayout->addWidget(m_status, 1);
    statusLayout->addWidget(m_backup);
    statusLayout->addWidget(show);
    form->addRow(statusRow);
    form->addRow(
        SettingsControls::note(tr("Záloha je ZIP celé knihovny včetně historie verzí, poznámek a nastavení "
                                  "skupin. Obnovíte ji rozbalením."),
                               this));

    connect(change, &QPushButton::clicked, this, &BackupSettings::chooseFolder);
    // Connected only after the stored number was set, so filling the box does not write the
    // setting back.
    connect(m_keep, &QSpinBox::valueChanged, this,
            [](int value) { Settings::instance().setValue(QStringLiteral("backupKeep"), value); });
    connect(m_backup, &QPushButton::clicked, this, &BackupSettings::backUpNow);
    connect(show, &QPushButton::clicked, this, &BackupSettings::showFolder);
    // Other keys are passed over. With this widget as the context, the connection ends when the
    // widget is destroyed.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("backupLast") || key == QLatin1String("backupFolder"))
            showStatus();
    });
    showStatus();
}

void BackupSettings::showStatus()
{
    const QString shown = LibraryStore::friendlyPath(BackupManager::folder());
    m_folder->setToolTip(shown);
    // The label shows at most 300 pixels of the path; the tooltip set above holds all of it.
    m_folder->setText(m_folder->fontMetrics().elidedText(shown, Qt::ElideMiddle, 300));
    const std::optional<QDateTime> last = BackupManager::lastBackup();
    m_status->setText(last ? tr("Poslední záloha: ") + TextTools::relativeDate(*last)
                           : tr("Zatím žádná záloha"));
    // The button follows m_working on every refresh, so a setting that changes during a backup
    // does not enable it early.
    m_backup->setText(m_working ? tr("Zálohuji…") : tr("Zálohovat teď"));
    m_backup->setEnabled(!m_working);
}

void BackupSettings::chooseFolder()
{
    QFileDialog dialog(window());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, tr("Vybrat"));
    dialog.setDirectory(BackupManager::folder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    // Archives inside the library would be archived again by every later backup.
    if (LibrarySwitch::judge(m_library.root(), chosen) != LibrarySwitch::Verdict::Ask) {
        // Any verdict but Ask is refused, so the library folder itself (Same) is turned down as
        // well as a folder within it.
        QMessageBox::warning(window(), tr("Zálohy"), tr("Složka záloh nesmí ležet uvnitř knihovny."));
        return;
    }
    // No refresh is needed here: the listener in the constructor reacts to this key and shows the
    // new folder.
    Settings::instance().setValue(QStringLiteral("backupFolder"), chosen);
}

void BackupSettings::backUpNow()
{
    // Set before the backup starts, so the button is already disabled against a second click and
    // the callback has the last word on the flag.
    m_working = true;
    showStatus();
    m_backups.setLibrary(&m_library);
    // A failure leaves the status as it was; the button comes back either way.
    m_backups.backup([self = QPointer<BackupSettings>(this)](const BackupManager::Result&) {
        // The settings may be closed while the backup runs; the QPointer is then null and there is
        // nothing left to update.
        if (!self)
            return;
        self->m_working = false;
        self->showStatus();
    });
}

void BackupSettings::showFolder()
{
    const QString folder = BackupManager::folder();
    // Before the first backup the folder may not exist yet, and the file manager needs one to
    // open; an existing folder is left as it is.
    QDir().mkpath(folder);
    FileManager::open(folder, FileManager::reportTo(m_library));
}
