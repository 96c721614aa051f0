#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

// One file of a book's research folder. The kind and the date are asked of the file each
// time (a note may become a web clip when a "Zdroj: " line is typed into it), so an item is
// just its path.
class ResearchItem {
public:
    enum class Kind { pdf, image, webClip, note, drawing, other };

    explicit ResearchItem(const QString& path) : m_path(path) {}

    QString path() const { return m_path; }
    QUrl url() const { return QUrl::fromLocalFile(m_path); }
    // Reads an md or txt file whole.
    Kind kind() const;
    // The content modification date; the distant past when it cannot be read.
    QDateTime modified() const;
    // The file name without its extension, and without ".kresba" after that.
    QString displayName() const;

    bool operator==(const ResearchItem& other) const { return m_path == other.m_path; }

    static Kind kindOf(const QString& path);
    static QString displayName(const QString& path);
    // The symbol of a kind's icon, as lists and the viewer show it.
    static QString symbol(Kind kind);
    // A text file as strict UTF-8; nothing when it is not a regular file, is too large to be
    // a note or is not valid UTF-8.
    static std::optional<QString> readText(const QString& path);

    // The picture, scaled down to at most `maxWidth` pixels wide; nothing when the file is no
    // regular file, announces more pixels than a picture on screen could need, or does not
    // decode.
    static std::optional<QImage> loadImage(const QString& path, int maxWidth);

private:
    QString m_path;
};
