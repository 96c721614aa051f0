#pragma once

#include "style/StyleIssue.h"
#include "style/StyleRule.h"

#include <QList>
#include <QSet>
#include <QString>

// Finds stylistic problems in the Markdown text of a sheet: words repeated close together,
// overlong sentences, fillers, officialese, anglicisms, the passive voice and spacing errors;
// missing commas and grammar errors come from Czech proofing. A pure function of the text
// and the enabled rules: it reads no settings and keeps nothing between calls, so the
// editor runs it on a worker thread while the style panel runs it on the main thread. Its
// tables and patterns are built once, safely under concurrent first use.
//
// Code (fenced and inline), link targets, web addresses and the front matter are left out.
namespace StyleChecker {

// The issues of the enabled rules, ordered by position (stable: at one position the order of
// the rules above, and within a rule the order found). Never fails.
QList<StyleIssue> analyze(const QString& text, const QSet<StyleRule>& rules);

// Words too common to count as repeated; readability uses them too.
const QSet<QString>& stopwords();

} // namespace StyleChecker
