/*
 * Answers spelling questions from the Hunspell dictionaries found on disk, keeping both the
 * dictionaries and the answers in the tables of one process-wide object. A language code becomes
 * an ordered list of dictionary names, and each name is looked up in `m_loaded`; `isCorrect` puts
 * a table of judged words in front of that. `prepare` fills `m_loaded` by way of a worker thread
 * and then runs the waiting callbacks. The other calls load a missing dictionary on the spot, so a
 * caller that must not block asks `prepare` first.
 */
#include "editor/SpellChecker.h"

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtConcurrent/QtConcurrent>
#include <hunspell/hunspell.hxx>

namespace {

// The dictionary names tried for a language code, most likely first.
QStringList dictionaryNames(const QString& language)
{
    if (language == u"cs")
        return {QStringLiteral("cs_CZ")};
    if (language == u"sk")
        return {QStringLiteral("sk_SK")};
    // The order decides: `dictionariesFor` stops at the first installed name, so en_GB serves only
    // where en_US is absent.
    if (language == u"en")
        return {QStringLiteral("en_US"), QStringLiteral("en_GB")};
    if (language == u"auto")
        return {QStringLiteral("cs_CZ"), QStringLiteral("sk_SK"), QStringLiteral("en_US")};
    // Dictionary files are named with an underscore: "de-DE" is looked for as "de_DE", and "cs_CZ"
    // passes unchanged.
    QString name = language;
    name.replace(u'-', u'_');
    return {name};
}

bool isUtf8(Hunspell* dictionary)
{
    return QString::fromStdString(dictionary->get_dict_encoding()).compare(u"UTF-8", Qt::CaseInsensitive) ==
           0;
}

// Hunspell compares bytes in the dictionary's own encoding: "č" is the single byte E8 in
// ISO-8859-2 but two bytes in UTF-8. An encoding Qt has no converter for falls back to UTF-8.
std::string encode(Hunspell* dictionary, const QString& word)
{
    if (isUtf8(dictionary))
        return word.toStdString();
    QStringEncoder encoder(dictionary->get_dict_encoding().c_str());
    if (!encoder.isValid())
        return word.toStdString();
    const QByteArray bytes = encoder.encode(word);
    return bytes.toStdString();
}

QString decode(Hunspell* dictionary, const std::string& text)
{
    if (isUtf8(dictionary))
        return QString::fromStdString(text);
    QStringDecoder decoder(dictionary->get_dict_encoding().c_str());
    if (!decoder.isValid())
        return QString::fromStdString(text);
    return decoder.decode(QByteArray::fromStdString(text));
}

} // namespace

SpellChecker& SpellChecker::shared()
{
    static SpellChecker checker;
    return checker;
}

SpellChecker::~SpellChecker() = default;

QStringList SpellChecker::dictionaryFolders()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts")};
}

// The first folder holding both files wins. It touches no member, which is what lets `prepare` run
// it on a worker thread.
std::shared_ptr<Hunspell> SpellChecker::load(const QString& name)
{
    for (const QString& folder : dictionaryFolders()) {
        const QString aff = folder + u'/' + name + QStringLiteral(".aff");
        const QString dic = folder + u'/' + name + QStringLiteral(".dic");
        if (QFileInfo::exists(aff) && QFileInfo::exists(dic))
            return std::make_shared<Hunspell>(QFile::encodeName(aff).constData(),
                                              QFile::encodeName(dic).constData());
    }
    return nullptr;
}

// A failed load is stored as null too, so the folders are searched once per name and a dictionary
// installed later shows only after a restart. Entries are never removed, which keeps the raw
// pointers handed out valid.
Hunspell* SpellChecker::dictionary(const QString& name)
{
    const auto found = m_loaded.constFind(name);
    if (found != m_loaded.constEnd())
        return found->get();
    const std::shared_ptr<Hunspell> loaded = load(name);
    m_loaded.insert(name, loaded);
    return loaded.get();
}

