#pragma once

#include <QMap>
#include <QString>
#include <functional>
#include <optional>

// Texts, titles and file names of the library compare under Unicode canonical equivalence:
// names synced from macOS arrive decomposed, and a decomposed accent equals the composed one.
// Names on disk keep their spelling; only comparisons and keys use the composed form.
namespace CanonicalText {

inline QString nfc(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

inline bool sameText(const QString& a, const QString& b)
{
    return a == b || nfc(a) == nfc(b);
}

// The name under which `folder` holds `name`: `name` itself when an entry (file, folder or
// link, dangling or not) is spelled so, else an entry spelled in another normalisation form;
// nothing when the folder holds neither.
std::optional<QString> entryIn(const QString& folder, const QString& name);

// A map keyed by names or paths that finds a key under any spelling: keys are kept composed,
// so the decomposed path of a file from macOS finds the entry written for the composed one and
// the reverse. Every member that takes a key composes it first.
template <typename V> class Map : public QMap<QString, V> {
public:
    using Base = QMap<QString, V>;

    Map() = default;
    // Keys of another form are composed; two spellings of one key keep the entry whose key was
    // composed already, the other filled in by `merge` when given.
    explicit Map(const Base& plain, const std::function<V(const V& kept, const V& other)>& merge = nullptr)
    {
        for (auto it = plain.cbegin(); it != plain.cend(); ++it) {
            const QString key = nfc(it.key());
            const auto found = Base::find(key);
            if (found == Base::end()) {
                Base::insert(key, it.value());
            } else if (key == it.key()) {
                *found = merge ? merge(it.value(), *found) : it.value();
            } else if (merge) {
                *found = merge(*found, it.value());
            }
        }
    }

    V& operator[](const QString& key) { return Base::operator[](nfc(key)); }
    V operator[](const QString& key) const { return Base::value(nfc(key)); }
    V value(const QString& key, const V& fallback = V()) const { return Base::value(nfc(key), fallback); }
    bool contains(const QString& key) const { return Base::contains(nfc(key)); }
    typename Base::iterator find(const QString& key) { return Base::find(nfc(key)); }
    typename Base::const_iterator find(const QString& key) const { return Base::find(nfc(key)); }
    typename Base::const_iterator constFind(const QString& key) const { return Base::constFind(nfc(key)); }
    typename Base::iterator insert(const QString& key, const V& value)
    {
        return Base::insert(nfc(key), value);
    }
    V take(const QString& key) { return Base::take(nfc(key)); }
    qsizetype remove(const QString& key) { return Base::remove(nfc(key)); }
};

} // namespace CanonicalText
