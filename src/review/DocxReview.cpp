#include "review/DocxReview.h"

#include "import/NestingLimit.h"
#include "platform/ZipReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

const QString documentPart = QStringLiteral("word/document.xml");
const QString commentsPart = QStringLiteral("word/comments.xml");

QString tr(const char* text)
{
    return QCoreApplication::translate("DocxReview", text);
}

// Element and attribute names are compared with their prefix, as written: the reader does no
// namespace processing, so a document must use Word's usual "w:" prefix.
bool is(const BoundedXmlReader& xml, QLatin1String name)
{
    return xml.qualifiedName() == name;
}

QString attribute(const BoundedXmlReader& xml, QLatin1String name)
{
    return xml.attributes().value(name).toString();
}

// What made a reader stop before the end of a part, beyond a plain fault.
struct PartRefusal {
    bool sawDtd = false;
    bool tooDeep = false;

    void add(const PartRefusal& other)
    {
        sawDtd = sawDtd || other.sawDtd;
        tooDeep = tooDeep || other.tooDeep;
    }
};

// A reader that does no namespace processing and stops at a DTD (entity declarations are the
// way an XML file is made to swell in memory, and Word never writes one) and at nesting deeper
// than the readers' limit.
struct PartReader {
    explicit PartReader(const QByteArray& bytes) : xml(bytes) { xml.setNamespaceProcessing(false); }

    // The next token; false at the end, at a fault, at a DTD or too deep.
    bool next()
    {
        if (xml.atEnd())
            return false;
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            refusal.sawDtd = true;
            return false;
        }
        refusal.tooDeep = refusal.tooDeep || xml.tooDeep();
        return token != QXmlStreamReader::Invalid;
    }

    BoundedXmlReader xml;
    PartRefusal refusal;
};

struct CommentEntry {
    QString author;
    QString text;
};

// The comments part: id → author and text, the paragraphs of one comment joined by spaces.
QHash<QString, CommentEntry> readComments(const QByteArray& bytes, PartRefusal* refusal)
{
    QHash<QString, CommentEntry> comments;
    PartReader reader(bytes);
    BoundedXmlReader& xml = reader.xml;
    std::optional<QString> id;
    CommentEntry current;
    bool inText = false;
    while (reader.next()) {
        if (xml.isStartElement()) {
            if (is(xml, QLatin1String("w:comment"))) {
                const QXmlStreamAttributes attributes = xml.attributes();
                id = attributes.hasAttribute(QLatin1String("w:id"))
                         ? std::optional(attributes.value(QLatin1String("w:id")).toString())
                         : std::nullopt;
                current = {attribute(xml, QLatin1String("w:author")), QString()};
            } else if (is(xml, QLatin1String("w:t"))) {
                inText = true;
            }
        } else if (xml.isEndElement()) {
            if (is(xml, QLatin1String("w:comment"))) {
                if (id)
                    comments.insert(*id, {current.author.trimmed(), current.text.trimmed()});
                id.reset();
            } else if (is(xml, QLatin1String("w:t"))) {
                inText = false;
            } else if (is(xml, QLatin1String("w:p"))) {
                if (id && !current.text.isEmpty() && !current.text.endsWith(QLatin1Char(' ')))
                    current.text += QLatin1Char(' ');
            }
        } else if (xml.isCharacters() && inText && id) {
            current.text += xml.text();
        }
    }
    refusal->add(reader.refusal);
    return comments;
}

// The main document: both texts, the change counts and authors, and where each comment ends.
struct DocumentText {
    QString original;
    QString accepted;
    int insertions = 0;
    int deletions = 0;
    QSet<QString> authors;
    // Comment id and its position in `original`, in document order; the first anchor wins.
    QList<std::pair<QString, qsizetype>> commentEnds;
};

