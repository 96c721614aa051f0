/*
 * Shows the update checker's state and offers the daily check, a check by hand and the download.
 * The section keeps no copy of that state: clicks go to the checker, and its change signals lead
 * to refresh(), which reads everything again. Whether there is a feed is looked at during
 * construction for the controls, and again for each status line.
 */
#include "system/widgets/UpdateSettings.h"

#include "shell/widgets/SettingsControls.h"
#include "text/TextTools.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UpdateSettings::UpdateSettings(UpdateChecker& checker, QWidget* parent)
    : QGroupBox(tr("Aktualizace"), parent), m_checker(checker)
{
    auto* layout = new QVBoxLayout(this);
    m_daily = SettingsControls::checkBox(QStringLiteral("updateCheckEnabled"),
                                         tr("Jednou denně zkontrolovat novou verzi"), this);
    layout->addWidget(m_daily);

    auto* row = new QHBoxLayout;
    m_status = SettingsControls::note(QString(), this);
    m_download = new QPushButton(tr("Stáhnout"), this);
    m_check = new QPushButton(tr("Zkontrolovat teď"), this);
    // The stretch gives the status text the spare width and keeps the buttons at the end of the
    // row.
    row->addWidget(m_status, 1, Qt::AlignVCenter);
    row->addWidget(m_download);
    row->addWidget(m_check);
    layout->addLayout(row);
    QLabel* note = SettingsControls::note(
        tr("Vellora se ptá jen webu %1 na číslo nejnovější verze a nic dalšího neodesílá.")
            .arg(checker.siteName()),
        this);
    layout->addWidget(note);

    // Without a feed nothing can be checked: no control may promise it.
    m_daily->setVisible(checker.hasFeed());
    m_check->setVisible(checker.hasFeed());
    note->setVisible(checker.hasFeed());

    connect(m_download, &QPushButton::clicked, &checker, &UpdateChecker::openDownload);
    connect(m_check, &QPushButton::clicked, &checker, [&checker] { checker.check(true); });
    // Both signals must have the same signature, or the list would not have a single type.
    for (auto signal : {&UpdateChecker::availableChanged, &UpdateChecker::lastCheckChanged})
        connect(&checker, signal, this, &UpdateSettings::refresh);
    connect(&checker, &UpdateChecker::checkingChanged, this, &UpdateSettings::refresh);
    refresh();
}

// The first match wins: a release on offer, then the time of the last check, then the bare
// version. So a found release hides the time of the check.
QString UpdateSettings::statusText(const UpdateChecker& checker)
{
    if (const std::optional<UpdateChecker::Release> release = checker.available())
        return tr("K dispozici je verze %1.").arg(release->version);
    // A remembered check time is left out when there is no feed.
    if (const std::optional<QDateTime> last = checker.lastCheck(); last && checker.hasFeed())
        return tr("Verze %1 · naposledy ověřeno %2")
            .arg(checker.currentVersion(), TextTools::relativeDate(*last));
    return tr("Verze %1").arg(checker.currentVersion());
}

void UpdateSettings::refresh()
{
    m_status->setText(statusText(m_checker));
    m_download->setVisible(m_checker.available().has_value());
    // The button stays disabled during a check, so a second one cannot be started from here.
    m_check->setEnabled(!m_checker.checking());
}
