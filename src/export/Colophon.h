#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// A book's colophon (copyright, notes, publisher, edition, ISBN): its lines in their fixed
// order and wording, shared by the DOCX, HTML, Markdown and EPUB books, and the value the
// book export dialog remembers per group under "colophon:" + the group path, as compact JSON
// with exactly these seven keys.
struct Colophon {
    // Blank: the book's author holds the copyright.
    QString holder;
    // Of the copyright and of the edition; a new colophon takes the current year.
    int year = 0;
    QString publisher;
    QString place;
    int edition = 1;
    // As typed: hyphens and spaces allowed, never normalised.
    QString isbn;
    QString note;

    // A new colophon: the current year, the first edition, everything else empty.
    static Colophon make();

    // At least the edition line. The words are the book's, in its language ("cs", "sk", "en";
    // see BookLanguage).
    QStringList lines(const QString& author, const QString& language) const;

    // ISBN-10 or ISBN-13 by its check digit; anything but digits and "X" is ignored.
    static bool isValidISBN(const QString& text);

    static std::optional<Colophon> load(const QString& groupPath);
    // Nothing removes the stored value.
    static void save(const std::optional<Colophon>& colophon, const QString& groupPath);

    // A missing key or a value of the wrong type gives nothing; other keys are ignored.
    static std::optional<Colophon> fromJson(const QByteArray& json);
    QByteArray toJson() const;

    bool operator==(const Colophon&) const = default;
};

// The e-book metadata of a book, remembered per group under "ebook:" + the group path.
struct EbookMeta {
    std::optional<QString> coverPath;
    QString description;
    // As typed, separated by commas.
    QString subjects;

    QStringList subjectList() const;

    static std::optional<EbookMeta> fromJson(const QByteArray& json);
    QByteArray toJson() const;

    bool operator==(const EbookMeta&) const = default;
};

namespace Exporter {

// The colophon as "<section class="colophon newpage">" with one escaped paragraph a line.
QString colophonHTML(const Colophon& colophon, const QString& author, const QString& language);

} // namespace Exporter
