/*
 * Passes the interface language, as read at the time of the call, to the shared settings object.
 */
#include "app/AppDefaults.h"

#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"

namespace AppDefaults {

void registerLanguageDefaults()
{
    Settings::instance().registerLanguageDefaults(InterfaceLanguage::uiLanguage());
}

} // namespace AppDefaults
