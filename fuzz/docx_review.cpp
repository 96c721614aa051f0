// libFuzzer target for the Word review reader: the main document and the comments part (cut
// at a 0xFF byte), or a whole .docx file. A review keeps its comments inside the text it read,
// in order, and maps back onto a sheet without fault.
#include "FuzzSupport.h"
#include "review/DocxReview.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

void check(const DocxReview& review)
{
    qsizetype last = 0;
    for (const DocxReview::Comment& comment : review.comments) {
        if (comment.text.isEmpty())
            FuzzSupport::fail("a comment without text");
        if (comment.originalEnd < last || comment.originalEnd > review.original.size())
            FuzzSupport::fail("a comment outside the text or out of order",
                              QString::number(comment.originalEnd) + QStringLiteral(" of ") +
                                  QString::number(review.original.size()));
        last = comment.originalEnd;
    }
    const double share = review.matchedShare(review.original);
    if (!(share >= 0 && share <= 1))
        FuzzSupport::fail("matched share out of range", QString::number(share));
    review.apply(review.original);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > FuzzSupport::maxInput)
        return 0;
    const QByteArray input = FuzzSupport::bytes(data, size);
    if (input.startsWith("PK")) {
        // The package reader reads from a file, as the import does.
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("review.docx"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            FuzzSupport::fail("cannot write the temporary file");
        file.close();
        if (const std::optional<DocxReview> review = DocxReview::read(path))
            check(*review);
        return 0;
    }
    const QList<QByteArray> p = FuzzSupport::parts(input, 2);
    check(DocxReview::parse(p[0], p[1].isEmpty() ? std::nullopt : std::optional<QByteArray>(p[1])));
    return 0;
}
