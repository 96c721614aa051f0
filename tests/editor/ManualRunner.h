#pragma once

#include "editor/AnalysisRunner.h"

#include <QList>

// Holds the analyses the editor starts until the test lets them finish, so a test decides
// what the editor does in between.
class ManualRunner : public AnalysisRunner {
public:
    void run(QObject* context, Work work) override { m_jobs.append({context, std::move(work)}); }

    int pending() const { return int(m_jobs.size()); }
    int started() const { return m_started; }

    // Runs the oldest held analysis and applies its result, as the main thread would.
    void finishNext()
    {
        Job job = m_jobs.takeFirst();
        ++m_started;
        const Apply apply = job.work();
        if (job.context && apply)
            apply();
    }
    void finishAll()
    {
        while (!m_jobs.isEmpty())
            finishNext();
    }

private:
    struct Job {
        QPointer<QObject> context;
        Work work;
    };
    QList<Job> m_jobs;
    int m_started = 0;
};