bool SpellChecker::prepare(const QString& language, QObject* context, std::function<void()> ready)
{
    QStringList missing;
    // Collects the names not looked up yet. For "en" with en_US in memory the loop ends at once
    // and en_GB is never loaded; with en_US known to be absent, en_GB is asked for.
    for (const QString& name : dictionaryNames(language)) {
        const auto found = m_loaded.constFind(name);
        if (found == m_loaded.constEnd()) {
            missing.append(name);
        } else if (*found && language != u"auto") {
            break; // the first installed dictionary is the language's
        }
    }
    if (missing.isEmpty())
        return true;
    // Read before `m_waiting[language]` below creates the entry; afterwards it would always be
    // true and no load would start.
    const bool started = m_waiting.contains(language);
    QList<Waiter>& waiters = m_waiting[language];
    const bool waits = std::any_of(waiters.cbegin(), waiters.cend(),
                                   [context](const Waiter& w) { return w.context == context; });
    if (!waits)
        waiters.append({context, std::move(ready)});
    if (started)
        return false;

    using Loaded = QList<std::pair<QString, std::shared_ptr<Hunspell>>>;
    // Hunspell objects are independent of one another, so building them elsewhere is safe;
    // they join the shared table on the main thread only.
    auto* watcher = new QFutureWatcher<Loaded>;
    // Connected before `setFuture`, so a load that finishes quickly is not missed.
    QObject::connect(watcher, &QFutureWatcher<Loaded>::finished, watcher, [this, watcher, language] {
        watcher->deleteLater();
        if (watcher->future().resultCount() > 0) {
            for (const auto& [name, dictionary] : watcher->future().result()) {
                // The name may have arrived meanwhile, through a direct call or a parallel load:
                // "cs" and "auto" both want cs_CZ. The entry already there stays, as its pointer
                // may be in use.
                if (!m_loaded.contains(name))
                    m_loaded.insert(name, dictionary);
            }
        }
        // Taken out before the callbacks run, so one that calls `prepare` again does not change
        // the list being walked.
        const QList<Waiter> waiters = m_waiting.take(language);
        for (const Waiter& waiter : waiters) {
            if (waiter.context && waiter.ready)
                waiter.ready();
        }
    });
    // Works on a copy of the names and returns its own list, so the worker never reaches the
    // tables.
    watcher->setFuture(QtConcurrent::run([missing] {
        Loaded loaded;
        for (const QString& name : missing)
            loaded.append({name, load(name)});
        return loaded;
    }));
    return false;
}

QList<Hunspell*> SpellChecker::dictionariesFor(const QString& language)
{
    QList<Hunspell*> result;
    for (const QString& name : dictionaryNames(language)) {
        if (Hunspell* d = dictionary(name)) {
            result.append(d);
            if (language != u"auto")
                break;
        }
    }
    return result;
}

bool SpellChecker::isAvailable(const QString& language)
{
    return !dictionariesFor(language).isEmpty();
}

bool SpellChecker::isCorrect(const QString& word, const QString& language)
{
    constexpr qsizetype answersKept = 100000;
    QHash<QString, bool>& answers = m_answers[language];
    if (const auto known = answers.constFind(word); known != answers.constEnd())
        return *known;
    const QList<Hunspell*> dictionaries = dictionariesFor(language);
    if (dictionaries.isEmpty())
        return true; // not remembered: the dictionary may still be loading
    const bool correct = std::any_of(dictionaries.cbegin(), dictionaries.cend(),
                                     [&](Hunspell* d) { return d->spell(encode(d, word)); });
    // Bounds the memory per language; dropped words are simply asked again.
    if (answers.size() >= answersKept)
        answers.clear();
    answers.insert(word, correct);
    return correct;
}

QList<SpellChecker::Miss> SpellChecker::misspelled(const QString& text, const QString& language)
{
    QList<Miss> result;
    if (text.isEmpty() || !isAvailable(language))
        return result;
    for (const TextRange& word : ParagraphLanguage::checkableWords(text)) {
        if (!isCorrect(text.mid(word.location, word.length), language))
            result.append(Miss{word.location, word.length});
    }
    return result;
}

ParagraphLanguage::Accepts SpellChecker::acceptance()
{
    // Whether a language has a dictionary is asked once per verdict, not once per word.
    return [this, available = QHash<QString, bool>()](const QString& word, const QString& language) mutable {
        auto known = available.find(language);
        if (known == available.end())
            known = available.insert(language, isAvailable(language));
        // The availability test must come first: `isCorrect` says true without a dictionary, which
        // would make a missing language accept every word.
        return *known && isCorrect(word, language);
    };
}

QStringList SpellChecker::suggestions(const QString& word, const QString& language, int max)
{
    QStringList result;
    // In "auto" the dictionaries are asked in order, so the first may use up `max` before the next
    // is reached; words they share are listed once.
    for (Hunspell* d : dictionariesFor(language)) {
        for (const std::string& s : d->suggest(encode(d, word))) {
            const QString suggestion = decode(d, s);
            if (!result.contains(suggestion))
                result.append(suggestion);
            if (result.size() >= max)
                return result;
        }
    }
    return result;
}
