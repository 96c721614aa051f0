#pragma once

#include <QRegularExpression>
#include <QString>
#include <functional>

// Replacement templates and literal escaping with the rules of ICU-based regular expressions:
// "$0" is the whole match, "$1"… a group, and a backslash takes the next character literally.
// Qt's own replace() reads "\1" instead, so every "$1" template goes through here.
namespace RegexTemplate {

// The template with its group references filled in from one match.
QString expand(const QString& templ, const QRegularExpressionMatch& match);
// Every match of the pattern in the text replaced by the expanded template.
QString replace(const QString& text, const QRegularExpression& pattern, const QString& templ);
// Every match replaced by what the function makes of it.
QString replace(const QString& text, const QRegularExpression& pattern,
                const std::function<QString(const QRegularExpressionMatch&)>& replacement);
// The literal as a pattern: escapes exactly the characters * ? + [ ( ) { } ^ $ | \ . /
QString escapedPattern(const QString& literal);
// The literal as a template: escapes "\" and "$".
QString escapedTemplate(const QString& literal);

} // namespace RegexTemplate
