/*
 * Keeps the one checker that the editors share and turns its findings into fixes that can wait in
 * a menu. A fix copies the text it would replace, travels as a QVariant list, and is compared with
 * the current text through appliesTo before use.
 */
#include "editor/EditorStyleCheck.h"

#include <QVariantList>

namespace {

class NoStyleCheck : public EditorStyleCheck {
public:
    QStringList rules(const EditorStyle&) const override { return {}; }
    QList<Issue> analyze(const QString&, const QStringList&) const override { return {}; }
    bool isProofing(const QString&) const override { return false; }
};

const EditorStyleCheck& noCheck()
{
    static const NoStyleCheck none;
    return none;
}

// Returns the pointer itself by reference so that install can replace it. It is set on first use,
// so the order of static initialisation does not matter.
const EditorStyleCheck*& installedSlot()
{
    static const EditorStyleCheck* checker = &noCheck();
    return checker;
}

// An empty range at the very end fits: location 5 and length 0 in a text of 5 units.
bool fits(const TextRange& range, const QString& text)
{
    return range.location >= 0 && range.length >= 0 && range.end() <= text.size();
}

} // namespace

const EditorStyleCheck& EditorStyleCheck::installed()
{
    return *installedSlot();
}

// The checker is not owned and must outlive its use; null puts the empty checker back.
void EditorStyleCheck::install(const EditorStyleCheck* checker)
{
    installedSlot() = checker ? checker : &noCheck();
}

std::optional<StyleFix> StyleFix::of(const EditorStyleCheck::Issue& issue, const QString& analysedText)
{
    if (!issue.fix || !issue.fixRange || !fits(*issue.fixRange, analysedText))
        return std::nullopt;
    return StyleFix{*issue.fixRange, *issue.fix,
                    analysedText.mid(issue.fixRange->location, issue.fixRange->length)};
}

bool StyleFix::appliesTo(const QString& text) const
{
    return fits(range, text) && QStringView(text).mid(range.location, range.length) == original;
}

QVariant StyleFix::toVariant() const
{
    return QVariantList{range.location, range.length, replacement, original};
}

std::optional<StyleFix> StyleFix::fromVariant(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList list = value.toList();
    // Types are compared strictly because toInt() and toString() would convert foreign data
    // instead of refusing it. The order matches toVariant.
    if (list.size() != 4 || list[0].typeId() != QMetaType::Int || list[1].typeId() != QMetaType::Int ||
        list[2].typeId() != QMetaType::QString || list[3].typeId() != QMetaType::QString)
        return std::nullopt;
    return StyleFix{{list[0].toInt(), list[1].toInt()}, list[2].toString(), list[3].toString()};
}
