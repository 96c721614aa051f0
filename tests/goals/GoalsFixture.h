#pragma once

#include "navigation/NavigationFixture.h"

#include <QByteArray>
#include <ctime>

// Local time in Prague for the length of a test, whatever the machine's zone, so that days,
// midnights and the clock changes of spring and autumn fall where the tests expect them.
class PragueTime {
public:
    PragueTime() : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", "Europe/Prague");
        tzset();
    }
    ~PragueTime()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

// The navigation fixture in Prague time with Czech texts; `at` sets the clock to a local time.
class GoalsFixture : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        Settings::instance().remove(QStringLiteral("planRemindersUsed"));
        at(QDate(2025, 3, 27), QTime(10, 0));
    }

    void TearDown() override
    {
        Settings::instance().remove(QStringLiteral("planRemindersUsed"));
        NavigationFixture::TearDown();
    }

    void at(const QDate& day, const QTime& time)
    {
        local = QDateTime(day, time);
        Clock::setNow(local);
    }

    // A sheet of the given number of words in the group.
    LibrarySheet* addWords(const QString& group, qint64 words)
    {
        QString text;
        for (qint64 i = 0; i < words; ++i)
            text += QStringLiteral("slovo ");
        return addSheet(group + QStringLiteral("/list") + QString::number(library().sheets().size()) +
                            QStringLiteral(".md"),
                        text);
    }

    PragueTime prague;
    QDateTime local;
};
