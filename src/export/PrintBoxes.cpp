/*
 * Fetches the function that sets PDF page boxes by its entry name.
 */
#include "export/PrintBoxes.h"

#include "platform/Extras.h"

namespace Exporter {

SetPrintBoxes printBoxes(QString* reason)
{
    return Extras::entry<SetPrintBoxes>(printBoxesEntry, reason);
}

} // namespace Exporter
