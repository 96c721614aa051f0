/*
 * Parses the program's arguments into a request and carries out the sub-commands that need no
 * window. A request for a new sheet or an append goes first to the running program over D-Bus;
 * only when no instance is registered does this process open the library itself. Parsing has no
 * side effects: it returns either a complete request or one marked invalid with the sentence to
 * show. Both ways of running end in the same kind of outcome, an exit status and a message.
 */
#include "system/CommandLine.h"

#include "library/LibraryStore.h"
#include "platform/SingleInstance.h"
#include "system/AppIntents.h"
#include "system/IntentService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <optional>

namespace CommandLine {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

// The order of the tests matters: the bus interface is used only once the connection is up and the
// pointer is not null. A failed query yields a default value, false, and so counts as not running.
bool instanceRunning(QDBusConnection bus)
{
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(SingleInstance::serviceName).value();
}

// Nothing means that no instance is registered, and the caller may then open the library itself.
// Once an instance exists an outcome always comes back, even for an error or a timeout, so the
// same request is not carried out a second time on the folder.
std::optional<Outcome> callRunning(const Request& request, QDBusConnection bus)
{
    if (!instanceRunning(bus))
        return std::nullopt;
    const bool append = request.kind == Request::Kind::append;
    QDBusMessage call = QDBusMessage::createMethodCall(
        SingleInstance::serviceName, IntentService::objectPath, IntentService::interfaceName,
        append ? QStringLiteral("Append") : QStringLiteral("NewSheet"));
    // The order of the arguments must match the parameters of the slots in IntentService: title
    // then text for Append, text then group for NewSheet.
    if (append)
        call << request.title << request.text;
    else
        call << request.text << request.group;
    // The program may be busy opening its library.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 60000);
    // A proper answer has two values, the slot's bool and its message out-parameter. An error
    // reply, a timeout or another count ends with status 1.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return Outcome{1, tr("Běžící Vellora požadavek nepřijala: %1").arg(reply.errorMessage())};
    return Outcome{reply.arguments().at(0).toBool() ? 0 : 1, reply.arguments().at(1).toString()};
}

// The options QApplication reads itself, with whether a value follows.
std::optional<bool> toolkitOption(const QString& argument)
{
    static const QStringList withValue = {"-platform",
                                          "-platformpluginpath",
                                          "-platformtheme",
                                          "-plugin",
                                          "-qwindowgeometry",
                                          "-qwindowicon",
                                          "-qwindowtitle",
                                          "-session",
                                          "-style",
                                          "-stylesheet",
                                          "-display",
                                          "-geometry",
                                          "-name",
                                          "-title",
                                          "-visual",
                                          "-ncols",
                                          "-cmap"};
    static const QStringList alone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    // Qt takes each of them with one dash or two.
    const QString option = argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
    // True means that the next argument is the option's value, false that the option stands alone,
    // and nothing that it is no toolkit option. "--style" is looked up as "-style".
    if (withValue.contains(option))
        return true;
    if (alone.contains(option))
        return false;
    return std::nullopt;
}

} // namespace

QString usage()
{
    return tr("Použití:\n"
              "  vellora\n"
              "      otevře knihovnu\n"
              "  vellora new-sheet --text TEXT [--group SKUPINA]\n"
              "      přidá nový list do knihovny\n"
              "  vellora append --title NÁZEV --text TEXT\n"
              "      připojí text k listu s tím názvem\n"
              "  vellora capture [--text TEXT | --selection]\n"
              "      otevře rychlý zápis\n"
              "  vellora --help\n"
              "      vypíše tuto nápovědu\n"
              "  vellora --version\n"
              "      vypíše verzi programu\n"
              "\n"
              "Podrobnosti: man vellora");
}

QString version()
{
    return QStringLiteral("Vellora ") + QCoreApplication::applicationVersion();
}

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
    // Marks the request invalid and returns a copy, so each refusal below is a single return.
    // Fields filled before the error stay set, and callers must look at the kind first.
    const auto invalid = [&](const QString& error) {
        request.kind = Request::Kind::invalid;
        request.error = error;
        return request;
    };
    // The first word is no sub-command. Help and version count only as the sole argument: "--help
    // x" falls through to the loop and is refused as an unknown option.
    if (request.kind == Request::Kind::none) {
        if (arguments.size() == 1 && (command == QLatin1String("--help") || command == QLatin1String("-h")))
            request.kind = Request::Kind::help;
        else if (arguments.size() == 1 && command == QLatin1String("--version"))
            request.kind = Request::Kind::version;
        if (request.kind != Request::Kind::none)
            return request;
        // A plain launch takes nothing but the toolkit's own options.
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments.at(i);
            const std::optional<bool> takesValue = toolkitOption(argument);
            if (!takesValue) {
                return invalid(argument.startsWith(QLatin1Char('-'))
                                   ? tr("Neznámý přepínač „%1“.").arg(argument)
                                   : tr("Neznámý příkaz „%1“.").arg(argument));
            }
            // The increment also steps over the value, so it is never checked as an option. For
            // "-session abc" the index goes from 0 to 1 and the loop ends; for "-session" alone it
            // reaches the size 1 and the request is refused.
            if (*takesValue && ++i >= arguments.size())
                return invalid(tr("Přepínači „%1“ chybí hodnota.").arg(argument));
        }
        return request;
    }
    // These record that an option was given, not that its value has content: an empty value after
    // --text still satisfies the checks below.
    bool hasText = false;
    bool hasTitle = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option == QLatin1String("--selection") && request.kind == Request::Kind::capture) {
            request.selection = true;
            continue;
        }
        // Stays null for an option the sub-command does not know, such as --group with append,
        // which is then refused.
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
    // Capture with neither option is valid and leaves the text empty and the selection off.
    if (request.kind == Request::Kind::capture && hasText && request.selection)
        return invalid(tr("Zadejte buď --text, nebo --selection."));
    return request;
}

Outcome run(const Request& request, QDBusConnection bus)
{
    if (request.kind == Request::Kind::invalid)
        return {2, request.error};
    // Requests that need a window or only print something are turned away with status 2, so the
    // caller has to handle them before this.
    if (request.kind != Request::Kind::newSheet && request.kind != Request::Kind::append)
        return {2, tr("Tento příkaz potřebuje okno.")};
    if (const std::optional<Outcome> answered = callRunning(request, bus))
        return *answered;
    // No instance is registered, so this process opens the saved library root. The store lives
    // only until the return, which is why it is flushed before that.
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
    // Any reply that is not an error counts as delivered. An error or no answer within 10 seconds
    // gives false, just as a missing instance does.
    return bus.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}

QString nothingToSend()
{
    return tr("Žádný text k odeslání.");
}

} // namespace CommandLine
