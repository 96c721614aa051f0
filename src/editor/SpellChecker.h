#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

// Spell checking with the Hunspell dictionaries installed on the system (Czech, Slovak and
// English). A language is a code of the setting `spellLanguage`: "cs", "sk", "en" (or a full
// dictionary name such as "cs_CZ"), or "auto", which accepts a word that any installed
// dictionary accepts. Dictionaries are loaded once per process, on first use. Main thread only.
class SpellChecker {
public:
    struct Miss {
        int start = 0;
        int length = 0;
        bool operator==(const Miss&) const = default;
    };

    static SpellChecker& shared();
    ~SpellChecker();

    // False when no dictionary for the language is installed; nothing is then marked.
    bool isAvailable(const QString& language);
    bool isCorrect(const QString& word, const QString& language);
    // The misspelt words of a text, in text order. Words with digits, single letters and
    // parts of addresses (next to "/", "@", "_" or ":") are not checked.
    QList<Miss> misspelled(const QString& text, const QString& language);
    QStringList suggestions(const QString& word, const QString& language, int max = 6);

    // Folders searched for "<name>.aff"/"<name>.dic"; tests may point elsewhere.
    static QStringList dictionaryFolders();

private:
    SpellChecker() = default;
    QList<Hunspell*> dictionariesFor(const QString& language);
    Hunspell* dictionary(const QString& name);

    QHash<QString, std::shared_ptr<Hunspell>> m_loaded; // null entry: not installed
};
