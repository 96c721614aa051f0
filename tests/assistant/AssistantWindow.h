#pragma once

#include "FakeMessagesServer.h"
#include "assistant/ClaudeStream.h"
#include "assistant/widgets/AssistantPanel.h"
#include "editor/widgets/EditCycleBinding.h"
#include "editor/widgets/MarkdownEditor.h"
#include "library/LibrarySheet.h"

#include <QHBoxLayout>
#include <QWidget>

// A window with the sheet's editor and the assistant panel beside it, the panel talking to the
// fake Messages API on this computer: as the assistant's tests and the stream's benchmark show
// it. The window is shown; the editor and the panel are its children.
struct AssistantWindow {
    AssistantWindow(QWidget& window, MarkdownEditor::Inputs& inputs, LibrarySheet& sheet,
                    FakeMessagesServer& server)
    {
        window.resize(1000, 700);
        new QHBoxLayout(&window);
        editor = new MarkdownEditor(inputs.style, &window);
        EditCycleBinding::attach(editor);
        window.layout()->addWidget(editor);
        inputs.sheet = &sheet;
        inputs.isPrimary = true;
        editor->apply(inputs);
        AssistantSession::Services services;
        services.openStream = [&server](const ClaudeRequest& request, QObject* parent) {
            return new ClaudeStream(server.url(), request, parent);
        };
        panel = new AssistantPanel(services, &window);
        window.layout()->addWidget(panel);
        panel->setSheet(&sheet);
        window.show();
    }

    MarkdownEditor* editor = nullptr;
    AssistantPanel* panel = nullptr;
};
