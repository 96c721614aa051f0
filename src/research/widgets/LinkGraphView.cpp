/*
 * Builds the link map window and connects its controls to the graph model. The scope picker calls
 * the model directly, while the two switches only write their settings, whose change signal also
 * brings the boxes back in step. When the model reports a new graph or state, refresh() updates
 * the counts and decides which of the canvas, the empty message and the progress bar are seen.
 * Clicks on the canvas come back as a sheet, which open() hands to the opener. The constructor
 * starts the first build as its last step, once the connections exist.
 */
#include "research/widgets/LinkGraphView.h"

#include "library/LibraryStore.h"
#include "platform/Settings.h"
#include "research/LinkGraphModel.h"
#include "research/widgets/LinkGraphCanvas.h"
#include "research/widgets/ResearchSymbols.h"
#include "shell/Opener.h"
#include "shell/widgets/EmptyStateView.h"
#include "text/TextTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedLayout>
#include <QToolButton>

namespace {

// The keys serve to read and write the switches and to recognise them in Settings::changed, so the
// three uses must stay the same.
const QString entitiesKey = QStringLiteral("graphEntities");
const QString orphansKey = QStringLiteral("graphOrphans");

enum class LegendShape { node, card, link, mention };

// The legend's small shape, drawn as the canvas draws it.
QLabel* legendShape(LegendShape shape, const QPalette& palette, QWidget* parent)
{
    const qreal ratio = parent->devicePixelRatioF();
    // The pixmap has device pixels but is painted in logical ones: at a ratio of 2 it is 32 by 18
    // pixels, and the shapes below still use 16 by 9.
    QPixmap pixmap(QSize(16, 9) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor secondary = palette.color(QPalette::PlaceholderText);
    switch (shape) {
    case LegendShape::node:
        painter.setBrush(accent);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(0, 0, 9, 9));
        break;
    case LegendShape::card:
        painter.setBrush(accent);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(0, 0, 9, 9), 2, 2);
        break;
    case LegendShape::link:
        // Centred on the height of 9: the bar runs from 3.75 to 5.25, so its middle is at 4.5.
        painter.fillRect(QRectF(0, 3.75, 16, 1.5), secondary);
        break;
    case LegendShape::mention: {
        QPen pen(secondary, 1);
        // The pen is 1 wide, so the pattern means 3 pixels drawn and 2 left out.
        pen.setDashPattern({3, 2});
        painter.setPen(pen);
        painter.drawRect(QRectF(0, 4.25, 16, 0.5));
        break;
    }
    }
    // The painter has to let go of the pixmap before the label takes it.
    painter.end();
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

QFont smaller(const QFont& font, double points)
{
    QFont result = font;
    result.setPointSizeF(points);
    return result;
}

} // namespace

