/*
 * Hands the interface language from `TextTools` to the settings, which register their defaults for
 * it.
 */
#include "shell/AppDefaults.h"

#include "platform/Settings.h"
#include "text/TextTools.h"

namespace AppDefaults {

void registerLanguageDefaults()
{
    Settings::instance().registerLanguageDefaults(TextTools::uiLanguage());
}

} // namespace AppDefaults
