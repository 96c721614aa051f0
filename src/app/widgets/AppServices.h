#pragma once

#include <QPointer>
#include <memory>

class BackupManager;
class LibraryStore;
class QuickCapturePanel;
class ReadAloudEngine;
class ReadAloudSpeaker;
class SpotlightIndexer;
class UnsavedTextGuard;
class UpdateChecker;
class WidgetBridge;

// The program's services. The composition root makes one value of them at start-up and hands
// each service to what uses it; nothing reaches them through a static. Each is made on its
// first use (the speech library loads with the first reading aloud). A test makes its own.
class AppServices {
public:
    AppServices();
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // What follows a library the application starts, attached before it is read: the
    // desktop's search index, and through the writing log the desktop widget's data.
    void attach(LibraryStore& library);

    UpdateChecker& updates();
    BackupManager& backups();
    // Speaks aloud through the sound device.
    ReadAloudEngine& speech();
    // Reads the editor that last had the keyboard aloud with `speech()`.
    ReadAloudSpeaker& speaker();
    // Keeps the desktop widget's data file in step with the writing statistics.
    WidgetBridge& widget();
    // The desktop's search index of the library.
    SpotlightIndexer& searchIndex();
    // The quick capture panel, writing into `library`; one for the program.
    QuickCapturePanel& quickCapture(LibraryStore& library);
    // What quitting asks while `library` holds text it could not save; one for the program.
    UnsavedTextGuard& unsavedTextGuard(LibraryStore& library);

private:
    std::unique_ptr<UpdateChecker> m_updates;
    std::unique_ptr<BackupManager> m_backups;
    std::unique_ptr<ReadAloudEngine> m_speech;
    // After the engine it speaks with, so it goes first.
    std::unique_ptr<ReadAloudSpeaker> m_speaker;
    std::unique_ptr<WidgetBridge> m_widget;
    std::unique_ptr<SpotlightIndexer> m_searchIndex;
    QPointer<QuickCapturePanel> m_quickCapture;
    std::unique_ptr<UnsavedTextGuard> m_unsavedTextGuard;
};
