#pragma once

#include "text/ParagraphLanguage.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Hunspell;

// Spell checking with the Hunspell dictionaries installed on the system (Czech, Slovak and
// English). A language is a code of the setting `spellLanguage`: "cs", "sk", "en" (or a full
// dictionary name such as "cs_CZ"), or "auto", which here accepts a word that any installed
// dictionary accepts and loads them all; the editor checks each paragraph in "auto" in the
// language ParagraphLanguage finds for it. Dictionaries are loaded once per process: by
// `prepare` off the main thread (what the editor's drawing uses, so no paint waits for a
// dictionary), or on first use by the other calls. Main thread only.
class SpellChecker {
public:
    struct Miss {
        int start = 0;
        int length = 0;
        bool operator==(const Miss&) const = default;
    };

    static SpellChecker& shared();
    ~SpellChecker();

    // True when the dictionaries of the language are in memory (or known to be missing), so
    // the calls below answer at once. Otherwise they start loading off the main thread, and
    // `ready` runs on the main thread once they are in, unless `context` is gone by then; a
    // context waits at most once per language.
    bool prepare(const QString& language, QObject* context, std::function<void()> ready);

    // False when no dictionary for the language is installed; nothing is then marked.
    bool isAvailable(const QString& language);
    bool isCorrect(const QString& word, const QString& language);
    // The misspelt words of a text, in text order. Words with digits, single letters and
    // parts of addresses (ParagraphLanguage::checkableWords) are not checked.
    QList<Miss> misspelled(const QString& text, const QString& language);
    QStringList suggestions(const QString& word, const QString& language, int max = 6);
    // The dictionaries' verdicts as language identification asks for them; a language without
    // a dictionary accepts nothing.
    ParagraphLanguage::Accepts acceptance();

    // Drops the answers kept so far: once the library locks, the words of its locked sheets
    // must not stay behind in memory.
    void forgetAnswers() { m_answers.clear(); }

    // Folders searched for "<name>.aff"/"<name>.dic"; tests may point elsewhere.
    static QStringList dictionaryFolders();

private:
    SpellChecker() = default;
    QList<Hunspell*> dictionariesFor(const QString& language);
    Hunspell* dictionary(const QString& name);

    static std::shared_ptr<Hunspell> load(const QString& name);

    struct Waiter {
        QPointer<QObject> context;
        std::function<void()> ready;
    };

    QHash<QString, std::shared_ptr<Hunspell>> m_loaded; // null entry: not installed
    // Answers already given, by language and word: a paragraph is checked again after every
    // keystroke in it, and its words mostly were checked before.
    QHash<QString, QHash<QString, bool>> m_answers;
    QHash<QString, QList<Waiter>> m_waiting; // by language, while it loads
};
