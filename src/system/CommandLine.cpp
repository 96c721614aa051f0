#include "system/CommandLine.h"

#include "library/LibraryStore.h"
#include "platform/SingleInstance.h"
#include "system/AppIntents.h"
#include "system/IntentService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace CommandLine {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

bool instanceRunning(QDBusConnection bus)
{
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(SingleInstance::serviceName).value();
}

std::optional<Outcome> callRunning(const Request& request, QDBusConnection bus)
{
    if (!instanceRunning(bus))
        return std::nullopt;
    const bool append = request.kind == Request::Kind::append;
    QDBusMessage call = QDBusMessage::createMethodCall(
        SingleInstance::serviceName, IntentService::objectPath, IntentService::interfaceName,
        append ? QStringLiteral("Append") : QStringLiteral("NewSheet"));
    if (append)
        call << request.title << request.text;
    else
        call << request.text << request.group;
    // The program may be busy opening its library.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 60000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return Outcome{1, tr("Běžící Vellora požadavek nepřijala: %1").arg(reply.errorMessage())};
    return Outcome{reply.arguments().at(0).toBool() ? 0 : 1, reply.arguments().at(1).toString()};
}

} // namespace

Request parse(const QStringList& arguments)
{
    Request request;
    if (arguments.isEmpty())
        return request;
    const QString command = arguments.first();
    if (command == QLatin1String("new-sheet"))
        request.kind = Request::Kind::newSheet;
    else if (command == QLatin1String("append"))
        request.kind = Request::Kind::append;
    else if (command == QLatin1String("capture"))
        request.kind = Request::Kind::capture;
    else
        return request; // arguments the desktop passes to a normal launch
    const auto invalid = [&](const QString& error) {
        request.kind = Request::Kind::invalid;
        request.error = error;
        return request;
    };
    bool hasText = false;
    bool hasTitle = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option == QLatin1String("--selection") && request.kind == Request::Kind::capture) {
            request.selection = true;
            continue;
        }
        QString* field = nullptr;
        if (option == QLatin1String("--text")) {
            field = &request.text;
            hasText = true;
        } else if (option == QLatin1String("--group") && request.kind == Request::Kind::newSheet) {
            field = &request.group;
        } else if (option == QLatin1String("--title") && request.kind == Request::Kind::append) {
            field = &request.title;
            hasTitle = true;
        }
        if (!field)
            return invalid(tr("Neznámý přepínač „%1“.").arg(option));
        if (i + 1 >= arguments.size())
            return invalid(tr("Přepínači „%1“ chybí hodnota.").arg(option));
        *field = arguments.at(++i);
    }
    if (request.kind == Request::Kind::newSheet && !hasText)
        return invalid(tr("Chybí --text."));
    if (request.kind == Request::Kind::append && (!hasText || !hasTitle))
        return invalid(tr("Chybí --title nebo --text."));
    if (request.kind == Request::Kind::capture && hasText && request.selection)
        return invalid(tr("Zadejte buď --text, nebo --selection."));
    return request;
}

Outcome run(const Request& request, QDBusConnection bus)
{
    if (request.kind == Request::Kind::invalid)
        return {2, request.error};
    if (request.kind != Request::Kind::newSheet && request.kind != Request::Kind::append)
        return {2, tr("Tento příkaz potřebuje okno.")};
    if (const std::optional<Outcome> answered = callRunning(request, bus))
        return *answered;
    LibraryStore store(LibraryStore::savedRoot());
    store.start();
    const AppIntents::Result result = request.kind == Request::Kind::append
                                          ? AppIntents::appendText(store, request.title, request.text)
                                          : AppIntents::newSheet(store, request.text, request.group);
    store.flushAll();
    return {result.ok ? 0 : 1, result.message};
}

bool sendCapture(const QString& text, QDBusConnection bus)
{
    if (!instanceRunning(bus))
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(SingleInstance::serviceName, IntentService::objectPath,
                                       IntentService::interfaceName, QStringLiteral("Capture"));
    call << text;
    return bus.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}

QString nothingToSend()
{
    return tr("Žádný text k odeslání.");
}

} // namespace CommandLine
