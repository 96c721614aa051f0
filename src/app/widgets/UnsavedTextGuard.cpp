/*
 * Steers how the program ends while sheets hold text the library could not save. A quit request
 * flushes the library first; if text is still unsaved, recovery copies are kept and a question
 * names the sheets. Its answers keep the window, write the texts into a chosen folder, or quit.
 * The question, the folder chooser and the offer open without blocking, so the work goes on in
 * their signal handlers, and guarded pointers tell whether the library and the dialogs still
 * exist. At a start, `offerRecovery` looks up the copies that belong to this library and puts them
 * back, leaves them or moves them to the Trash.
 */
#include "app/widgets/UnsavedTextGuard.h"

#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "library/RecoveryCopies.h"
#include "library/UnsavedTexts.h"
#include "platform/TextFile.h"
#include "platform/Trash.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>

namespace {

// The recovery copies may come from several libraries; only those of `library` are returned.
// Folders are compared by canonical path, so one reached through a symbolic link still matches,
// and by cleaned name as the second chance.
QList<RecoveryCopies::Copy> copiesOf(const LibraryStore& library)
{
    const QString root = QFileInfo(library.root()).canonicalFilePath();
    QList<RecoveryCopies::Copy> ours;
    for (const RecoveryCopies::Copy& copy : library.unsavedTexts().copies().all()) {
        // A library folder that is gone has no canonical path: its name still matches.
        const QString canonical = QFileInfo(copy.library).canonicalFilePath();
        // Two missing folders both have an empty canonical path. Without the `isEmpty` test,
        // copies of any vanished library would match a root that is gone as well.
        if ((!canonical.isEmpty() && canonical == root) ||
            QDir::cleanPath(copy.library) == QDir::cleanPath(library.root()))
            ours.append(copy);
    }
    return ours;
}

// Titles A and B become „A“, „B“; an empty list gives an empty string.
QString titles(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QStringLiteral("„%1“").arg(name);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

UnsavedTextGuard::UnsavedTextGuard(LibraryStore& library, QObject* parent)
    : QObject(parent), m_library(&library)
{
    // However the program ends, the texts it could not save are kept outside the library
    // first; the session's end asks nobody.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &UnsavedTextGuard::keepCopies);
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { keepCopies(); });
}

QMessageBox* UnsavedTextGuard::question() const
{
    // A box deleted on closing can outlive its closing by a turn of the event loop. The pointer
    // alone would still report it, so visibility is tested too.
    return m_question && m_question->isVisible() ? m_question.data() : nullptr;
}

QMessageBox* UnsavedTextGuard::offer() const
{
    return m_offer && m_offer->isVisible() ? m_offer.data() : nullptr;
}

QFileDialog* UnsavedTextGuard::folderChooser() const
{
    return m_folderChooser && m_folderChooser->isVisible() ? m_folderChooser.data() : nullptr;
}

void UnsavedTextGuard::keepCopies()
{
    if (!m_library)
        return;
    // Flushing comes first, so that the copies are made after the library has had one more chance
    // to take each text.
    m_library->flushAll();
    m_library->keepRecoveryCopies();
}

// Announces the end before Qt is told to quit, so directly connected listeners run first. Quitting
// from this class goes through here.
void UnsavedTextGuard::quit()
{
    emit quitting();
    QCoreApplication::quit();
}

void UnsavedTextGuard::requestQuit(QWidget* window)
{
    // With the library gone there is nothing left to ask about.
    if (!m_library) {
        quit();
        return;
    }
    // A second quit request while the question is open brings that question forward instead of
    // stacking another one.
    if (QMessageBox* shown = question()) {
        shown->raise();
        shown->activateWindow();
        return;
    }
    // Every pending save is tried first: what fails now is what the question is about.
    m_library->flushAll();
    const QList<LibrarySheet*> unsaved = m_library->sheetsWithUnsavedText();
    if (unsaved.isEmpty()) {
        quit();
        return;
    }
    // The copies are written before the question appears, because its text already tells the
    // writer that they exist.
    m_library->keepRecoveryCopies();
    ask(window, unsaved);
}

bool UnsavedTextGuard::mayCloseLastWindow(QWidget* window)
{
    // When closing the last window does not end the program, the texts stay in memory and closing
    // needs no question.
    if (!QGuiApplication::quitOnLastWindowClosed() || !m_library)
        return true;
    m_library->flushAll();
    if (m_library->sheetsWithUnsavedText().isEmpty())
        return true;
    // `requestQuit` flushes once more and may find everything saved by then; in that case it quits
    // by itself. The answer here is false either way, since the ending is now in its hands.
    requestQuit(window);
    return false;
}

void UnsavedTextGuard::ask(QWidget* window, const QList<LibrarySheet*>& unsaved)
{
    QStringList names;
    for (const LibrarySheet* sheet : unsaved)
        names << sheet->title();
    auto* box = new QMessageBox(window);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(tr("Neuložený text"));
    // Both values go into one `arg` call: a sheet title that itself contains "%2" is then left as
    // it is, which chained calls would replace.
    box->setText(
        tr("Do knihovny se nepodařilo uložit %1: %2")
            .arg(TextTools::num(unsaved.size()) + QLatin1Char(' ') + TextTools::sheets(unsaved.size()),
                 titles(names)));
    const std::optional<QString> cause = m_library->unsavedTexts().problem();
    box->setInformativeText(
        (cause ? *cause + QStringLiteral("\n\n") : QString()) +
        tr("Kopie textu je uschovaná mimo knihovnu a Vellora ji nabídne při příštím spuštění."));
    QPushButton* keep = box->addButton(tr("Ponechat okno otevřené"), QMessageBox::RejectRole);
    QPushButton* elsewhere = box->addButton(tr("Uložit jinam…"), QMessageBox::ActionRole);
    QPushButton* leave = box->addButton(tr("Ukončit bez uložení"), QMessageBox::DestructiveRole);
    // Return and Escape both choose to keep the window, so a hasty key press never ends the
    // program.
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The keep button matches neither branch: the box closes and nothing else happens. The window
    // is held by a guarded pointer, as it may be gone when the queued call runs.
    connect(box, &QMessageBox::buttonClicked, this,
            [this, window = QPointer<QWidget>(window), elsewhere, leave](QAbstractButton* clicked) {
                // Queued: the question is gone before the program ends or the chooser opens.
                if (clicked == leave)
                    QMetaObject::invokeMethod(this, &UnsavedTextGuard::quit, Qt::QueuedConnection);
                else if (clicked == elsewhere)
                    QMetaObject::invokeMethod(
                        this, [this, window] { chooseFolder(window); }, Qt::QueuedConnection);
            });
    m_question = box;
    box->open();
}

void UnsavedTextGuard::chooseFolder(QWidget* window)
{
    auto* chooser = new QFileDialog(window, tr("Uložit neuložené texty do složky"));
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    chooser->setDirectory(QDir::homePath());
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &QFileDialog::fileSelected, this,
            [this, window = QPointer<QWidget>(window)](const QString& folder) {
                // The chooser does not block, so the library may have gone while it was open;
                // `saveInto` uses it without a test of its own.
                if (!m_library)
                    return;
                if (const std::optional<QString> error = saveInto(folder)) {
                    // The writer asked for this: the failure is said at once, and the program stays.
                    QMessageBox::warning(window, tr("Neuložený text"), *error);
                    return;
                }
                QMetaObject::invokeMethod(this, &UnsavedTextGuard::quit, Qt::QueuedConnection);
            });
    m_folderChooser = chooser;
    chooser->open();
}

