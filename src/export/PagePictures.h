#pragma once

#include <QObject>
#include <QTextObjectInterface>

// Draws the pictures of a paged document. Qt's own drawing scales a picture's width and height
// by the page's resolution over the screen's, so a picture the image resolver sized in points
// would come out at three quarters of its size; here it is drawn at exactly that size. A
// picture stored losslessly (PNG, GIF …) goes into the PDF losslessly; only a JPEG may be
// stored as a JPEG again.
class PagePictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    // Makes the document's layout draw its pictures here.
    void install(QTextDocument& document);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};
