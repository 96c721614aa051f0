#pragma once

#include <QException>
#include <QString>
#include <QStringList>
#include <optional>

#include "text/TextTools.h"

// The values the publishing clients take and give back, shared by the three site clients,
// the pipeline and the publishing views.
namespace Publisher {

// One post as a client sends it.
struct Post {
    QString title;
    QString html;
    bool draft = false;
    // In order, without duplicates that differ only in letter case.
    QStringList tags;
    std::optional<QString> excerpt;
    std::optional<QString> slug;

    bool operator==(const Post&) const = default;
};

} // namespace Publisher

// What a site answered to a successful save.
struct PublishResult {
    // The site's id of the post (a Micropub post: its address); later updates send it back.
    QString postID;
    std::optional<QString> url;
    std::optional<QString> editURL;

    bool operator==(const PublishResult&) const = default;
};

// The one failure of publishing: `message` is the whole sentence the user reads. It may
// quote what a server said, so it is shown as plain text (Qt::PlainText), never as rich
// text; the format characters a server may have put in it are dropped. Thrown by the clients and
// carried through their futures.
class PublishError : public QException {
public:
    explicit PublishError(const QString& text) : message(TextTools::withoutFormatCharacters(text)) {}

    void raise() const override { throw *this; }
    PublishError* clone() const override { return new PublishError(*this); }
    const char* what() const noexcept override { return "PublishError"; }

    QString message;
};
