#include <gtest/gtest.h>

#include "assistant/ClaudeClient.h"
#include "assistant/ClaudeKey.h"
#include "platform/KeychainFixture.h"

TEST(ClaudeKey, TheKeychainIsAskedOnceAndItsAnswerRemembered)
{
    MemoryKeychain keychain;
    keychain.store->items.insert(ClaudeClient::keyAccount, "sk-ant-klicenka");
    ClaudeKey key;
    EXPECT_EQ(key.value(), QStringLiteral("sk-ant-klicenka"));
    keychain.store->items.clear();
    EXPECT_EQ(key.value(), QStringLiteral("sk-ant-klicenka"));
    EXPECT_EQ(keychain.store->reads, 1);

    ClaudeKey none;
    EXPECT_EQ(none.value(), std::nullopt);
    keychain.store->items.insert(ClaudeClient::keyAccount, "sk-ant-pozdeji");
    EXPECT_EQ(none.value(), std::nullopt) << "a key stored by someone else is seen by the next run";
    EXPECT_EQ(keychain.store->reads, 2);
}

TEST(ClaudeKey, TheEnvironmentKeyWinsOverTheKeychainAsItStands)
{
    MemoryKeychain keychain;
    keychain.store->items.insert(ClaudeClient::keyAccount, "sk-ant-klicenka");
    MemoryKeychain::startWith("VELLORA_CLAUDE_KEY", " sk-ant-prostredi ");
    ClaudeKey key;
    EXPECT_EQ(key.value(), QStringLiteral(" sk-ant-prostredi "));
    EXPECT_EQ(keychain.store->reads, 0);

    // Removing the key in the settings leaves the run without one, environment or not.
    key.remember(std::nullopt);
    EXPECT_EQ(key.value(), std::nullopt);
    key.remember(QStringLiteral("sk-ant-nove"));
    EXPECT_EQ(key.value(), QStringLiteral("sk-ant-nove"));
}

TEST(ClaudeKey, ALockedOrMissingStoreIsAskedAgainNotTakenForNoKey)
{
    MemoryKeychain keychain;
    keychain.store->items.insert(ClaudeClient::keyAccount, "sk-ant-klicenka");
    ClaudeKey key;
    for (KeychainStatus failure :
         {KeychainStatus::denied, KeychainStatus::unavailable, KeychainStatus::failed}) {
        keychain.store->failure = failure;
        EXPECT_EQ(key.value(), std::nullopt);
    }
    keychain.store->failure = KeychainStatus::ok;
    EXPECT_EQ(key.value(), QStringLiteral("sk-ant-klicenka"));
    EXPECT_EQ(keychain.store->reads, 4);
}

TEST(ClaudeKey, TheTestOverrideOfTheAccountCountsAsTheKeychainsAnswer)
{
    MemoryKeychain keychain;
    MemoryKeychain::startWith("VELLORA_TEST_SECRET_anthropic-api-key", "sk-ant-test");
    ClaudeKey key;
    EXPECT_EQ(key.value(), QStringLiteral("sk-ant-test"));
}
