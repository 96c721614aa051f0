#include "shell/LibrarySwitch.h"

#include "library/LibraryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace LibrarySwitch {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LibrarySwitch", text);
}

// A folder that does not exist yet has no links to resolve: its cleaned absolute path stands.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

Verdict judge(const QString& root, const QString& target)
{
    const QString current = resolved(root);
    const QString chosen = resolved(target);
    if (chosen == current)
        return Verdict::Same;
    // The separator matters: a sibling whose name only begins with the library's is elsewhere.
    if (chosen.startsWith(current + QLatin1Char('/')))
        return Verdict::Inside;
    return Verdict::Ask;
}

QString insideMessage()
{
    return tr("Knihovnu nelze přesunout do její vlastní podsložky.");
}

QString question()
{
    return tr("Přesunout knihovnu do nové složky?");
}

QString explanation(const QString& target)
{
    return tr("Listy a skupiny se přesunou do „%1“. Když zvolíte „Jen přepnout“, Vellora začne používat "
              "novou "
              "složku a stávající soubory zůstanou na původním místě.")
        .arg(LibraryStore::friendlyPath(target));
}

} // namespace LibrarySwitch
