/*
 * Turns an icon text and a colour into pixels, for painting in place, as a pixmap or as a QIcon.
 * Symbols pass through a pixmap cache and are drawn from SVG renderers that are kept by name.
 * Emoji are drawn as text, and rendering one into a pixmap calls back into the painting function.
 * That does not loop, because the emoji branch there draws directly and never asks for a pixmap.
 */
#include "navigation/widgets/GroupIconImage.h"

#include "navigation/GroupPalette.h"
#include "platform/widgets/SymbolIcon.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSvgRenderer>

// Kept outside the namespace because Q_INIT_RESOURCE does not work inside one. The static local
// runs its initialiser once, so repeated calls do not add the search path again.
static void initResources()
{
    // The resources live in a static library: make sure they are registered.
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        QIcon::setFallbackSearchPaths(QIcon::fallbackSearchPaths() << QStringLiteral(":/icons"));
        return true;
    }();
    Q_UNUSED(done);
}

namespace GroupIconImage {

namespace {

QSvgRenderer* renderer(const QString& name)
{
    // The cache owns the renderers and never drops them. Names without a usable drawing are stored
    // as null, so a failed lookup is not repeated either.
    static QHash<QString, QSvgRenderer*> cache;
    const auto found = cache.constFind(name);
    if (found != cache.cend())
        return *found;
    initResources();
    QSvgRenderer* result = nullptr;
    const QString path = SymbolIcon::resourcePath(name);
    if (!path.isEmpty()) {
        result = new QSvgRenderer(path);
        if (!result->isValid()) {
            delete result;
            result = nullptr;
        }
    }
    cache.insert(name, result);
    return result;
}

// Declared ahead because the pixmap function needs it, while its definition follows further down.
QPixmap render(const QString& icon, int size, const QColor& color, qreal devicePixelRatio);

} // namespace

void registerSymbols()
{
    initResources();
}

bool hasSymbol(const QString& name)
{
    return renderer(name) != nullptr;
}

void paint(QPainter& painter, const QRectF& rect, const QString& icon, const QColor& color)
{
    if (icon.isEmpty())
        return;
    if (GroupPalette::isEmoji(icon)) {
        painter.save();
        QFont font = painter.font();
        // A rectangle 24 high gives a font of 20 pixels, cut down from 20.4. The lower bound of 1
        // is there because a font's pixel size must be above zero.
        font.setPixelSize(std::max(1, int(rect.height() * 0.85)));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(rect, Qt::AlignCenter, icon);
        painter.restore();
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The shorter side sets a centred square: in a rectangle of 30 by 18 the symbol is 18 wide and
    // starts 6 from the left.
    const int side = int(std::min(rect.width(), rect.height()));
    const QPixmap image = pixmap(icon, side, color, dpr);
    if (image.isNull())
        return;
    const QRectF target(rect.center().x() - side / 2.0, rect.center().y() - side / 2.0, side, side);
    painter.drawPixmap(target, image, QRectF(image.rect()));
}

QPixmap pixmap(const QString& icon, int size, const QColor& color, qreal devicePixelRatio)
{
    if (size <= 0)
        return {};
    // The sidebar and the list's header draw the same few icons on every paint: each is
    // rendered once per size, tint and pixel ratio, and kept in the program's pixmap cache.
    const QString key = QStringLiteral("vellora-icon\n") + icon + QLatin1Char('\n') + QString::number(size) +
                        QLatin1Char('\n') + QString::number(color.rgba(), 16) + QLatin1Char('\n') +
                        QString::number(devicePixelRatio);
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    result = render(icon, size, color, devicePixelRatio);
    QPixmapCache::insert(key, result);
    return result;
}

namespace {

QPixmap render(const QString& icon, int size, const QColor& color, qreal devicePixelRatio)
{
    // Size 24 at ratio 2 allocates 48 by 48 pixels, yet the painter still works in units of 24.
    QPixmap result(QSize(size, size) * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    if (GroupPalette::isEmoji(icon)) {
        QPainter painter(&result);
        paint(painter, QRectF(0, 0, size, size), icon, color);
        return result;
    }
    QSvgRenderer* svg = renderer(icon);
    // An unknown name yields a transparent pixmap of the full size, not a null one.
    if (!svg)
        return result;
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    svg->render(&painter, QRectF(0, 0, size, size));
    // The symbols are one-coloured shapes: keep their form, take the tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, size, size), color);
    return result;
}

} // namespace

QIcon icon(const QString& icon, const QColor& color)
{
    QIcon result;
    for (int size : {16, 20, 24, 32})
        result.addPixmap(pixmap(icon, size, color));
    return result;
}

} // namespace GroupIconImage
