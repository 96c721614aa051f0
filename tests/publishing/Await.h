#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QString>
#include <gtest/gtest.h>

#include "publishing/PublishRecords.h"

// Runs the event loop (the fake sites live on this thread) until the future is done, then
// gives its result; a stored PublishError is thrown again.
template <class T> T await(QFuture<T> future)
{
    QDeadlineTimer deadline(60 * 1000);
    while (!future.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!future.isFinished())
        throw PublishError(QStringLiteral("(still waiting)"));
    return future.result();
}

// The message the future failed with, or "(no error)".
template <class T> QString failureOf(QFuture<T> future)
{
    try {
        await(future);
    } catch (const PublishError& error) {
        return error.message;
    }
    return QStringLiteral("(no error)");
}
