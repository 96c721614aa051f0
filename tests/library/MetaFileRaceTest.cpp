// Another program rewriting `knihovna.json` in place (truncate, then the text in two pieces)
// while the store reads it: the store waits for the file to become whole instead of setting
// it aside as damaged.

#include "LibraryFixture.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <chrono>
#include <future>
#include <thread>

namespace {

QByteArray metaWith(const QJsonObject& sheets)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("sheets"), sheets}}).toJson();
}

class MetaFileRace : public LibraryFixture {
protected:
    // Truncates the file in place and writes the first half; `written` is set then. After
    // `pause` the rest follows.
    std::thread rewriteInPlace(const QByteArray& bytes, std::chrono::milliseconds pause,
                               std::promise<void>& written) const
    {
        return std::thread([path = metaPath(), bytes, pause, &written] {
            QFile file(path);
            if (!file.open(QIODevice::ReadWrite)) {
                written.set_value();
                return;
            }
            file.resize(0);
            file.write(bytes.left(bytes.size() / 2));
            file.flush();
            written.set_value();
            std::this_thread::sleep_for(pause);
            file.write(bytes.mid(bytes.size() / 2));
            file.flush();
        });
    }

    QStringList hiddenFiles() const
    {
        store->flushMeta();
        return QDir(dir.filePath(QStringLiteral(".vellora"))).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(MetaFileRace, AFileHalfWrittenInPlaceIsReadOnceItIsWholeAndNeverSetAside)
{
    const QByteArray first = metaWith({{"Alfa.md", QJsonObject{{"favorite", true}}}});
    const QByteArray second = metaWith(
        {{"Alfa.md", QJsonObject{{"favorite", true}}}, {"Beta.md", QJsonObject{{"status", "hotovo"}}}});
    struct Case {
        const char* name;
        bool opening; // else a change of the store meets the file being rewritten
        int pauseMs;
    };
    const Case cases[] = {{"opening, a short pause", true, 20},
                          {"opening, a long pause", true, 500},
                          {"a change, a short pause", false, 20},
                          {"a change, a long pause", false, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.filePath(QStringLiteral(".vellora"))).removeRecursively();
        QDir(dir.path()).mkpath(QStringLiteral(".vellora"));
        writeMetaFile(first);
        store = std::make_unique<LibraryStore>(dir.path());
        if (!c.opening)
            store->loadMeta();
        QSignalSpy errors(store.get(), &LibraryStore::errorMessageChanged);

        std::promise<void> written;
        std::thread writer = rewriteInPlace(second, std::chrono::milliseconds(c.pauseMs), written);
        written.get_future().wait();
        if (c.opening)
            store->loadMeta();
        else
            store->setSynopsis(addSheet(QStringLiteral("Alfa.md")), QStringLiteral("Začátek"));
        writer.join();

        EXPECT_EQ(errors.count(), 0) << (store->errorMessage() ? store->errorMessage()->toStdString() : "");
        EXPECT_EQ(store->meta().sheets.value(QStringLiteral("Beta.md")).status, QStringLiteral("hotovo"));
        EXPECT_EQ(store->meta().sheets.value(QStringLiteral("Alfa.md")).favorite, true);
        if (!c.opening) {
            EXPECT_EQ(entryJson(QStringLiteral("Alfa.md"))["synopsis"].toString(), QStringLiteral("Začátek"));
        }
        EXPECT_EQ(hiddenFiles(), QStringList{QStringLiteral("knihovna.json")});
    }
}