LinkGraphView::LinkGraphView(LibraryStore& library, Opener& opener, QWidget* parent)
    : QWidget(parent), m_library(library), m_opener(opener)
{
    setMinimumSize(640, 480);
    m_model = new LinkGraphModel(library, this);
    Settings& settings = Settings::instance();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(14, 8, 14, 8);
    toolbar->setSpacing(12);
    auto* scopeLabel = new QLabel(tr("Rozsah"), this);
    m_scope = new QComboBox(this);
    m_scope->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    scopeLabel->setBuddy(m_scope);
    m_entities = new QCheckBox(tr("Postavy a místa"), this);
    // Both boxes get their stored state before their toggled signals are connected, so opening the
    // window writes nothing to the settings.
    m_entities->setChecked(settings.boolValue(entitiesKey));
    m_orphans = new QCheckBox(tr("I listy bez odkazů"), this);
    m_orphans->setChecked(settings.boolValue(orphansKey));
    m_counts = new QLabel(this);
    m_counts->setForegroundRole(QPalette::PlaceholderText);
    m_counts->setFont(smaller(font(), 12));
    QToolButton* relayout =
        ResearchSymbols::button(QStringLiteral("arrow.triangle.2.circlepath"), tr("Znovu rozmístit"),
                                tr("Spočítat rozmístění znovu"), this);
    toolbar->addWidget(scopeLabel);
    toolbar->addWidget(m_scope);
    toolbar->addWidget(m_entities);
    toolbar->addWidget(m_orphans);
    toolbar->addStretch(1);
    toolbar->addWidget(m_counts);
    toolbar->addWidget(relayout);
    layout->addLayout(toolbar);

    layout->addWidget(ResearchSymbols::divider(this));

    auto* area = new QWidget(this);
    m_stack = new QStackedLayout(area);
    // StackAll shows the pages over one another instead of one at a time, so refresh() chooses
    // what is seen through setVisible and raise, not through a current index.
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_canvas = new LinkGraphCanvas(*m_model, area);
    m_empty = new EmptyStateView(QStringLiteral("network-workgroup"), tr("Zatím žádné vazby"),
                                 tr("Propojte listy odkazy [[Název listu]] nebo založte kartu postavy či "
                                    "místa v Přehledu → Kartotéka."),
                                 std::nullopt, {}, area);
    // The holder fills the area so that the small bar can sit in its centre, and it lets the mouse
    // through so that the canvas beneath can still be used while the bar is shown.
    auto* progressHolder = new QWidget(area);
    progressHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* progressLayout = new QVBoxLayout(progressHolder);
    m_progress = new QProgressBar(progressHolder);
    // A range from 0 to 0 makes the bar a busy indicator without a percentage.
    m_progress->setRange(0, 0);
    m_progress->setFixedWidth(80);
    m_progress->setTextVisible(false);
    progressLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    m_stack->addWidget(progressHolder);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_canvas);
    layout->addWidget(area, 1);

    auto* legend = new QHBoxLayout;
    legend->setContentsMargins(14, 6, 14, 6);
    legend->setSpacing(14);
    const QFont caption = smaller(font(), 10);
    // Adds one symbol with its caption to the legend; the nested row keeps the two 4 pixels apart
    // while the entries stay 14 apart.
    const auto item = [&](LegendShape shape, const QString& text) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(legendShape(shape, palette(), this));
        auto* label = new QLabel(text, this);
        label->setFont(caption);
        label->setForegroundRole(QPalette::PlaceholderText);
        row->addWidget(label);
        legend->addLayout(row);
    };
    item(LegendShape::node, tr("list"));
    item(LegendShape::card, tr("postava / místo"));
    item(LegendShape::link, tr("odkaz"));
    item(LegendShape::mention, tr("zmínka"));
    legend->addStretch(1);
    // The key names are taken from the platform's standard zoom shortcuts, so the hint matches the
    // keys bound below.
    auto* hint = new QLabel(tr("Táhnutím posunete, gestem nebo %1 / %2 zvětšíte, klik list otevře.")
                                .arg(QKeySequence(QKeySequence::ZoomIn).toString(QKeySequence::NativeText),
                                     QKeySequence(QKeySequence::ZoomOut).toString(QKeySequence::NativeText)),
                            this);
    hint->setFont(caption);
    hint->setForegroundRole(QPalette::PlaceholderText);
    legend->addWidget(hint);
    layout->addLayout(legend);

    // Ctrl+= as well, since "+" needs Shift on most keyboards.
    for (const QKeySequence& key :
         {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        connect(new QShortcut(key, this), &QShortcut::activated, m_model, &LinkGraphModel::zoomIn);
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, m_model,
            &LinkGraphModel::zoomOut);

    fillScopes();
    // The activated signal comes only from a choice by the user, so clearing and refilling the
    // list in fillScopes() does not set a scope.
    connect(m_scope, &QComboBox::activated, this,
            [this] { m_model->setScope(m_scope->currentData().toString()); });
    connect(m_entities, &QCheckBox::toggled, this,
            [](bool on) { Settings::instance().setValue(entitiesKey, on); });
    connect(m_orphans, &QCheckBox::toggled, this,
            [](bool on) { Settings::instance().setValue(orphansKey, on); });
    // Keeps the boxes right when a setting is changed elsewhere. A box's own change comes back
    // here too, but setChecked with the same state emits no toggled, so the round ends.
    connect(&settings, &Settings::changed, this, [this](const QString& key) {
        if (key == entitiesKey)
            m_entities->setChecked(Settings::instance().boolValue(key));
        if (key == orphansKey)
            m_orphans->setChecked(Settings::instance().boolValue(key));
    });
    connect(relayout, &QToolButton::clicked, m_model, &LinkGraphModel::rebuild);
    connect(&library, &LibraryStore::groupPathsChanged, this, &LinkGraphView::fillScopes);
    connect(m_model, &LinkGraphModel::graphChanged, this, &LinkGraphView::refresh);
    connect(m_canvas, &LinkGraphCanvas::sheetClicked, this, &LinkGraphView::open);
    // Comes after the connections so that the graphChanged of this first build reaches refresh()
    // and the canvas.
    m_model->rebuild();
}

void LinkGraphView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor has already built the graph for the first showing. Spontaneous show events
    // come from the window system, for instance when a minimised window is restored, and do not
    // rebuild either.
    if (m_shownBefore && !event->spontaneous())
        m_model->rebuild();
    m_shownBefore = true;
}

// Runs again whenever the library's group paths change, so it has to keep the chosen scope over
// the refill.
void LinkGraphView::fillScopes()
{
    // Read from the model and before the clear, because the picker loses its selection with its
    // rows.
    const QString current = m_model->scope();
    m_scope->clear();
    m_scope->addItem(tr("Celá knihovna"), QString());
    m_scope->insertSeparator(1);
    // The row shows a readable form and keeps the raw path as its data: "A/B" is shown as "A › B",
    // while setScope() gets "A/B".
    for (const QString& path : m_library.groupPaths())
        m_scope->addItem(QString(path).replace(QLatin1Char('/'), QStringLiteral(" › ")), path);
    // The scope is found by its path and not by its row number, as groups added or removed may
    // have moved the rows.
    const int index = m_scope->findData(current);
    m_scope->setCurrentIndex(index < 0 ? 0 : index);
}

void LinkGraphView::refresh()
{
    const LinkGraph::Graph& graph = m_model->graph();
    // Each arg() fills the lowest marker still left, so the calls must keep the order sheets,
    // their noun, links, their noun.
    m_counts->setText(QStringLiteral("%1 %2 · %3 %4")
                          .arg(graph.nodes.size())
                          .arg(TextTools::sheets(graph.nodes.size()))
                          .arg(graph.edges.size())
                          .arg(TextTools::plural(graph.edges.size(), {"vazba", "vazby", "vazeb"},
                                                 {"väzba", "väzby", "väzieb"}, {"link", "links"})));
    // A graph without nodes counts as empty only when no computation is running; otherwise the
    // message about missing links would show before the result is known.
    const bool empty = graph.nodes.isEmpty() && !m_model->computing();
    m_empty->setVisible(empty);
    m_canvas->setVisible(!empty);
    // The holder is hidden, not just the bar, since it is the holder that lies over the whole
    // area.
    m_progress->parentWidget()->setVisible(m_model->computing());
    // The canvas stays visible during a computation, so the holder has to be lifted above it.
    if (m_model->computing())
        m_progress->parentWidget()->raise();
}

void LinkGraphView::open(LibrarySheet* sheet)
{
    m_opener.open(sheet);
    // The main window comes to the front with the sheet.
    m_opener.openWindow(QStringLiteral("main"));
}
