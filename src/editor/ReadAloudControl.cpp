/*
 * Keeps one program-wide pointer to the control in use, never null: it starts at a do-nothing
 * control and returns there when null is installed. The installed object is not owned here.
 */
#include "editor/ReadAloudControl.h"

namespace {

class NoReadAloud : public ReadAloudControl {
public:
    bool isReading(const QObject*) const override { return false; }
    void stop() override {}
};

ReadAloudControl& none()
{
    static NoReadAloud control;
    return control;
}

ReadAloudControl*& installedSlot()
{
    static ReadAloudControl* control = &none();
    return control;
}

} // namespace

ReadAloudControl& ReadAloudControl::installed()
{
    return *installedSlot();
}

void ReadAloudControl::install(ReadAloudControl* control)
{
    installedSlot() = control ? control : &none();
}
