/*
 * Makes the program's services on demand and owns them. Each getter tests its pointer, builds the
 * object on the first call and returns a reference to that same object afterwards. attach() is the
 * one place that ties services to a library: it makes the search index and the widget bridge at
 * once, and clears the shared word caches when the library locks. The references stay valid no
 * longer than this object.
 */
#include "app/widgets/AppServices.h"

#include "app/widgets/UnsavedTextGuard.h"

#include "editor/ReadAloudControl.h"
#include "editor/SpellChecker.h"
#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "platform/Hyphenator.h"
#include "system/BackupManager.h"
#include "system/ReadAloudEngine.h"
#include "system/SearchIndex.h"
#include "system/SpotlightIndexer.h"
#include "system/UpdateChecker.h"
#include "system/WidgetBridge.h"
#include "system/widgets/QuickCapturePanel.h"
#include "system/widgets/ReadAloudSpeaker.h"

AppServices::AppServices() = default;

AppServices::~AppServices()
{
    // The panel is held by a QPointer, which does not own it, so it needs an explicit delete; if
    // it is already gone the pointer is null and this does nothing. The unique_ptr members go
    // after this body, in reverse order of declaration.
    delete m_quickCapture.data();
}

void AppServices::attach(LibraryStore& library)
{
    searchIndex().follow(&library);
    library.writingLog().setSink(&widget());
    // The caches of words that every editor shares keep words of locked sheets too.
    QObject::connect(&library.libraryLock(), &LibraryLock::changed, &library, [&library] {
        // The signal comes for either direction of the lock; only a locked library clears the
        // caches.
        if (library.isUnlocked())
            return;
        SpellChecker::shared().forgetAnswers();
        Hyphenator::forgetWords();
    });
}

UpdateChecker& AppServices::updates()
{
    if (!m_updates)
        m_updates = UpdateChecker::forProgram();
    return *m_updates;
}

BackupManager& AppServices::backups()
{
    if (!m_backups)
        m_backups = std::make_unique<BackupManager>();
    return *m_backups;
}

ReadAloudEngine& AppServices::speech()
{
    if (!m_speech)
        m_speech = std::make_unique<ReadAloudEngine>(ReadAloudEngine::Output::playback);
    return *m_speech;
}

ReadAloudSpeaker& AppServices::speaker()
{
    if (!m_speaker) {
        // speech() makes the engine first if nobody has asked for it yet, as the speaker is built
        // on a reference to it.
        m_speaker = std::make_unique<ReadAloudSpeaker>(speech());
        // The editors stop the reading when the text it reads is edited.
        ReadAloudControl::install(m_speaker.get());
    }
    return *m_speaker;
}

WidgetBridge& AppServices::widget()
{
    if (!m_widget)
        m_widget = std::make_unique<WidgetBridge>(WidgetBridge::defaultFilePath());
    return *m_widget;
}

SpotlightIndexer& AppServices::searchIndex()
{
    if (!m_searchIndex)
        m_searchIndex = std::make_unique<SpotlightIndexer>(SearchIndex::defaultFilePath());
    return *m_searchIndex;
}

UnsavedTextGuard& AppServices::unsavedTextGuard(LibraryStore& library)
{
    // The library counts only on the first call; later calls return the same guard whatever they
    // pass.
    if (!m_unsavedTextGuard)
        m_unsavedTextGuard = std::make_unique<UnsavedTextGuard>(library);
    return *m_unsavedTextGuard;
}

QuickCapturePanel& AppServices::quickCapture(LibraryStore& library)
{
    if (!m_quickCapture)
        m_quickCapture = new QuickCapturePanel(library);
    return *m_quickCapture;
}
