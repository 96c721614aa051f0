/*
 * Draws the journal's calendar and status and turns clicks into opened entries. follow() ties
 * visibility to the sidebar selection, and refresh() fills the title, the grid, the status line
 * and the entries of earlier years from the library and the clock. Day and earlier buttons are
 * thrown away and made anew on each refresh, so a pointer to one lasts only until the next.
 * m_month holds the first day of the shown month, which monthDays() relies on. Days open through
 * Journal::open(), earlier entries through the Opener, and locking is left to LockActions.
 */
#include "goals/widgets/JournalHeader.h"

#include "goals/Journal.h"
#include "goals/widgets/GoalLook.h"
#include "library/LibraryLock.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "platform/InterfaceLanguage.h"
#include "shell/CommandTable.h"
#include "shell/LockActions.h"
#include "shell/Opener.h"
#include "shell/Selection.h"
#include "text/TextTools.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A day of the grid: its number, filled when the day has an entry, framed when it is today.
class DayButton : public QToolButton {
public:
    DayButton(bool entry, bool today, bool future, QWidget* parent)
        : QToolButton(parent), m_entry(entry), m_today(today), m_future(future)
    {
        setMinimumHeight(22);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Paints the whole button without calling the base class, so the style's own frame, hover and
    // pressed looks do not appear.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half of the 1.5 pen lies outside the path it follows; the inset of 0.75 keeps today's
        // frame from being cut at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        QColor accent = GoalLook::accent(this);
        if (m_entry) {
            QColor fill = accent;
            fill.setAlphaF(0.85f);
            painter.setBrush(fill);
        }
        // With neither brush nor pen set, the rectangle below leaves no trace, so an ordinary day
        // shows its number alone.
        painter.setPen(m_today ? QPen(accent, 1.5) : Qt::NoPen);
        painter.drawRoundedRect(box, 5, 5);
        QFont font = this->font();
        font.setPointSizeF(8.5);
        font.setWeight(m_entry ? QFont::DemiBold : QFont::Normal);
        painter.setFont(font);
        QColor color = palette().color(QPalette::WindowText);
        // The entry is tested first: a future day that has one gets white digits on the fill, not
        // the faded colour of other future days.
        if (m_entry) {
            color = Qt::white;
        } else if (m_future) {
            color = GoalLook::secondary(this);
            color.setAlphaF(0.5f);
        }
        painter.setPen(color);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    // Fixed for the button's life; a day that gains an entry or stops being today gets a new
    // button from rebuildGrid().
    bool m_entry;
    bool m_today;
    bool m_future;
};

QDate firstOfMonth(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

JournalHeader::JournalHeader(LibraryStore& library, Selection& selection, Opener& opener, LockActions& lockActions,
                             QWidget* parent)
    : QWidget(parent), m_library(library), m_selection(selection), m_opener(opener), m_lockActions(lockActions)
{
    m_month = firstOfMonth(Clock::now().toLocalTime().date());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(8);
    // The padding belongs to the inner layout, so the divider in the outer one runs across the
    // full width.
    outer->addLayout(layout);
    outer->addWidget(GoalLook::divider(this));

    auto* navigation = new QHBoxLayout;
    auto* back = new QToolButton(this);
    back->setAutoRaise(true);
    back->setArrowType(Qt::LeftArrow);
    m_title = new QLabel(this);
    // The minimum width keeps the forward arrow from jumping between short and long month names.
    m_title->setMinimumWidth(120);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(GoalLook::semibold(GoalLook::callout(this)));
    auto* forward = new QToolButton(this);
    forward->setAutoRaise(true);
    forward->setArrowType(Qt::RightArrow);
    m_today = new QToolButton(this);
    m_today->setText(tr("Dnes"));
    m_today->setToolTip(tr("Dnešní zápis") + CommandTable::shortcutSuffix(CommandTable::Command::journal));
    navigation->addWidget(back);
    navigation->addWidget(m_title);
    navigation->addWidget(forward);
    navigation->addStretch();
    navigation->addWidget(m_today);
    layout->addLayout(navigation);
    connect(back, &QToolButton::clicked, this, [this] { shift(-1); });
    connect(forward, &QToolButton::clicked, this, [this] { shift(1); });
    connect(m_today, &QToolButton::clicked, this,
            [this] { Journal::open(m_library, m_selection, m_lockActions, Clock::now()); });

    m_gridHolder = new QWidget(this);
    m_grid = new QGridLayout(m_gridHolder);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(3);
    layout->addWidget(m_gridHolder);

    auto* status = new QHBoxLayout;
    status->setSpacing(10);
    m_streak = new QLabel(this);
    m_count = new QLabel(this);
    m_locked = new QLabel(QStringLiteral("🔒 ") + tr("Zamčený"), this);
    for (QLabel* label : {m_streak, m_count, m_locked})
        label->setFont(GoalLook::caption(this));
    GoalLook::setTextColor(m_streak, GoalLook::accent(this));
    GoalLook::setTextColor(m_count, GoalLook::secondary(this));
    GoalLook::setTextColor(m_locked, GoalLook::secondary(this));
    status->addWidget(m_streak);
    status->addWidget(m_count);
    status->addStretch();
    status->addWidget(m_locked);
    m_lock = new QToolButton(this);
    m_lock->setAutoRaise(true);
    m_lock->setFont(GoalLook::caption(this));
    m_lock->setText(QStringLiteral("🔓 ") + tr("Zamknout"));
    m_lock->setToolTip(tr("Zápisy se uloží zašifrované a otevřou se heslem"));
    // Locks the group and its entries once the lock is ready, asking for a password first
    // when the library has none.
    connect(m_lock, &QToolButton::clicked, this, [this] { m_lockActions.lockGroup(Journal::group); });
    status->addWidget(m_lock);
    layout->addLayout(status);

    m_earlierBox = new QWidget(this);
    m_earlierLayout = new QVBoxLayout(m_earlierBox);
    m_earlierLayout->setContentsMargins(0, 0, 0, 0);
    m_earlierLayout->setSpacing(3);
    layout->addWidget(m_earlierBox);

    selection.followSelection(Selection::Part::sidebar, this, [this] { follow(); });
    connect(&library, &LibraryStore::sheetsChanged, this, &JournalHeader::refresh);
    connect(&library, &LibraryStore::groupsChanged, this, &JournalHeader::refresh);
    connect(&library, &LibraryStore::isUnlockedChanged, this, &JournalHeader::refresh);
    connect(&library.libraryLock(), &LibraryLock::changed, this, &JournalHeader::refresh);
    // Comes last because it can lead to refresh(), which writes to the labels, the grid and the
    // earlier box made above.
    follow();
}

// Sets the month, then the visibility, then the content, and the order matters: the month is reset
// only while the header still counts as hidden, and refresh() returns early for a hidden header.
void JournalHeader::follow()
{
    const std::optional<SidebarItem> item = m_selection.sidebar();
    const bool journal = item && *item == SidebarItem::group(Journal::group);
    // isVisibleTo() asks whether the header itself is hidden, not whether the window around it is
    // showing, so hiding only an outer panel does not lose the month the user has stepped to.
    if (journal && !isVisibleTo(parentWidget())) {
        // A header shown anew starts at the current month.
        m_month = firstOfMonth(Clock::now().toLocalTime().date());
    }
    setVisible(journal);
    if (journal)
        refresh();
}

// Today's frame and the streak depend on the clock, which sends no signal here; a header left in
// place overnight catches up when it is next shown.
void JournalHeader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

// Day 1 exists in each month, so addMonths() keeps m_month on a first day and crosses years by
// itself: December 2025 and 1 give January 2026.
void JournalHeader::shift(int months)
{
    m_month = m_month.addMonths(months);
    refresh();
}

// Expects the first day of a month, since both the blanks and the days are counted from it. 1
// January 2026 is a Thursday, dayOfWeek() 4, so 3 blanks precede 31 days and the list has 34
// items. A month that begins on Monday gets no blanks, and none are added after the last day.
QList<std::optional<QDate>> JournalHeader::monthDays(const QDate& month)
{
    QList<std::optional<QDate>> days(month.dayOfWeek() - 1, std::nullopt);
    for (int d = 0; d < month.daysInMonth(); ++d)
        days.append(month.addDays(d));
    return days;
}

QString JournalHeader::monthTitle(const QDate& month)
{
    // The standalone form is the name used without a day: Czech "leden", where a full date has
    // "ledna".
    QString name = TextTools::uiLocale().standaloneMonthName(month.month(), QLocale::LongFormat);
    // Czech month names begin in lower case, hence the capital; an empty name has no first
    // character to change.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name + QLatin1Char(' ') + QString::number(month.year());
}

// Finds the button by the "day" property that rebuildGrid() sets. A day outside the shown month
// gives nullptr.
QToolButton* JournalHeader::dayButton(const QDate& day) const
{
    for (QToolButton* button : m_days) {
        if (button->property("day").toDate() == day)
            return button;
    }
    return nullptr;
}

void JournalHeader::refresh()
{
    // A hidden header skips the work, as follow() and showEvent() refresh it when it appears.
    // Without a parent there is nothing to be visible to, and the refresh goes on.
    if (!isVisibleTo(parentWidget()) && parentWidget())
        return;
    m_title->setText(monthTitle(m_month));
    rebuildGrid();
    const LibraryStore& library = m_library;
    const QMap<QString, LibrarySheet*> entries = Journal::entries(library);
    const QDate today = Clock::now().toLocalTime().date();
    const qint64 streak = Journal::streak(library, today);
    // A streak of 0 hides the label instead of announcing no days.
    m_streak->setVisible(streak >= 1);
    m_streak->setText(
        QStringLiteral("🔥 ") +
        tr("%1 v řadě").arg(QString::number(streak) + QLatin1Char(' ') + TextTools::days(streak)));
    m_count->setText(QString::number(entries.size()) + QLatin1Char(' ') +
                     Journal::entriesWord(entries.size()));
    // Locking the journal from here waits for the lock's dialogs; only its state shows.
    m_locked->setVisible(library.isLockedGroup(Journal::group));
    m_lock->setVisible(!library.isLockedGroup(Journal::group));

    // The buttons go first: a deleted widget also leaves its layout, so the loop below meets only
    // what remains, such as the heading. The other way round, the loop would delete the buttons
    // and qDeleteAll() would then delete them a second time.
    qDeleteAll(m_earlier);
    m_earlier.clear();
    while (QLayoutItem* item = m_earlierLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<Journal::Earlier> earlier = Journal::onThisDay(library, today);
    // A hidden box takes no room in the layout, so days without earlier entries leave no gap below
    // the status line.
    m_earlierBox->setVisible(!earlier.isEmpty());
    if (earlier.isEmpty())
        return;
    auto* heading = new QLabel(tr("V TENTO DEN"), m_earlierBox);
    QFont headingFont = GoalLook::semibold(GoalLook::caption(this));
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    heading->setFont(headingFont);
    GoalLook::setTextColor(heading, GoalLook::secondary(this));
    m_earlierLayout->addWidget(heading);
    for (const Journal::Earlier& item : earlier) {
        const QString ago = item.years == 1 ? tr("Před rokem") : tr("Před %1 lety").arg(item.years);
        // A sealed sheet is named by a fixed phrase and its content is not read for the preview.
        const QString what =
            item.sheet->sealed() ? tr("zamčený zápis") : TextTools::preview(item.sheet->content());
        auto* button = new QToolButton(m_earlierBox);
        button->setAutoRaise(true);
        button->setFont(GoalLook::caption(this));
        button->setText(ago + QStringLiteral(": ") + what);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // With the width hint ignored, a long preview is cut to the column instead of widening the
        // header.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The button may outlive its sheet; the QPointer is then null and the click does nothing.
        connect(button, &QToolButton::clicked, this, [this, sheet = QPointer<LibrarySheet>(item.sheet)] {
            if (sheet)
                m_opener.open(sheet);
        });
        m_earlier.append(button);
        m_earlierLayout->addWidget(button);
    }
}

// Row 0 holds the weekday names and the days follow from row 1, seven to a row, in the order
// monthDays() gives them.
void JournalHeader::rebuildGrid()
{
    // The list does not own the buttons, so it is emptied before they are deleted and keeps no
    // dangling pointers.
    m_days.clear();
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        // takeAt() hands over only the layout item; the widget still belongs to m_gridHolder and
        // would stay on screen if it were not deleted too.
        delete item->widget();
        delete item;
    }
    const QStringList weekdays = TextTools::weekdaysFromMonday();
    for (int column = 0; column < 7; ++column) {
        auto* head = new QLabel(weekdays.value(column), m_gridHolder);
        QFont font = GoalLook::caption(this);
        font.setWeight(QFont::Medium);
        head->setFont(font);
        head->setAlignment(Qt::AlignCenter);
        GoalLook::setTextColor(head, GoalLook::secondary(this));
        m_grid->addWidget(head, 0, column);
    }
    const QMap<QString, LibrarySheet*> entries = Journal::entries(m_library);
    const QDateTime now = Clock::now();
    const QDate today = now.toLocalTime().date();
    const QString language = InterfaceLanguage::uiLanguage();
    const QList<std::optional<QDate>> days = monthDays(m_month);
    for (int i = 0; i < days.size(); ++i) {
        // 15 January 2026 comes after 3 blanks and 14 days, so i is 17: row 1 + 17 / 7 = 3 and
        // column 17 % 7 = 3, Thursday counted from Monday as 0.
        const int row = 1 + i / 7;
        const int column = i % 7;
        if (!days[i]) {
            auto* blank = new QWidget(m_gridHolder);
            blank->setFixedHeight(22);
            m_grid->addWidget(blank, row, column);
            continue;
        }
        const QDate day = *days[i];
        const bool entry = entries.contains(WritingStats::dayKey(day));
        // A day is compared by its local midnight: today's has already come, so today can be
        // written, while tomorrow's is still ahead.
        const bool future = QDateTime(day, QTime(0, 0)) > now;
        auto* button = new DayButton(entry, day == today, future, m_gridHolder);
        button->setText(TextTools::uiLocale().toString(day.day()));
        button->setProperty("day", day);
        const QString title = Journal::title(day, language);
        if (entry)
            button->setToolTip(title);
        else if (!future)
            button->setToolTip(tr("Napsat zápis pro %1").arg(title));
        // A future day without an entry gets neither tooltip nor connection, so clicking it makes
        // nothing; one that has an entry can still be opened.
        if (entry || !future) {
            connect(button, &QToolButton::clicked, this, [this, day] {
                Journal::open(m_library, m_selection, m_lockActions, QDateTime(day, QTime(0, 0)));
            });
        }
        m_days.append(button);
        m_grid->addWidget(button, row, column);
    }
}
