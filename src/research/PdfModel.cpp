/*
 * Shows one PDF, turns a selection of words into lines and stores highlights and notes in the
 * file. Both kinds of mark take the same path: added to the document in memory, written to disk,
 * taken back if writing fails, then listed anew. Three coordinate systems meet here: words in
 * points from the top left, marks in fractions of the page from the top left, and listed notes in
 * points from the bottom left. Selection, words and notes stay in memory between calls.
 */
#include "research/PdfModel.h"

#include "platform/InterfaceLanguage.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace {

// The system yellow at half strength, and the system orange.
const QColor highlightColor(255, 204, 0);
constexpr double highlightOpacity = 0.5;
const QColor noteColor(255, 149, 0);

QString failureText(const QString& reason)
{
    return QCoreApplication::translate("PdfModel", "Značku do PDF nelze uložit: %1").arg(reason);
}

} // namespace

PdfModel::PdfModel(const QString& path, QObject* parent) : QObject(parent), m_path(path)
{
    QString reason;
    // A path that is not a file skips the module, so the reason stays empty and the model is just
    // not open.
    if (QFileInfo(path).isFile())
        m_document = PdfDocument::open(path, &reason);
    if (!reason.isEmpty())
        m_unavailable = QCoreApplication::translate("PdfModel", "PDF nelze zobrazit: %1.").arg(reason);
    reload();
}

PdfModel::~PdfModel() = default;

bool PdfModel::isOpen() const
{
    return bool(m_document);
}

int PdfModel::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

QSizeF PdfModel::pageSize(int page) const
{
    if (!m_document || page < 0 || page >= pageCount())
        return {};
    return m_document->pageSize(page);
}

QImage PdfModel::render(int page, double pixelsPerPoint) const
{
    if (!m_document)
        return {};
    // A point is 1/72 inch, so 2 pixels per point asks for 144 dots per inch.
    return m_document->render(page, 72.0 * pixelsPerPoint);
}

const QList<PdfModel::Word>& PdfModel::words(int page) const
{
    const auto found = m_words.constFind(page);
    if (found != m_words.cend())
        return *found;
    // Words are read on the first request for a page and kept. The reference points into the hash,
    // and an insert for another page may move its entries, so finish with it before asking for the
    // next page.
    return *m_words.insert(page, m_document ? m_document->words(page) : QList<Word>());
}

QString PdfModel::countText(qsizetype count)
{
    return countText(count, InterfaceLanguage::uiLanguage());
}

QString PdfModel::countText(qsizetype count, const QString& language)
{
    return QString::number(count) + QLatin1Char(' ') +
           TextTools::plural(count, language, {"poznámka", "poznámky", "poznámek"},
                             {"poznámka", "poznámky", "poznámok"}, {"note", "notes"});
}

void PdfModel::setSelection(const std::optional<Selection>& selection)
{
    std::optional<Selection> ordered = selection;
    // Positions compare by page, then by word: a drag from page 2, word 5 back to page 1, word 40
    // becomes (1, 40) to (2, 5).
    if (ordered && ordered->end < ordered->start)
        std::swap(ordered->start, ordered->end);
    m_selection = ordered;
    // Clearing the selection leaves the page as it was, so a later note without a selection goes
    // to the page last selected or set.
    if (ordered)
        m_currentPage = ordered->start.page;
    emit selectionChanged();
}

QList<PdfModel::Line> PdfModel::selectionLines() const
{
    QList<Line> lines;
    if (!m_selection)
        return lines;
    const TextPosition start = m_selection->start;
    const TextPosition end = m_selection->end;
    for (int page = std::max(0, start.page); page <= end.page && page < pageCount(); ++page) {
        const QList<Word>& list = words(page);
        const int first = page == start.page ? start.word : 0;
        // The end word is held to the page's last one. A page without words gives -1 and the loop
        // below does not run.
        const int last =
            page == end.page ? std::min<int>(end.word, int(list.size()) - 1) : int(list.size()) - 1;
        // Reset for each page, so a line does not run across a page break.
        Line* line = nullptr;
        bool spaceBefore = false;
        for (int i = std::max(0, first); i <= last; ++i) {
            const Word& word = list[i];
            // The word's middle is tested, so small differences in box height don't split a line.
            // The slack to the left is one word height: if the line ends at 200 and the word is 12
            // high, a start at 190 continues it and one at 180 begins a new line.
            const double middle = word.box.center().y();
            // A word that starts left of the line's end or lies outside its height begins a
            // new line.
            const bool sameLine = line && middle >= line->box.top() && middle <= line->box.bottom() &&
                                  word.box.left() >= line->box.right() - word.box.height();
            if (!sameLine) {
                lines.append({page, word.box, word.text});
                // Taken again after each append, which may move the list's elements.
                line = &lines.last();
            } else {
                line->box = line->box.united(word.box);
                line->text += (spaceBefore ? QStringLiteral(" ") : QString()) + word.text;
            }
            // The space is added in front of the next word, so a line has no trailing space and
            // pieces without a gap join directly.
            spaceBefore = word.spaceAfter;
        }
    }
    return lines;
}

