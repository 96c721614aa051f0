/*
 * Turns symbol names into icons, from bundled SVG drawings first and from the desktop's theme
 * otherwise. icon() wraps a drawing in an icon engine that picks its colour at each paint and
 * shares the rendered pixmaps through QPixmapCache, while drawn() fixes the colour at once. Both
 * find the drawing through resourcePath(), which checks the name and registers the resources
 * before looking.
 */
#include "platform/widgets/SymbolIcon.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QWidget>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one. The static local
// runs the registration once, however often this is called.
static void initSymbolResources()
{
    // The resources live in a static library: make sure they are registered.
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(done);
}

namespace SymbolIcon {

namespace {

// A single-coloured drawing in the given colour: only the drawing's coverage is kept.
QPixmap tinted(QSvgRenderer& renderer, const QSize& size, const QColor& color)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined contents; without this, leftover pixels would count as coverage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // SourceIn paints the colour only as strongly as the pixel below is opaque: an edge pixel at
    // half alpha gets the colour at half alpha, and an empty one stays empty. The drawing's own
    // colours are lost.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

// A bundled drawing in the text colour at the time it is drawn: a palette that changes later
// (the appearance switched, a column given a dark theme) recolours it, with no widget having
// to set its icons again.
class TintedSymbolEngine : public QIconEngine {
public:
    // The const is cast away just to store the owner; the engine only reads its palette. The
    // QPointer does not own the widget and turns null when the widget is destroyed.
    TintedSymbolEngine(const QString& path, const QWidget* owner)
        : m_path(path), m_owner(const_cast<QWidget*>(owner))
    {
    }

    QIconEngine* clone() const override { return new TintedSymbolEngine(m_path, m_owner.data()); }

    QString key() const override { return QStringLiteral("vellora-symbol"); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Symbols are drawn in a square, so a 40×16 request gives 16×16.
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Renders in device pixels and then marks the image with the ratio: a 16×16 icon at ratio
        // 2 is rendered at 32×32 and still covers 16×16 on the widget. Without the mark the image
        // would be taken for one twice as large.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize size = actualSize(rect.size(), mode, state);
        QPixmap image = render(size * ratio, mode);
        image.setDevicePixelRatio(ratio);
        // Centres the square in the given space: in a rectangle 40 wide and 16 high it starts 12
        // from the left edge.
        const QRect target(rect.x() + (rect.width() - size.width()) / 2,
                           rect.y() + (rect.height() - size.height()) / 2, size.width(), size.height());
        painter->drawPixmap(target, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return render(actualSize(size, mode, state), mode);
    }

    // QIcon asks with the size in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return render(actualSize(size, mode, state), mode);
    }

    // icon() makes this engine only for a drawing that the renderer has accepted, so there is
    // something to draw.
    bool isNull() override { return false; }

private:
    QColor colour(QIcon::Mode mode) const
    {
        // A widget that has gone keeps the application's colours, not a dead palette.
        const QPalette palette = m_owner ? m_owner->palette() : QGuiApplication::palette();
        // Every mode but Disabled takes the Active group, so symbols do not fade when their window
        // loses focus.
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        return palette.color(group, mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText);
    }

    QPixmap render(const QSize& size, QIcon::Mode mode)
    {
        // A painter cannot work on a pixmap without an area, so an empty size ends here.
        if (size.isEmpty())
            return QPixmap();
        const QColor ink = colour(mode);
        // The colour is part of the key, so a changed palette leads to a new rendering instead of
        // the old one. Black at 32×32 ends in "32x32:ff000000". Size and colour together let
        // widgets that look alike share one pixmap.
        const QString cacheKey = QStringLiteral("symbol:%1:%2x%3:%4")
                                     .arg(m_path)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(ink.rgba(), 0, 16);
        QPixmap pixmap;
        if (QPixmapCache::find(cacheKey, &pixmap))
            return pixmap;
        QSvgRenderer renderer(m_path);
        pixmap = tinted(renderer, size, ink);
        QPixmapCache::insert(cacheKey, pixmap);
        return pixmap;
    }

    QString m_path;
    QPointer<QWidget> m_owner;
};

} // namespace

// Gives an empty path both for a malformed name, such as "tag..fill" or "Tag", and for a
// well-formed one without a drawing; callers treat the two alike.
QString resourcePath(const QString& symbol)
{
    // Symbol names are words joined by dots; nothing else reaches the resource lookup.
    static const QRegularExpression symbolName(QStringLiteral("^[a-z0-9]+(\\.[a-z0-9]+)*$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    if (!symbolName.match(symbol).hasMatch())
        return QString();
    // Must come before the exists() check, which would not find the drawings of an unregistered
    // resource.
    initSymbolResources();
    const QString path = QStringLiteral(":/icons/") + symbol + QStringLiteral(".svg");
    return QFile::exists(path) ? path : QString();
}

QIcon icon(const QString& symbol, const QString& themeName, const QWidget* owner)
{
    const QString path = resourcePath(symbol);
    // The drawing is parsed once here so that a broken file falls through to the theme instead of
    // giving an icon that paints nothing. QIcon takes ownership of the engine.
    if (!path.isEmpty() && QSvgRenderer(path).isValid())
        return QIcon(new TintedSymbolEngine(path, owner));
    if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    // Last try: the symbol name itself may be the name of a theme icon.
    if (QIcon::hasThemeIcon(symbol))
        return QIcon::fromTheme(symbol);
    return QIcon();
}

QIcon drawn(const QString& symbol, const QColor& color)
{
    // Without a drawing the path is empty and the renderer invalid, which leads to the empty icon
    // below.
    QSvgRenderer renderer(resourcePath(symbol));
    if (!renderer.isValid())
        return QIcon();
    QIcon icon;
    // Each size is rendered from the SVG on its own, so the common sizes stay sharp without
    // scaling. These pixmaps keep their colour; a new colour needs a new icon.
    for (const int size : {12, 16, 18, 22, 24, 32, 48, 64, 96})
        icon.addPixmap(tinted(renderer, QSize(size, size), color));
    return icon;
}

bool isBundled(const QString& symbol)
{
    return !resourcePath(symbol).isEmpty();
}

QIcon applicationIcon()
{
    const QString name = QStringLiteral("org.vellora.Vellora");
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    // This path does not go through resourcePath(), so the resources have to be registered here
    // too.
    initSymbolResources();
    return QIcon(QStringLiteral(":/app/org.vellora.Vellora.svg"));
}

} // namespace SymbolIcon
