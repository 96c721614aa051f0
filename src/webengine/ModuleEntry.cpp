// The one symbol the module shows the program: everything else in it is hidden.
#include "webengine/WebEngineViews.h"

extern "C" __attribute__((visibility("default"))) WebPreview*
velloraMakeWebPreview(const WebPreview::Opener& openExternally, QWidget* parent)
{
    return WebEngineViews::make(openExternally, parent);
}
