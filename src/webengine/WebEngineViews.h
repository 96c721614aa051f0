#pragma once

#include "platform/WebPreview.h"

// The web views of the engine's module: made by the module's entry in the program, and
// directly by the tests, which carry the engine themselves.
namespace WebEngineViews {

WebPreview* make(const WebPreview::Opener& openExternally, QWidget* parent);

} // namespace WebEngineViews
