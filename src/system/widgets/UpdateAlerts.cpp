/*
 * Supplies the update checker with its message boxes as callbacks. For an offer, each button
 * carries its choice as a number; the box runs until it is closed, and the number is read back
 * from the clicked button, so the result does not depend on the translated labels. The other two
 * prompts show a message and return nothing.
 */
#include "system/widgets/UpdateAlerts.h"

#include "platform/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>

namespace UpdateAlerts {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("UpdateAlerts", text);
}

// Links makeOffer(), which writes this property on the buttons, with choiceOf(), which reads it.
const char* choiceProperty = "updateChoice";

void showPlain(QMessageBox::Icon icon, const QString& message, const QString& details)
{
    QMessageBox box(icon, tr("Aktualizace"), message, QMessageBox::Ok);
    box.setInformativeText(Qt::convertFromPlainText(details));
    box.exec();
}

} // namespace

// The box has no parent and belongs to the caller, which must delete it.
QMessageBox* makeOffer(const UpdateChecker& checker, const UpdateChecker::Release& release)
{
    auto* box =
        new QMessageBox(QMessageBox::Information, tr("Aktualizace"), UpdateChecker::offerMessage(release));
    box->setTextFormat(Qt::PlainText);
    // The notes are the feed's text: converted, so markup in them is shown, not obeyed.
    box->setInformativeText(
        Qt::convertFromPlainText(checker.offerDetails(release, InterfaceLanguage::uiLanguage())));
    // The macro only marks the labels for the translation tools; the lookup happens in tr(label)
    // below, in the same context.
    const std::pair<const char*, UpdateChecker::Choice> buttons[] = {
        {QT_TRANSLATE_NOOP("UpdateAlerts", "Stáhnout"), UpdateChecker::Choice::download},
        {QT_TRANSLATE_NOOP("UpdateAlerts", "Později"), UpdateChecker::Choice::later},
        {QT_TRANSLATE_NOOP("UpdateAlerts", "Tuto verzi přeskočit"), UpdateChecker::Choice::skip},
    };
    for (const auto& [label, choice] : buttons) {
        QPushButton* button =
            box->addButton(tr(label), choice == UpdateChecker::Choice::download ? QMessageBox::AcceptRole
                                                                                : QMessageBox::RejectRole);
        button->setProperty(choiceProperty, int(choice));
        if (choice == UpdateChecker::Choice::download)
            box->setDefaultButton(button);
        // Two buttons have the reject role, so Qt could not choose an escape button by itself.
        // Escape or closing the box thus means later and does not skip the version.
        if (choice == UpdateChecker::Choice::later)
            box->setEscapeButton(button);
    }
    return box;
}

// Call it after the box has closed. With no clicked button the answer is later, which neither
// downloads nor skips anything.
UpdateChecker::Choice choiceOf(QMessageBox& box)
{
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? UpdateChecker::Choice(clicked->property(choiceProperty).toInt())
                   : UpdateChecker::Choice::later;
}

void install(UpdateChecker& checker)
{
    UpdateChecker::Prompts prompts;
    prompts.offer = [&checker](const UpdateChecker::Release& release) {
        // exec() blocks until the user answers, so the choice can be returned directly and the box
        // freed on leaving.
        std::unique_ptr<QMessageBox> box(makeOffer(checker, release));
        box->exec();
        return choiceOf(*box);
    };
    prompts.upToDate = [&checker] {
        showPlain(QMessageBox::Information, tr("Máte nejnovější verzi"),
                  tr("Vellora %1 je aktuální.").arg(checker.currentVersion()));
    };
    prompts.failure = [] {
        showPlain(QMessageBox::Warning, tr("Aktualizace se nepodařilo ověřit"),
                  tr("Zkontrolujte připojení k internetu a zkuste to později."));
    };
    checker.setPrompts(std::move(prompts));
}

} // namespace UpdateAlerts
