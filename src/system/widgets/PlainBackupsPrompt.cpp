/*
 * Hooks into LockActions so that each locking starts a search of the backups on a worker thread.
 * check gathers what was locked and starts the search; its result returns to the main thread,
 * where ask opens a question if any archive was found. Archives are moved only from that
 * question's button handler.
 */
#include "system/widgets/PlainBackupsPrompt.h"

#include "library/LibraryStore.h"
#include "shell/LockActions.h"
#include "system/BackupManager.h"
#include "system/PlainBackups.h"

#include <QFutureWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

PlainBackupsPrompt::PlainBackupsPrompt(LibraryStore& library, LockActions& lock, QWidget* window)
    : QObject(window), m_library(library), m_window(window)
{
    // The callback is held by the lock actions, which may outlive this object, so it captures a
    // weak pointer. Assigning it replaces any callback set there before.
    lock.afterLocking = [self = QPointer<PlainBackupsPrompt>(this)](const QList<LibrarySheet*>& sheets,
                                                                    const QStringList& groups) {
        if (self)
            self->check(sheets, groups);
    };
}

void PlainBackupsPrompt::check(const QList<LibrarySheet*>& sheets, const QStringList& groups)
{
    LibraryStore& library = m_library;
    // Paths and IDs are copied out here, so the worker never touches the LibrarySheet objects. A
    // sheet without an ID is described by its path alone.
    PlainBackups::Locked locked;
    locked.groups = groups;
    for (LibrarySheet* sheet : sheets) {
        locked.sheetPaths << sheet->relPath();
        if (const std::optional<QString> id = library.existingSheetID(sheet))
            locked.sheetIds << *id;
    }
    // Each check has a watcher of its own, so overlapping searches do not disturb each other. The
    // signal is connected before setFuture, or a quick search could finish unheard.
    auto* watcher = new QFutureWatcher<QStringList>(this);
    connect(watcher, &QFutureWatcher<QStringList>::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QStringList archives = watcher->result();
        if (!archives.isEmpty())
            ask(archives);
    });
    watcher->setFuture(
        QtConcurrent::run(PlainBackups::holding, BackupManager::folder(), library.root(), locked));
}

void PlainBackupsPrompt::ask(const QStringList& archives)
{
    // A newer result replaces a question still open, so at most one is shown.
    if (m_question)
        m_question->close();
    auto* question = new QMessageBox(QMessageBox::Warning, tr("Zálohy s čitelným textem"),
                                     tr("Zálohy pořízené před zamčením obsahují zamčený text jako obyčejný "
                                        "text, který si přečte kdokoli bez hesla. Takových záloh: %1.")
                                         .arg(archives.size()),
                                     QMessageBox::NoButton, m_window);
    question->setTextFormat(Qt::PlainText);
    question->setInformativeText(tr("Leží ve složce „%1“. Přesunout je do koše? Z koše je lze obnovit, "
                                    "dokud ho nevysypete.")
                                     .arg(LibraryStore::friendlyPath(BackupManager::folder())));
    QPushButton* move = question->addButton(tr("Přesunout do koše"), QMessageBox::AcceptRole);
    QPushButton* keep = question->addButton(tr("Ponechat"), QMessageBox::RejectRole);
    // Both Enter and Escape choose to keep the archives; moving them takes a deliberate click.
    question->setDefaultButton(keep);
    question->setEscapeButton(keep);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The list is captured by value, because open returns at once and ask has ended by the time a
    // button is clicked.
    connect(question, &QMessageBox::buttonClicked, this, [this, move, archives](QAbstractButton* clicked) {
        if (clicked != move)
            return;
        const QStringList failed = PlainBackups::moveToTrash(archives);
        if (failed.isEmpty())
            return;
        QMessageBox::warning(
            m_window, tr("Zálohy s čitelným textem"),
            tr("Tyto zálohy nelze přesunout do koše:\n%1").arg(failed.join(QLatin1Char('\n'))));
    });
    m_question = question;
    question->open();
}
