#pragma once

#include "shell/DocumentActionsFixture.h"

#include "platform/InterfaceLanguage.h"

#include <QTranslator>

#include <memory>

// A test run in each interface language its parameter names ("cs", "sk", "en"), with the
// translation the program carries loaded as the program loads it. The source file that uses it
// gets VELLORA_QM_DIR from tests/CMakeLists.txt.
class InterfaceLanguageFixture : public DocumentActionsFixture,
                                 public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        Settings::instance().setValue(InterfaceLanguage::settingsKey(), QStringList{language()});
        if (language() != QLatin1String("cs")) {
            translator = std::make_unique<QTranslator>();
            ASSERT_TRUE(
                translator->load(QStringLiteral("vellora_") + language(), QStringLiteral(VELLORA_QM_DIR)));
            QCoreApplication::installTranslator(translator.get());
        }
    }
    void TearDown() override
    {
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
        Settings::instance().remove(InterfaceLanguage::settingsKey());
        DocumentActionsFixture::TearDown();
    }
    static QString language() { return QString::fromLatin1(GetParam()); }

    std::unique_ptr<QTranslator> translator;
};
