/*
 * Finds the main language of a book from its own text and supplies the fixed wording that goes
 * with a language code. The language is weighed over a limited sample of paragraphs, with the
 * environment's language as the fallback. The wording functions know "en" and "sk" and treat any
 * other code as Czech, so they return a usable text for every input.
 */
#include "export/BookLanguage.h"

#include "text/ParagraphLanguage.h"
#include "text/TextEnvironment.h"
#include "text/TextTools.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdlib>

namespace Exporter {

namespace {

// Enough prose to tell three languages apart with room to spare, and few enough words that a
// book of hundreds of pages is judged in a moment.
constexpr qsizetype kParagraphsWeighed = 240;

} // namespace

QString bookLanguage(const BookSpec& book)
{
    // A line holding only spaces also separates paragraphs, since \s* accepts them between the two
    // newlines.
    static const QRegularExpression blankLines(QStringLiteral("\\n\\s*\\n"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList paragraphs;
    for (const BookChapter& chapter : book.chapters) {
        for (const QString& paragraph :
             TextTools::plain(chapter.markdown).split(blankLines, Qt::SkipEmptyParts))
            paragraphs.append(paragraph);
    }
    // A long book is sampled evenly from start to end, so a foreign foreword cannot decide alone.
    // With 600 paragraphs the indexes are 0, 2, 5, 7 and so on up to 597. Multiplying before
    // dividing matters: a step rounded down to 2 would stop at 478. As there are more paragraphs
    // than samples, none is taken twice.
    if (paragraphs.size() > kParagraphsWeighed) {
        QStringList spread;
        spread.reserve(kParagraphsWeighed);
        for (qsizetype i = 0; i < kParagraphsWeighed; ++i)
            spread.append(paragraphs.at(i * paragraphs.size() / kParagraphsWeighed));
        paragraphs = std::move(spread);
    }
    const TextTools::Environment& environment = TextTools::environment();
    QString fallback = environment.language();
    // The environment may use a language the detection does not cover, and the fallback has to be
    // one it does.
    if (!ParagraphLanguage::languages().contains(fallback))
        fallback = ParagraphLanguage::fallback();
    return ParagraphLanguage::dominant(paragraphs, environment.dictionaryAccepts, fallback);
}

// The values are given by position, so their order must follow the fields of BookWords in all
// three lists. The publisher phrase ends in a space so a name can follow directly.
BookWords bookWords(const QString& language)
{
    if (language == u"en") {
        // The text is judged only as English, so the variant comes from the system's territory:
        // the United Kingdom gives en-GB, all others en-US.
        const bool british = QLocale::system().territory() == QLocale::UnitedKingdom;
        return {QStringLiteral("Contents"),
                QStringLiteral("Cover"),
                QStringLiteral("Copyright"),
                QStringLiteral("Start"),
                QStringLiteral("Unknown author"),
                QStringLiteral("Published by "),
                british ? QStringLiteral("en-GB") : QStringLiteral("en-US")};
    }
    if (language == u"sk") {
        return {QStringLiteral("Obsah"), QStringLiteral("Obálka"),        QStringLiteral("Tiráž"),
                QStringLiteral("Text"),  QStringLiteral("Neznámy autor"), QStringLiteral("Vydal(o) "),
                QStringLiteral("sk-SK")};
    }
    return {QStringLiteral("Obsah"), QStringLiteral("Obálka"),        QStringLiteral("Tiráž"),
            QStringLiteral("Text"),  QStringLiteral("Neznámý autor"), QStringLiteral("Vydal(o) "),
            QStringLiteral("cs-CZ")};
}

QString editionLine(int edition, const QString& language)
{
    const QString number = QString::number(edition);
    if (language == u"en") {
        // English ordinals follow the last digit, except that 11 to 13 take "th", which is why the
        // last two digits are tested first: 1st, 12th, 22nd, 112th.
        const int lastTwo = std::abs(edition) % 100;
        const int last = lastTwo % 10;
        const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                             : last == 1                      ? "st"
                             : last == 2                      ? "nd"
                             : last == 3                      ? "rd"
                                                              : "th";
        return number + QLatin1String(suffix) + QStringLiteral(" edition");
    }
    // Slovak and Czech mark an ordinal with a period after the number, so no suffix has to be
    // chosen: "2. vydanie", "2. vydání".
    if (language == u"sk")
        return number + QStringLiteral(". vydanie");
    return number + QStringLiteral(". vydání");
}

} // namespace Exporter
