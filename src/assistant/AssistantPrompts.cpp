/*
 * Supplies the wording of an assistant request: a fixed system text, an instruction chosen by
 * task, the joined user message and an effort level. The functions share no state; the result of
 * instruction fits the first parameter of userPrompt, which sets the text after it.
 */
#include "assistant/AssistantPrompts.h"

namespace AssistantPrompts {

QString system()
{
    return QStringLiteral(
        "Jsi redakční asistent v aplikaci Vellora pro psaní textů v Markdownu. Odpovídej česky, pokud "
        "text není v jiném jazyce – pak jazykem textu. Používej české typografické zvyklosti (uvozovky "
        "„ “, pomlčka –). Odpověz pouze požadovaným výsledkem, bez úvodu a závěrečných komentářů.");
}

QString instruction(AssistantTask task, const QString& customRequest)
{
    switch (task) {
    case AssistantTask::proofread:
        // Unlike the grammar task, which asks for the whole corrected text, this one asks for a
        // list of corrections with the fields original, replacement and reason. The original is to
        // be copied character by character, with enough words to be unambiguous, which lets a
        // correction be found in the text.
        return QStringLiteral(
            "Proveď jazykovou korekturu následujícího textu: pravopis, gramatika, shoda, interpunkce, "
            "překlepy a česká typografie (uvozovky „ “, pomlčka –, výpustka …). Neměň styl, slovosled "
            "ani obsah. Nenavrhuj změny ve značkách Markdownu, v odkazech [[…]] a [^n] ani v "
            "komentářích {>>…<<}. Pro každou chybu vrať: original = přesný úsek z textu, znak po znaku "
            "(celé slovo nebo pár slov, aby byl jednoznačný), replacement = opravený úsek, reason = "
            "krátké vysvětlení česky. Návrhy řaď podle pořadí v textu. Když je text bez chyb, vrať "
            "prázdný seznam.");
    case AssistantTask::summary:
        return QStringLiteral(
            "Shrň následující text v několika větách. Zachovej podstatné myšlenky a jazyk textu.");
    case AssistantTask::titles:
        return QStringLiteral("Navrhni pět výstižných názvů pro následující text. Každý na samostatný "
                              "řádek, bez číslování a uvozovek, bez komentáře.");
    case AssistantTask::grammar:
        return QStringLiteral(
            "Oprav v následujícím textu pravopis, gramatiku, interpunkci a překlepy. Neměň styl, "
            "slovosled ani obsah víc, než je nutné. Zachovej formátování Markdown, odkazy na poznámky "
            "[^n] a komentáře {>>…<<}. Vrať jen opravený text, bez vysvětlování.");
    case AssistantTask::simplify:
        return QStringLiteral("Přepiš následující text srozumitelněji: kratší věty, běžnější slova, méně "
                              "vaty. Zachovej význam, tón a formátování Markdown. Vrať jen přepsaný text.");
    case AssistantTask::shorten:
        return QStringLiteral("Zkrať následující text přibližně o třetinu. Zachovej klíčové informace, tón "
                              "a formátování Markdown. Vrať jen zkrácený text.");
    case AssistantTask::custom:
        // A custom task has no wording of its own, so it leaves the switch and uses the user's
        // request; the other cases ignore customRequest. A request of nothing but white space
        // gives an empty string.
        break;
    }
    return customRequest.trimmed();
}

QString userPrompt(const QString& instruction, const QString& text)
{
    // A blank line and a pair of text tags keep the instruction apart from the text, which goes in
    // unchanged.
    return instruction + QStringLiteral("\n\n<text>\n") + text + QStringLiteral("\n</text>");
}

QString effort(AssistantTask task)
{
    return task == AssistantTask::proofread ? QStringLiteral("medium") : QStringLiteral("low");
}

} // namespace AssistantPrompts