DocumentText readDocument(const QByteArray& bytes, PartRefusal* refusal)
{
    DocumentText out;
    QSet<QString> anchored;
    int inIns = 0;
    int inDel = 0;
    bool inText = false;
    bool paragraphHasText = false;
    const auto append = [&](const QString& piece) {
        if (inIns == 0)
            out.original += piece;
        if (inDel == 0)
            out.accepted += piece;
    };
    const auto noteAuthor = [&](const BoundedXmlReader& xml) {
        const QString author = attribute(xml, QLatin1String("w:author")).trimmed();
        if (!author.isEmpty())
            out.authors.insert(author);
    };
    PartReader reader(bytes);
    BoundedXmlReader& xml = reader.xml;
    while (reader.next()) {
        if (xml.isStartElement()) {
            // A tracked move is a deletion where the text was and an insertion where it went,
            // so moved text is neither doubled nor lost.
            if (is(xml, QLatin1String("w:ins")) || is(xml, QLatin1String("w:moveTo"))) {
                ++inIns;
                ++out.insertions;
                noteAuthor(xml);
            } else if (is(xml, QLatin1String("w:del")) || is(xml, QLatin1String("w:moveFrom"))) {
                ++inDel;
                ++out.deletions;
                noteAuthor(xml);
            } else if (is(xml, QLatin1String("w:t")) || is(xml, QLatin1String("w:delText"))) {
                inText = true;
            } else if (is(xml, QLatin1String("w:tab"))) {
                append(QStringLiteral("\t"));
            } else if (is(xml, QLatin1String("w:br"))) {
                append(QStringLiteral("\n"));
            } else if (is(xml, QLatin1String("w:commentRangeEnd")) ||
                       is(xml, QLatin1String("w:commentReference"))) {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QString id = attributes.value(QLatin1String("w:id")).toString();
                if (attributes.hasAttribute(QLatin1String("w:id")) && !anchored.contains(id)) {
                    anchored.insert(id);
                    out.commentEnds.append({id, out.original.size()});
                }
            }
        } else if (xml.isEndElement()) {
            if (is(xml, QLatin1String("w:ins")) || is(xml, QLatin1String("w:moveTo"))) {
                inIns = std::max(inIns - 1, 0);
            } else if (is(xml, QLatin1String("w:del")) || is(xml, QLatin1String("w:moveFrom"))) {
                inDel = std::max(inDel - 1, 0);
            } else if (is(xml, QLatin1String("w:t")) || is(xml, QLatin1String("w:delText"))) {
                inText = false;
            } else if (is(xml, QLatin1String("w:p"))) {
                if (paragraphHasText) {
                    out.original += QStringLiteral("\n\n");
                    out.accepted += QStringLiteral("\n\n");
                }
                paragraphHasText = false;
            }
        } else if (xml.isCharacters() && inText) {
            const QString piece = xml.text().toString();
            append(piece);
            if (!piece.isEmpty())
                paragraphHasText = true;
        }
    }
    refusal->add(reader.refusal);
    return out;
}

qsizetype leadingSpace(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return n;
}

DocxReview parseParts(const QByteArray& documentXML, const std::optional<QByteArray>& commentsXML,
                      PartRefusal* refusal)
{
    const QHash<QString, CommentEntry> comments =
        commentsXML ? readComments(*commentsXML, refusal) : QHash<QString, CommentEntry>();
    DocumentText document = readDocument(documentXML, refusal);

    DocxReview review;
    review.original = document.original.trimmed();
    review.accepted = document.accepted.trimmed();
    review.insertions = document.insertions;
    review.deletions = document.deletions;
    const qsizetype lead = leadingSpace(document.original);
    std::stable_sort(document.commentEnds.begin(), document.commentEnds.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [id, position] : std::as_const(document.commentEnds)) {
        const auto found = comments.constFind(id);
        if (found == comments.cend() || found->text.isEmpty())
            continue;
        // Anchors after the last text stand where the trimmed text ends.
        review.comments.append(
            {found->author, found->text, std::clamp<qsizetype>(position - lead, 0, review.original.size())});
    }
    QSet<QString> authors = document.authors;
    for (const CommentEntry& comment : comments) {
        if (!comment.author.isEmpty())
            authors.insert(comment.author);
    }
    review.authors = QStringList(authors.cbegin(), authors.cend());
    std::sort(review.authors.begin(), review.authors.end());
    return review;
}

} // namespace

DocxReview DocxReview::parse(const QByteArray& documentXML, const std::optional<QByteArray>& commentsXML)
{
    PartRefusal refusal;
    return parseParts(documentXML, commentsXML, &refusal);
}

std::optional<DocxReview> DocxReview::read(const QString& path, QString* error)
{
    const auto fail = [error](const QString& message) -> std::optional<DocxReview> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("Soubor nelze otevřít: %1").arg(file.errorString()));
    // Mapped rather than read, so a large package with pictures costs no copy in memory.
    const qint64 size = file.size();
    uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray bytes =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : file.readAll();
    const ZipReader zip(bytes, kMaxPartBytes);
    const QString notWord = tr("Soubor není dokument Wordu (DOCX).");
    if (!zip.isOpen() || !zip.contains(documentPart))
        return fail(notWord);
    const QString unreadable = tr("Dokument Wordu nelze načíst: jeho část „%1“ je poškozená nebo větší "
                                  "než %2 MB.");
    const std::optional<QByteArray> document = zip.read(documentPart);
    if (!document)
        return fail(unreadable.arg(documentPart).arg(kMaxPartBytes / (1024 * 1024)));
    std::optional<QByteArray> comments;
    if (zip.contains(commentsPart)) {
        comments = zip.read(commentsPart);
        // Dropping the comments of a part that is there would lose the reviewer's notes unseen.
        if (!comments)
            return fail(unreadable.arg(commentsPart).arg(kMaxPartBytes / (1024 * 1024)));
    }
    PartRefusal refusal;
    DocxReview review = parseParts(*document, comments, &refusal);
    if (refusal.tooDeep)
        return fail(NestingLimit::refusal());
    if (refusal.sawDtd)
        return fail(tr("Dokument Wordu obsahuje definici typu dokumentu (DTD), kterou Word nikdy "
                       "nepíše; z bezpečnostních důvodů se nenačte."));
    return review;
}