QString PdfModel::selectedText() const
{
    QStringList texts;
    for (const Line& line : selectionLines())
        texts << line.text;
    return texts.join(QLatin1Char('\n'));
}

void PdfModel::highlight()
{
    if (!m_document || !m_selection)
        return;
    const QList<Line> lines = selectionLines();
    if (lines.isEmpty())
        return;
    QList<std::pair<int, PdfDocument::Mark>> marks;
    for (const Line& line : lines) {
        const QSizeF size = pageSize(line.page);
        // An empty size would make the divisions below divide by zero.
        if (size.isEmpty())
            continue;
        // On a page of 600 × 800, a box at (60, 80) measuring 300 × 16 becomes (0.1, 0.1) and 0.5
        // × 0.02.
        const QRectF box(line.box.x() / size.width(), line.box.y() / size.height(),
                         line.box.width() / size.width(), line.box.height() / size.height());
        marks.append({line.page, {line.text, box, true, highlightColor, highlightOpacity}});
    }
    m_selection.reset();
    emit selectionChanged();
    m_document->add(marks);
    if (const std::optional<QString> failure = write()) {
        // Must come before reload, which reads the document in memory: the mark would otherwise
        // stay listed and go into the file with the next successful write.
        m_document->takeBackAdded();
        reload();
        emit failed(failureText(*failure));
        return;
    }
    reload();
}

QPointF PdfModel::notePosition(int page) const
{
    // The result is the note's bottom left corner. With selected lines on this page it lies 4
    // points right of their common box, level with its bottom edge: on a page 800 high, a bottom
    // at 300 from the top gives y 500.
    const QSizeF size = pageSize(page);
    if (m_selection) {
        QRectF bounds;
        for (const Line& line : selectionLines()) {
            if (line.page == page)
                bounds = bounds.isNull() ? line.box : bounds.united(line.box);
        }
        if (!bounds.isNull())
            return QPointF(bounds.right() + 4, size.height() - bounds.bottom());
    }
    // With a side of 20 this leaves 20 points free on the right and puts the note 40 to 60 points
    // below the top.
    return QPointF(size.width() - 40, size.height() - 60);
}

void PdfModel::addNote(const QString& text)
{
    if (!m_document || text.isEmpty())
        return;
    const int pageIndex = m_selection ? m_selection->start.page : m_currentPage;
    // With no pages this gives 0, whose size is empty, so the check below returns.
    const int page = std::clamp(pageIndex, 0, std::max(0, pageCount() - 1));
    const QSizeF size = pageSize(page);
    if (size.isEmpty())
        return;
    const QPointF origin = notePosition(m_selection ? m_selection->start.page : pageIndex);
    // Page space (origin bottom left) to the document's normalised top-left space.
    const QRectF box(origin.x() / size.width(), (size.height() - origin.y() - noteSide) / size.height(),
                     noteSide / size.width(), noteSide / size.height());
    m_document->add({{page, {text, box, false, noteColor, 1}}});
    if (const std::optional<QString> failure = write()) {
        m_document->takeBackAdded();
        reload();
        emit failed(failureText(*failure));
        return;
    }
    reload();
}

void PdfModel::reload()
{
    QList<Note> notes;
    for (int index = 0; index < pageCount(); ++index) {
        const QSizeF size = m_document->pageSize(index);
        for (const PdfDocument::Mark& mark : m_document->marks(index)) {
            const QRectF& box = mark.box;
            // The reverse of the conversion in addNote: a top of 0.05 and a height of 0.025 put
            // the bottom at 0.075, so y is 800 - 60 = 740.
            const QRectF bounds(box.x() * size.width(), size.height() - box.bottom() * size.height(),
                                box.width() * size.width(), box.height() * size.height());
            notes.append({index, mark.text, mark.isHighlight, bounds});
        }
    }
    m_notes = notes;
    emit notesChanged();
}

std::optional<QString> PdfModel::write()
{
    // A file the user made read-only stays as it is, even where the process could replace it.
    constexpr QFileDevice::Permissions writable =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Replacing a file by renaming depends on the rights of its folder, so the file's own bits
    // have to be checked here. One write bit of any class is enough.
    if (!(QFile::permissions(m_path) & writable))
        return QCoreApplication::translate("PdfModel", "soubor je jen pro čtení.");
    // The data goes to a temporary file that takes the place of the original at commit, so the
    // early returns leave the original untouched.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!m_document->write(&file)) {
        file.cancelWriting();
        return QCoreApplication::translate("PdfModel", "dokument se nepodařilo zapsat.");
    }
    // commit() alone misses a failed final flush.
    if (!file.flush() || !file.commit())
        return file.errorString();
    return std::nullopt;
}
