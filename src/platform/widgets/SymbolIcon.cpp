#include "platform/widgets/SymbolIcon.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QSvgRenderer>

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

QPixmap tinted(QSvgRenderer& renderer, int size, const QColor& color)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The drawings are single-coloured shapes: only their coverage is kept.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

QIcon bundled(const QString& path)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QIcon();
    const QPalette palette = QGuiApplication::palette();
    QIcon icon;
    for (const int size : {12, 16, 18, 22, 24, 32, 48, 64, 96}) {
        icon.addPixmap(tinted(renderer, size, palette.color(QPalette::Active, QPalette::WindowText)),
                       QIcon::Normal);
        icon.addPixmap(tinted(renderer, size, palette.color(QPalette::Disabled, QPalette::WindowText)),
                       QIcon::Disabled);
    }
    return icon;
}

} // namespace

QString resourcePath(const QString& symbol)
{
    // Symbol names are words joined by dots; nothing else reaches the resource lookup.
    static const QRegularExpression symbolName(QStringLiteral("^[a-z0-9]+(\\.[a-z0-9]+)*$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    if (!symbolName.match(symbol).hasMatch())
        return QString();
    initSymbolResources();
    const QString path = QStringLiteral(":/icons/") + symbol + QStringLiteral(".svg");
    return QFile::exists(path) ? path : QString();
}

QIcon icon(const QString& symbol, const QString& themeName)
{
    if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    if (QIcon::hasThemeIcon(symbol))
        return QIcon::fromTheme(symbol);
    const QString path = resourcePath(symbol);
    return path.isEmpty() ? QIcon() : bundled(path);
}

QIcon drawn(const QString& symbol, const QColor& color)
{
    QSvgRenderer renderer(resourcePath(symbol));
    if (!renderer.isValid())
        return QIcon();
    QIcon icon;
    for (const int size : {12, 16, 18, 22, 24, 32, 48, 64, 96})
        icon.addPixmap(tinted(renderer, size, color));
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
    initSymbolResources();
    return QIcon(QStringLiteral(":/app/org.vellora.Vellora.svg"));
}

} // namespace SymbolIcon
