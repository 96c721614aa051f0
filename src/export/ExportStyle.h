#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>

// A named set of typographic choices that shapes every rich export: the style sheet of HTML
// and EPUB pages, and the fonts, paper, margins and page numbers the paged writers read.
// Four styles are built in; the user's own live in the setting "exportStyles" as a JSON array.
struct ExportStyle {
    QString id;
    QString name;
    bool builtin = false;
    QString font;
    double fontSize = 12.0;
    double lineHeight = 1.5;
    bool justify = false;
    bool indent = false;
    // "same": headings use the body family; anything else: the system sans-serif family.
    QString headingFont;
    double headingScale = 1.0;
    bool headingCenter = false;
    // "A4", "A5", "B5" or "Letter"; anything else counts as A4.
    QString paper;
    // Millimetres.
    double margin = 20.0;
    bool pageNumbers = true;

    // The name as the interface shows it: a built-in style's name in the interface's language.
    QString displayName() const;

    bool operator==(const ExportStyle&) const = default;

    // The style sheet, without the surrounding style element.
    QString css() const;

    static const QList<ExportStyle>& builtins();
    static const QStringList& fonts();
    static const QStringList& papers();

    // The user's own styles in the order they were created; empty when the stored value is
    // missing or cannot be decoded as a whole.
    static QList<ExportStyle> custom();
    static void setCustom(const QList<ExportStyle>& styles);

    // The style named by the setting "exportStyle", else the built-in "kniha".
    static ExportStyle current();

    // The CSS font-family list for a family name.
    static QString stack(const QString& family);

    // The coded form is a JSON array of objects with exactly the fourteen field names as keys.
    // Any element that lacks a key or holds a value of the wrong type fails the whole list.
    static QList<ExportStyle> listFromJson(const QByteArray& json, bool* ok = nullptr);
    static QByteArray listToJson(const QList<ExportStyle>& styles);
};

size_t qHash(const ExportStyle& style, size_t seed = 0);
