#pragma once

#include "system/UpdateChecker.h"

class QMessageBox;

// The update checker's three modal alerts: the offer of a new version, "up to date" and the
// failure of a check made by hand. Release notes come from the feed, that is from outside, and
// are shown as plain text.
namespace UpdateAlerts {

// Gives the checker its alerts.
void install(UpdateChecker& checker);

// The offer, not yet shown; its buttons are "Stáhnout", "Později", "Tuto verzi přeskočit".
QMessageBox* makeOffer(const UpdateChecker& checker, const UpdateChecker::Release& release);
// The choice the clicked button stands for.
UpdateChecker::Choice choiceOf(QMessageBox& box);

} // namespace UpdateAlerts
