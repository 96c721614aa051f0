/*
 * Sizes and paints the pictures in a text document in place of Qt's own handler. After install(),
 * the layout calls intrinsicSize() to learn how much room a picture needs and drawObject() to
 * paint it there. Pictures are fetched from the document's resources on demand and not cached
 * here.
 */
#include "export/PagePictures.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

namespace {

struct Picture {
    QImage image;
    bool lossy = false;
};

// A resource of any other type, or bytes that do not decode, leaves the image null, which both
// callers handle.
Picture pictureOf(QTextDocument& document, const QString& name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    Picture picture;
    if (resource.userType() == QMetaType::QImage)
        picture.image = resource.value<QImage>();
    else if (resource.userType() == QMetaType::QPixmap)
        picture.image = resource.value<QPixmap>().toImage();
    else if (resource.userType() == QMetaType::QByteArray)
        picture.image = QImage::fromData(resource.toByteArray());
    // Judged by the file's content, as the resolver read it.
    const QUrl url(name);
    // Anything but a local file keeps lossy false and is drawn losslessly.
    if (url.isLocalFile())
        picture.lossy = QImageReader::imageFormat(url.toLocalFile()) == "jpeg";
    return picture;
}

} // namespace

void PagePictures::install(QTextDocument& document)
{
    // The layout keeps using this object, so it must live as long as the document is laid out and
    // drawn.
    document.documentLayout()->registerHandler(QTextFormat::ImageObject, this);
}

QSizeF PagePictures::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const QTextImageFormat image = format.toImageFormat();
    double width = image.width();
    double height = image.height();
    if (width > 0 && height > 0)
        return QSizeF(width, height);
    const QSizeF natural = pictureOf(*document, image.name()).image.size();
    if (natural.isEmpty())
        return QSizeF(std::max(width, 0.0), std::max(height, 0.0));
    // The missing side follows the picture's proportions: 400 by 300 with a width of 200 gives a
    // height of 150.
    if (width > 0)
        return QSizeF(width, natural.height() * width / natural.width());
    if (height > 0)
        return QSizeF(natural.width() * height / natural.height(), height);
    return natural;
}

void PagePictures::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                              const QTextFormat& format)
{
    const Picture picture = pictureOf(*document, format.toImageFormat().name());
    if (picture.image.isNull())
        return;
    // Saving the state keeps both hints from affecting what is painted afterwards.
    painter->save();
    painter->setRenderHint(QPainter::LosslessImageRendering, !picture.lossy);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, picture.image);
    painter->restore();
}