// Needs a living library. Stops at the first failed write and returns its reason; files written
// before that stay in the folder.
std::optional<QString> UnsavedTextGuard::saveInto(const QString& folder)
{
    // Asked afresh, as the list shown in the question may have changed while the chooser was open.
    const QList<LibrarySheet*> unsaved = m_library->sheetsWithUnsavedText();
    QList<LibrarySheet*> written;
    for (LibrarySheet* sheet : unsaved) {
        // A locked sheet's plain text is never written outside the library; its locked copy
        // waits for the next start.
        if (sheet->encrypted())
            continue;
        const QString base = TextTools::safeFilename(sheet->title());
        QString path = QDir(folder).filePath(base + QStringLiteral(".md"));
        // An existing file is never chosen as the target: with "Dopis.md" present the text goes to
        // "Dopis 2.md", then "Dopis 3.md". This also separates two unsaved sheets of the same
        // title.
        for (int number = 2; QFileInfo::exists(path); ++number)
            path = QDir(folder).filePath(QStringLiteral("%1 %2.md").arg(base).arg(number));
        if (const std::optional<QString> error = TextFile::writeThrough(path, sheet->content().toUtf8()))
            return tr("Text „%1“ nelze uložit do „%2“: %3").arg(sheet->title(), path, *error);
        written.append(sheet);
    }
    // Settled only after every write has succeeded. An early return above therefore leaves all the
    // sheets counted as unsaved, including those already written.
    for (LibrarySheet* sheet : written)
        m_library->unsavedTexts().settle(sheet);
    return std::nullopt;
}

void UnsavedTextGuard::offerRecovery(QWidget* window)
{
    if (m_offered || !m_library)
        return;
    // Set before the lookup, so finding no copies also uses up the one offer. A call without a
    // library returns earlier and does not.
    m_offered = true;
    const QList<RecoveryCopies::Copy> copies = copiesOf(*m_library);
    if (copies.isEmpty())
        return;
    QStringList lines;
    const QLocale locale;
    for (const RecoveryCopies::Copy& copy : copies)
        lines << QStringLiteral("„%1“ (%2, %3)")
                     .arg(copy.title, copy.relPath,
                          locale.toString(copy.saved.toLocalTime(), QLocale::ShortFormat));
    auto* box = new QMessageBox(window);
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(tr("Obnovit neuložený text"));
    box->setText(
        tr("Minule se do knihovny nepodařilo uložit %1. Kopie jsou uschované mimo knihovnu.")
            .arg(TextTools::num(copies.size()) + QLatin1Char(' ') + TextTools::sheets(copies.size())));
    box->setInformativeText(
        lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
        tr("Vrácený text nahradí text listu; ten zůstane v historii verzí. List, který už v "
           "knihovně není, vznikne znovu ve složce Doručené."));
    QPushButton* putBack = box->addButton(tr("Vrátit do knihovny"), QMessageBox::AcceptRole);
    QPushButton* later = box->addButton(tr("Později"), QMessageBox::RejectRole);
    QPushButton* discard = box->addButton(tr("Zahodit do koše"), QMessageBox::DestructiveRole);
    box->setDefaultButton(putBack);
    box->setEscapeButton(later);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The list is captured by value because this function has returned long before a button is
    // clicked. "Později", which Escape also picks, matches neither branch and leaves the copies
    // for another start.
    connect(box, &QMessageBox::buttonClicked, this,
            [this, copies, putBack, discard](QAbstractButton* clicked) {
                if (!m_library)
                    return;
                if (clicked == putBack) {
                    for (const RecoveryCopies::Copy& copy : copies)
                        m_library->putBack(copy);
                } else if (clicked == discard) {
                    // Into the desktop's Trash, where a writer who changes their mind finds them.
                    for (const RecoveryCopies::Copy& copy : copies)
                        Trash::moveToTrash(copy.file);
                }
            });
    m_offer = box;
    box->open();
}
