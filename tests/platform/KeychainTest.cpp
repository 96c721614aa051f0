#include <QProcess>
#include <gtest/gtest.h>

#include "platform/KeychainFixture.h"

TEST(Keychain, SavedSecretReadsBackAndReplacesTheOldOne)
{
    MemoryKeychain keychain;
    EXPECT_EQ(Keychain::read(QStringLiteral("anthropic-api-key")), std::nullopt);
    EXPECT_EQ(Keychain::lookup(QStringLiteral("anthropic-api-key")).status, KeychainStatus::notFound);

    EXPECT_EQ(Keychain::save(QStringLiteral("první"), QStringLiteral("anthropic-api-key")),
              KeychainStatus::ok);
    EXPECT_EQ(Keychain::save(QStringLiteral("druhý ✓"), QStringLiteral("anthropic-api-key")),
              KeychainStatus::ok);
    EXPECT_EQ(Keychain::save(QStringLiteral("druhý ✓"), QStringLiteral("anthropic-api-key")),
              KeychainStatus::ok);
    EXPECT_EQ(Keychain::read(QStringLiteral("anthropic-api-key")), QStringLiteral("druhý ✓"));
    EXPECT_EQ(keychain.store->items.size(), 1);
    EXPECT_EQ(keychain.store->items.value(QStringLiteral("anthropic-api-key")),
              QStringLiteral("druhý ✓").toUtf8());

    // Empty secrets are secrets too.
    EXPECT_EQ(Keychain::save(QString(), QStringLiteral("publish-1")), KeychainStatus::ok);
    EXPECT_EQ(Keychain::read(QStringLiteral("publish-1")), QString());

    Keychain::remove(QStringLiteral("anthropic-api-key"));
    Keychain::remove(QStringLiteral("anthropic-api-key"));
    Keychain::remove(QStringLiteral("never-saved"));
    EXPECT_EQ(Keychain::read(QStringLiteral("anthropic-api-key")), std::nullopt);
    EXPECT_EQ(Keychain::read(QStringLiteral("publish-1")), QString());
}

TEST(Keychain, AFailedSaveKeepsTheOldSecretAndSaysWhy)
{
    MemoryKeychain keychain;
    ASSERT_EQ(Keychain::save(QStringLiteral("starý"), QStringLiteral("zamek-abc")), KeychainStatus::ok);

    for (KeychainStatus failure :
         {KeychainStatus::unavailable, KeychainStatus::denied, KeychainStatus::failed}) {
        keychain.store->failure = failure;
        EXPECT_EQ(Keychain::save(QStringLiteral("nový"), QStringLiteral("zamek-abc")), failure);
        EXPECT_FALSE(Keychain::describe(failure).isEmpty());
        EXPECT_EQ(Keychain::read(QStringLiteral("zamek-abc")), std::nullopt)
            << "a failing store reads as none";
        keychain.store->failure = KeychainStatus::ok;
        EXPECT_EQ(Keychain::read(QStringLiteral("zamek-abc")), QStringLiteral("starý"));
    }
    EXPECT_TRUE(Keychain::describe(KeychainStatus::ok).isEmpty());
}

TEST(Keychain, AnItemThatIsNotUtf8ReadsAsNone)
{
    MemoryKeychain keychain;
    keychain.store->items.insert(QStringLiteral("publish-x"), QByteArray("abc\xff\xfe"));
    keychain.store->items.insert(QStringLiteral("publish-y"), QByteArray("cut \xc5"));
    EXPECT_EQ(Keychain::read(QStringLiteral("publish-x")), std::nullopt);
    EXPECT_EQ(Keychain::lookup(QStringLiteral("publish-x")).status, KeychainStatus::failed);
    EXPECT_EQ(Keychain::read(QStringLiteral("publish-y")), std::nullopt);
}

TEST(Keychain, TheTestOverrideWinsEvenWhenEmptyAndLeavesTheStoreAlone)
{
    MemoryKeychain keychain;
    MemoryKeychain::startWith("VELLORA_TEST_SECRET_anthropic-api-key", "");
    EXPECT_EQ(Keychain::read(QStringLiteral("anthropic-api-key")), QString());

    MemoryKeychain::startWith("VELLORA_TEST_SECRET_anthropic-api-key", "z-prostředí");
    EXPECT_EQ(Keychain::read(QStringLiteral("anthropic-api-key")), QStringLiteral("z-prostředí"));
    EXPECT_EQ(Keychain::save(QStringLiteral("v-klíčence"), QStringLiteral("anthropic-api-key")),
              KeychainStatus::ok);
    EXPECT_EQ(Keychain::read(QStringLiteral("anthropic-api-key")), QStringLiteral("z-prostředí"));
    Keychain::remove(QStringLiteral("anthropic-api-key"));
    EXPECT_EQ(Keychain::read(QStringLiteral("anthropic-api-key")), QStringLiteral("z-prostředí"));
    EXPECT_TRUE(keychain.store->items.isEmpty());
    EXPECT_EQ(keychain.store->reads, 0);
    EXPECT_EQ(keychain.store->writes, 1);

    // Another account is not overridden.
    EXPECT_EQ(Keychain::read(QStringLiteral("publish-1")), std::nullopt);
}

TEST(Keychain, SecretsFromTheEnvironmentDoNotReachChildProcesses)
{
    MemoryKeychain keychain;
    qputenv("VELLORA_CLAUDE_KEY", "sk-ant-tajne");
    qputenv("VELLORA_TEST_SECRET_publish-1", "heslo");
    qputenv("VELLORA_CLAUDE_ENDPOINT_UNRELATED", "zůstane");
    KeychainEnvironment::capture();

    EXPECT_FALSE(qEnvironmentVariableIsSet("VELLORA_CLAUDE_KEY"));
    QProcess child;
    child.start(QStringLiteral("/usr/bin/env"), {});
    ASSERT_TRUE(child.waitForFinished(10000));
    const QByteArray environment = child.readAllStandardOutput();
    EXPECT_FALSE(environment.contains("sk-ant-tajne"));
    EXPECT_FALSE(environment.contains("VELLORA_TEST_SECRET_"));
    EXPECT_TRUE(environment.contains("VELLORA_CLAUDE_ENDPOINT_UNRELATED=zůstane"));
    qunsetenv("VELLORA_CLAUDE_ENDPOINT_UNRELATED");

    EXPECT_EQ(KeychainEnvironment::value(QStringLiteral("VELLORA_CLAUDE_KEY")),
              QStringLiteral("sk-ant-tajne"));
    EXPECT_EQ(Keychain::read(QStringLiteral("publish-1")), QStringLiteral("heslo"));
}
