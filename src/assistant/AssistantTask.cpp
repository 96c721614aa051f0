/*
 * Maps each assistant task to its stored name and its translated label through one table, and
 * tells which tasks rewrite the text.
 */
#include "assistant/AssistantTask.h"

#include <QCoreApplication>

namespace {

struct TaskText {
    const char* raw;
    const char* label;
};

// Indexed by the enum's value, so the rows must keep the order of AssistantTask: grammar is 3 and
// takes the fourth row.
constexpr TaskText taskTexts[] = {
    {"proofread", QT_TRANSLATE_NOOP("AssistantTask", "Korektura s návrhy")},
    {"summary", QT_TRANSLATE_NOOP("AssistantTask", "Shrnout")},
    {"titles", QT_TRANSLATE_NOOP("AssistantTask", "Navrhnout názvy")},
    {"grammar", QT_TRANSLATE_NOOP("AssistantTask", "Opravit gramatiku")},
    {"simplify", QT_TRANSLATE_NOOP("AssistantTask", "Zjednodušit")},
    {"shorten", QT_TRANSLATE_NOOP("AssistantTask", "Zkrátit")},
    {"custom", QT_TRANSLATE_NOOP("AssistantTask", "Vlastní pokyn")},
};

} // namespace

QString rawValue(AssistantTask task)
{
    return QLatin1String(taskTexts[int(task)].raw);
}

std::optional<AssistantTask> assistantTaskFromRaw(const QString& raw)
{
    // Compared exactly, case included: "Grammar" matches no row and gives nothing.
    for (AssistantTask task : allAssistantTasks) {
        if (raw == rawValue(task))
            return task;
    }
    return std::nullopt;
}

QString label(AssistantTask task)
{
    return QCoreApplication::translate("AssistantTask", taskTexts[int(task)].label);
}

bool rewrites(AssistantTask task)
{
    return task == AssistantTask::grammar || task == AssistantTask::simplify ||
           task == AssistantTask::shorten;
}
