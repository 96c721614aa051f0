#include "goals/GoalsFixture.h"

#include "app/widgets/SystemSounds.h"
#include "editor/widgets/VelloraTextView.h"
#include "export/BookPdf.h"
#include "export/PdfOracles.h"
#include "extras/ExtrasEntries.h"
#include "goals/widgets/StatsView.h"
#include "platform/Extras.h"
#include "platform/Keychain.h"
#include "platform/SoundEffect.h"
#include "research/PdfModel.h"
#include "research/TextPdf.h"
#include "research/widgets/PdfResearchView.h"
#include "system/ReadAloudEngine.h"
#include "system/widgets/ReadAloudSpeaker.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The program links none of Poppler, qpdf, espeak-ng, Qt Multimedia, Qt Charts and QtKeychain:
// each feature that needs one asks the extras module for it. The other tests carry the
// module's code; these load the module the program loads, or none.
namespace {

class ExtrasModuleTest : public GoalsFixture {
protected:
    void SetUp() override
    {
        GoalsFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("Studie.pdf"));
        writeTextPdf(pdf, {{QStringLiteral("Řádek ke zvýraznění")}});
        secretStore = Keychain::useStore(nullptr);
    }

    void TearDown() override
    {
        Keychain::useStore(std::move(secretStore));
        Extras::useLookup(&ExtrasEntries::find);
        GoalsFixture::TearDown();
    }

    static Exporter::BookSpec book()
    {
        Exporter::BookSpec spec;
        spec.title = QStringLiteral("Kniha");
        spec.chapters = {
            {QStringLiteral("Jedna"), QStringLiteral("# Jedna\n\nPrvní kapitola."), std::nullopt}};
        return spec;
    }

    QTemporaryDir dir;
    QString pdf;
    std::unique_ptr<KeychainStore> secretStore;
};

TEST_F(ExtrasModuleTest, TheProgramsExtrasModuleServesEveryFeatureThatNeedsIt)
{
    EXPECT_FALSE(Extras::useModule(QStringLiteral("/nonexistent/vellora-extras.so")).isEmpty());
    ASSERT_EQ(Extras::useModule(QStringLiteral(VELLORA_EXTRAS_MODULE_PATH)), QString());

    // A research PDF: its words, and a highlight written into the file.
    {
        PdfModel model(pdf);
        ASSERT_TRUE(model.isOpen());
        EXPECT_EQ(model.unavailableReason(), QString());
        ASSERT_FALSE(model.words(0).isEmpty());
        EXPECT_FALSE(model.render(0, 1).isNull());
        model.setSelection(PdfModel::Selection{{0, 0}, {0, int(model.words(0).size()) - 1}});
        model.highlight();
    }
    const PdfModel reopened(pdf);
    ASSERT_EQ(reopened.notes().size(), 1);
    EXPECT_EQ(reopened.notes().first().text, QStringLiteral("Řádek ke zvýraznění"));
    EXPECT_TRUE(reopened.notes().first().isHighlight);

    // The print-ready PDF gets its trim box.
    const QString printed = dir.filePath(QStringLiteral("tisk.pdf"));
    ASSERT_EQ(Exporter::printPDF(book(), PrintSpec(), printed), std::nullopt);
    if (PdfOracles::available())
        EXPECT_TRUE(PdfOracles::info(printed, {QStringLiteral("-box")}).contains(QStringLiteral("TrimBox")));

    // Reading aloud reports the spoken words.
    ReadAloudEngine engine(ReadAloudEngine::Output::memory);
    ASSERT_TRUE(engine.isAvailable());
    EXPECT_FALSE(engine.installedVoices().isEmpty());
    int words = 0;
    bool finished = false;
    QObject::connect(&engine, &ReadAloudEngine::wordStarted, [&] { ++words; });
    QObject::connect(&engine, &ReadAloudEngine::finished, [&] { finished = true; });
    ASSERT_TRUE(engine.speak(QStringLiteral("Byl pozdní večer."), std::nullopt, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 60000));
    EXPECT_EQ(words, 3);

    // A bundled sound can be made (whether it is heard depends on the machine).
    EXPECT_TRUE(SoundEffect::make(SystemSounds::source(QStringLiteral("Glass")), 0.5f));
    SoundEffect::hasAudioOutput();

    // The statistics draw their charts.
    StatsView stats(state->library());
    ASSERT_TRUE(stats.chart());
    EXPECT_TRUE(stats.chart()->inherits("QChartView"));

    // The secret store is the system's: without a session bus it is there but cannot answer.
    EXPECT_NE(Keychain::lookup(QStringLiteral("vellora-module-probe")).status, KeychainStatus::ok);
}

TEST_F(ExtrasModuleTest, WithoutTheModuleEachFeatureSaysWhyAndNothingBreaks)
{
    Extras::useLookup(nullptr);
    const QString missing = QStringLiteral("chybí modul vellora-extras.so");

    const PdfModel model(pdf);
    EXPECT_FALSE(model.isOpen());
    EXPECT_EQ(model.unavailableReason(), QStringLiteral("PDF nelze zobrazit: ") + missing + u'.');
    const PdfResearchView view(pdf);
    ASSERT_TRUE(view.problemLabel());
    EXPECT_EQ(view.problemLabel()->text(), model.unavailableReason());

    // Nothing is written that would not be print-ready.
    const QString printed = dir.filePath(QStringLiteral("tisk.pdf"));
    EXPECT_EQ(Exporter::printPDF(book(), PrintSpec(), printed),
              QStringLiteral("Tiskové PDF nelze vytvořit: ") + missing + u'.');
    EXPECT_FALSE(QFile::exists(printed));

    // The read-aloud command tells the user.
    ReadAloudEngine engine(ReadAloudEngine::Output::memory);
    EXPECT_FALSE(engine.isAvailable());
    EXPECT_EQ(engine.unavailableReason(),
              QStringLiteral("Předčítání se nepodařilo spustit: ") + missing + u'.');
    EXPECT_TRUE(engine.installedVoices().isEmpty());
    {
        ReadAloudSpeaker speaker(engine);
        QStringList notices;
        speaker.setNotice([&](const QString& message) { notices << message; });
        VelloraTextView editor;
        editor.setText(QStringLiteral("Byl pozdní večer."));
        editor.show();
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(&editor, &focus);
        speaker.start();
        EXPECT_EQ(notices, QStringList{engine.unavailableReason()});
        EXPECT_FALSE(speaker.isSpeaking());
    }

    // Sounds stay silent, as without an audio device.
    EXPECT_FALSE(SoundEffect::make(SystemSounds::source(QStringLiteral("Glass")), 0.5f));
    EXPECT_FALSE(SoundEffect::hasAudioOutput());
    EXPECT_TRUE(SystemSounds::instance().play(QStringLiteral("Glass")));

    // The statistics say why a chart is missing.
    StatsView stats(state->library());
    auto* chart = qobject_cast<QLabel*>(stats.chart());
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->text(), QStringLiteral("Graf nelze zobrazit: ") + missing + u'.');

    // A secret cannot be saved, and the user is told why.
    const KeychainStatus saved =
        Keychain::save(QStringLiteral("heslo"), QStringLiteral("vellora-module-probe"));
    EXPECT_EQ(saved, KeychainStatus::unavailable);
    EXPECT_EQ(Keychain::describe(saved), QStringLiteral("Úložiště hesel není dostupné: ") + missing +
                                             QStringLiteral("; údaj nebyl uložen."));
}

} // namespace
