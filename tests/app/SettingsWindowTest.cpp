/*
 * Exercises the settings window and its sections against a temporary library, from judging a
 * chosen folder to moving the library, editor sliders, interface language and collaboration
 * options. Tests act on real widgets or call a section directly, then check what reached the
 * Settings singleton, the library and the disk. Since that singleton is shared by the whole
 * process, the fixture clears the window's keys around each test. Questions and restarts are
 * answered by injected callbacks, which have to be in place before the action that needs them.
 */
#include "shell/ShellFixture.h"
#include "support/SmallDisk.h"

#include "app/EditorSettingTexts.h"
#include "app/LanguageChoice.h"
#include "app/widgets/CollaborationSettings.h"
#include "app/widgets/LanguageSection.h"
#include "app/widgets/LibraryFolderSection.h"
#include "app/widgets/SettingsWindow.h"
#include "library/LibraryLock.h"
#include "library/SaveCycle.h"
#include "shell/LibrarySwitch.h"
#include "workspace/EditorSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// Adds to the shell fixture a clean set of window settings, a second temporary folder and helpers
// for files and widgets. The tests compare Czech labels literally, so they depend on the Czech
// interface and number format.
class SettingsWindowTest : public ShellFixture {
protected:
    // The base fixture is set up first, then the keys are removed, so a window built in the test
    // body starts from the registered defaults.
    void SetUp() override
    {
        ShellFixture::SetUp();
        clearWindowSettings();
    }
    // Runs in the reverse order of SetUp: what these tests changed is undone before the base
    // fixture is taken down.
    void TearDown() override
    {
        clearWindowSettings();
        // The language test installs hooks that capture its local variables by reference. Those
        // are gone once the test body returns, so the hooks must not outlive it.
        LanguageChoice::setRelaunchHooks(nullptr, nullptr);
        ShellFixture::TearDown();
    }
    // Removes the stored values, so reads fall back to defaults. A test that writes a key not
    // listed here has to remove it itself, as the language test does with interfaceLanguages, or
    // the value leaks into the next test.
    static void clearWindowSettings()
    {
        for (const char* key : {"settingsTab", "velloraLanguageSet", "lineSpacing", "fontSize", "lineWidth",
                                "sharedLibrary", "commentAuthor", "signComments", "bookLayout"})
            Settings::instance().remove(QString::fromLatin1(key));
    }

    // Writes a file below the library folder, creating missing parent folders and replacing old
    // content. A failed open is a fatal failure that returns only from this helper; the calling
    // test goes on. The file is closed on return, so the library can read it straight away.
    void write(const QString& relPath, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(relPath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Returns the first descendant of the given type whose text matches exactly, or nullptr. The
    // text is compared as shown at that moment, so a label whose value has changed is no longer
    // found under its old text.
    template <typename T> static T* find(QWidget* window, const QString& text)
    {
        for (T* widget : window->findChildren<T*>()) {
            if (widget->text() == text)
                return widget;
        }
        return nullptr;
    }

    // Lies outside the library folder, because a target inside the library is refused before any
    // question is asked. The folder is deleted with the fixture object, after TearDown.
    QTemporaryDir elsewhere{QDir::tempPath() + QStringLiteral("/vellora-elsewhere-XXXXXX")};
};

// Each case pairs a target with its verdict. A link to the root counts as the root, and a folder
// inside counts as inside even when it doesn't exist yet ("/Nová"). The root's path plus " kopie"
// begins with the same characters but is a sibling, so comparing bare string prefixes would
// misjudge it. The parent folder is also a case for asking.
TEST_F(SettingsWindowTest, TheChosenFolderIsJudgedWithLinksResolved)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Román/Díl 1")));
    const QString link = elsewhere.filePath(QStringLiteral("odkaz"));
    ASSERT_TRUE(QFile::link(dir.path(), link));
    const QString root = dir.path();
    const struct {
        QString target;
        LibrarySwitch::Verdict verdict;
    } cases[] = {
        {root, LibrarySwitch::Verdict::Same},
        {link, LibrarySwitch::Verdict::Same},
        {root + QStringLiteral("/Román/Díl 1"), LibrarySwitch::Verdict::Inside},
        {link + QStringLiteral("/Román"), LibrarySwitch::Verdict::Inside},
        {root + QStringLiteral("/Nová"), LibrarySwitch::Verdict::Inside},
        {root + QStringLiteral(" kopie"), LibrarySwitch::Verdict::Ask},
        {QFileInfo(root).path(), LibrarySwitch::Verdict::Ask},
        {elsewhere.filePath(QStringLiteral("Knihovna")), LibrarySwitch::Verdict::Ask},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibrarySwitch::judge(root, c.target), c.verdict) << c.target.toStdString();
}

TEST_F(SettingsWindowTest, SwitchingTheLibraryMovesOrOnlySwitchesAndShowsAllSheets)
{
    write(QStringLiteral("Román/Kapitola.md"), "# Kapitola\n");
    library().start();
    LibraryFolderSection section(*state);
    int asked = 0;
    // The asker captures this variable by reference, so assigning to it later changes the reply to
    // the next question.
    LibraryFolderSection::Answer answer = LibraryFolderSection::Answer::Cancel;
    section.setAsker([&](const QString&) {
        ++asked;
        return answer;
    });

    // A target inside the library is turned down with a message, and the asker isn't called at
    // all.
    section.switchLibrary(dir.filePath(QStringLiteral("Román")));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(library().errorMessage(),
              QStringLiteral("Knihovnu nelze přesunout do její vlastní podsložky."));

    const QString moved = elsewhere.filePath(QStringLiteral("Přesunutá"));
    section.switchLibrary(moved);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(library().root(), dir.path()) << "cancelled";

    answer = LibraryFolderSection::Answer::Move;
    // Clears the sidebar selection first, so that finding "all sheets" selected afterwards proves
    // the switch set it.
    state->setSidebar(std::nullopt);
    section.switchLibrary(moved);
    EXPECT_EQ(library().root(), moved);
    EXPECT_TRUE(QFile::exists(moved + QStringLiteral("/Román/Kapitola.md")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Román/Kapitola.md"))));
    EXPECT_EQ(state->sidebar(), SidebarItem::all());
    ASSERT_EQ(library().sheets().size(), 1);
    EXPECT_TRUE(section.pathLabel()->toolTip().endsWith(QStringLiteral("Přesunutá")));

    // The earlier move emptied the original folder. Switching back without moving therefore opens
    // a library with no sheets, while the chapter stays in the folder just left.
    answer = LibraryFolderSection::Answer::SwitchOnly;
    section.switchLibrary(dir.path());
    EXPECT_EQ(library().root(), dir.path());
    EXPECT_TRUE(QFile::exists(moved + QStringLiteral("/Román/Kapitola.md")))
        << "the old folder keeps its files";
    EXPECT_TRUE(library().sheets().isEmpty());
}

// Moving a library with a locked sheet into a library with a password of its own would leave
// the sheet sealed under a key neither password opens: the window's "Přesunout" is refused
// with the reason, and both folders stay as they were.
TEST_F(SettingsWindowTest, MovingALockedLibraryIntoOneWithItsOwnPasswordIsRefused)
{
    const QString target = elsewhere.filePath(QStringLiteral("Knihovna B"));
    {
        // This store lives only in the inner block, so it is gone before the window is asked to
        // move anything into its folder. Its writes are waited for and its metadata flushed while
        // it still exists.
        LibraryStore other(target);
        other.start();
        ASSERT_TRUE(other.libraryLock().setupLock(QStringLiteral("heslo B"), {}, false));
        other.newSheet(QStringLiteral("Doručené"), QStringLiteral("# Dopis\n"));
        other.saveCycle().waitForWrites();
        other.flushMeta();
    }
    write(QStringLiteral("Román/Kapitola.md"), "# Kapitola\n\nTajemství.\n");
    library().start();
    ASSERT_TRUE(library().libraryLock().setupLock(QStringLiteral("heslo A"), {}, false));
    library().libraryLock().lock(library().sheets().constFirst());
    // The bytes read below are the reference for the final comparison, so the locked sheet has to
    // be on disk before they are read.
    library().saveCycle().waitForWrites();
    library().flushMeta();
    QFile sealed(dir.filePath(QStringLiteral("Román/Kapitola.md")));
    ASSERT_TRUE(sealed.open(QIODevice::ReadOnly));
    const QByteArray sealedBytes = sealed.readAll();
    // The same QFile is opened again after the refused move, and opening a QFile that is still
    // open fails.
    sealed.close();

    auto* window = new SettingsWindow(*state, appServices);
    auto* section = window->findChild<LibraryFolderSection*>();
    ASSERT_TRUE(section);
    section->setAsker([](const QString&) { return LibraryFolderSection::Answer::Move; });
    section->switchLibrary(target);

    ASSERT_TRUE(library().errorMessage().has_value());
    EXPECT_TRUE(library().errorMessage()->startsWith(QStringLiteral("Knihovnu nelze přesunout do „")))
        << library().errorMessage()->toStdString();
    EXPECT_TRUE(library().errorMessage()->contains(QStringLiteral("vlastní heslo zámku")));
    EXPECT_EQ(library().root(), dir.path());
    ASSERT_TRUE(sealed.open(QIODevice::ReadOnly));
    EXPECT_EQ(sealed.readAll(), sealedBytes);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral(".vellora/knihovna.json"))));
    // Neither the group's folder nor the metadata file may appear in the target: a refusal must
    // not leave a partial copy behind.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/Román")));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/.vellora/zamery.json")));
    delete window;
}

// "Přesunout" onto a disk too small for the library: the window's switch is refused with the
// reason, the old library stays open and whole, and the chosen folder is as it was.
TEST_F(SettingsWindowTest, MovingTheLibraryOntoAFullDiskIsRefusedAndSaysWhy)
{
    const QString disk = elsewhere.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    SmallDisk small;
    // A non-empty result is the reason the small disk could not be mounted. The test is then
    // skipped, since without the size limit it would prove nothing.
    if (const std::string refused = small.mount(disk, "128k"); !refused.empty())
        GTEST_SKIP() << refused;
    // Each chapter is 12 + 102400 + 1 = 102413 bytes. One is smaller than the disk's 128 KiB
    // (131072 bytes), but two need 204826, so the library as a whole cannot fit although a single
    // chapter might.
    const QByteArray chapter = "# Kapitola\n\n" + QByteArray(100 * 1024, 'a') + "\n";
    write(QStringLiteral("Román/Kapitola 1.md"), chapter);
    write(QStringLiteral("Román/Kapitola 2.md"), chapter);
    library().start();
    auto* window = new SettingsWindow(*state, appServices);
    auto* section = window->findChild<LibraryFolderSection*>();
    ASSERT_TRUE(section);
    section->setAsker([](const QString&) { return LibraryFolderSection::Answer::Move; });

    section->switchLibrary(disk);

    ASSERT_TRUE(library().errorMessage().has_value());
    EXPECT_TRUE(
        library().errorMessage()->contains(QStringLiteral(": na disku není místo. Nic se nepřesunulo")))
        << library().errorMessage()->toStdString();
    EXPECT_EQ(library().root(), dir.path());
    EXPECT_EQ(library().sheets().size(), 2);
    for (const char* name : {"Román/Kapitola 1.md", "Román/Kapitola 2.md"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), chapter);
    }
    // Hidden entries are included because a leftover folder whose name starts with a dot, such as
    // the library's .vellora, would otherwise go unnoticed.
    EXPECT_TRUE(QDir(disk).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    delete window;
}

TEST_F(SettingsWindowTest, AFreshWindowShowsTheDefaultsAndRemembersItsTab)
{
    auto* window = new SettingsWindow(*state, appServices);
    QStringList labels;
    for (int i = 0; i < window->tabs()->count(); ++i)
        labels << window->tabs()->tabText(i);
    EXPECT_EQ(labels.first(), QStringLiteral("Obecné"));
    // The position matters further down, where the Editor tab is selected by index 1.
    EXPECT_EQ(labels.indexOf(QStringLiteral("Editor")), 1);
    EXPECT_EQ(window->currentTab(), QStringLiteral("obecne"));
    EXPECT_EQ(window->findChild<LanguageSection*>()->picker()->currentText(),
              QStringLiteral("Podle systému"));
    EXPECT_NE(find<QLabel>(window, QStringLiteral("17 pt")), nullptr);
    EXPECT_NE(find<QLabel>(window, QStringLiteral("38")), nullptr);
    EXPECT_NE(find<QLabel>(window, QStringLiteral("1,32")), nullptr);
    EXPECT_TRUE(find<QCheckBox>(window, QStringLiteral("Zarovnat do bloku"))->isEnabled());
    EXPECT_FALSE(find<QCheckBox>(window, QStringLiteral("Zarovnat do bloku"))->isChecked());
    EXPECT_FALSE(find<QCheckBox>(window, QStringLiteral("Knihovnu sdílím s redaktorem nebo spoluautorem"))
                     ->isChecked());
    EXPECT_TRUE(find<QCheckBox>(window, QStringLiteral("Podepisovat komentáře (Jana: …)"))->isChecked());
    EXPECT_TRUE(window->findChild<CollaborationSettings*>()->nameField()->text().isEmpty());
    // The language registers its own defaults: an English interface proofs no Czech.
    Settings::instance().registerLanguageDefaults(QStringLiteral("en"));
    auto* english = new SettingsWindow(*state, appServices);
    EXPECT_FALSE(find<QCheckBox>(
                     english, QStringLiteral(
                                  "Korektor češtiny – čárky, shoda, mě/mně, bychom (podtrhává plnou čarou)"))
                     ->isChecked());
    // Registered defaults stay in the shared singleton, so the Czech ones are put back before the
    // rest of the test goes on.
    Settings::instance().registerLanguageDefaults(QStringLiteral("cs"));
    delete english;

    // The tab is stored as soon as it changes, not when the window closes: the value is checked
    // while the window is still open.
    window->tabs()->setCurrentIndex(1);
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("settingsTab")), QStringLiteral("editor"));
    delete window;
    SettingsWindow reopened(*state, appServices);
    EXPECT_EQ(reopened.currentTab(), QStringLiteral("editor"));
}

TEST_F(SettingsWindowTest, EditorSlidersStepAndWriteTheirValues)
{
    // The decimal sign follows the given locale and two decimals are kept, so 2.0 becomes "2,00".
    // Font size is cut to whole points, not rounded: 17.9 gives "17 pt".
    EXPECT_EQ(EditorSettingTexts::lineSpacing(1.35, QLocale(QLocale::Czech)), QStringLiteral("1,35"));
    EXPECT_EQ(EditorSettingTexts::lineSpacing(1.35, QLocale(QLocale::English)), QStringLiteral("1.35"));
    EXPECT_EQ(EditorSettingTexts::lineSpacing(2.0, QLocale(QLocale::Slovak)), QStringLiteral("2,00"));
    EXPECT_EQ(EditorSettingTexts::fontSize(17.9), QStringLiteral("17 pt"));
    EXPECT_EQ(EditorSettingTexts::lineWidth(38.0), QStringLiteral("38"));

    SettingsWindow window(*state, appServices);
    QLabel* spacingText = find<QLabel>(&window, QStringLiteral("1,32"));
    ASSERT_NE(spacingText, nullptr);
    // The slider is reached through the parent it shares with its value label, so each label and
    // slider pair needs a parent widget of its own.
    auto* spacing = spacingText->parentWidget()->findChild<QSlider*>();
    ASSERT_NE(spacing, nullptr);
    // Slider positions are whole steps from the lower bound: (2.0 - 1.1) / 0.05 = 18. The other
    // two sliders use steps of one, giving 28 - 13 = 15 and 60 - 24 = 36.
    EXPECT_EQ(spacing->maximum(), 18) << "1.1 to 2.0 in steps of 0.05";
    auto* size = find<QLabel>(&window, QStringLiteral("17 pt"))->parentWidget()->findChild<QSlider*>();
    EXPECT_EQ(size->maximum(), 15) << "13 to 28 points";
    auto* width = find<QLabel>(&window, QStringLiteral("38"))->parentWidget()->findChild<QSlider*>();
    EXPECT_EQ(width->maximum(), 36) << "24 to 60 font widths";

    EditorSettings editor;
    // The spy has to be connected before the slider moves. One move must cause exactly one style
    // change.
    QSignalSpy restyled(&editor, &EditorSettings::styleChanged);
    // Step 5 means 1.1 + 5 × 0.05 = 1.35. The default 1.32 falls between steps 4 (1.30) and 5, yet
    // its label shows the stored value unrounded.
    spacing->setValue(5);
    EXPECT_DOUBLE_EQ(Settings::instance().doubleValue(QStringLiteral("lineSpacing")), 1.35);
    EXPECT_EQ(spacingText->text(), QStringLiteral("1,35"));
    EXPECT_EQ(restyled.count(), 1);
    EXPECT_DOUBLE_EQ(editor.style().lineSpacing, 1.35);

    // A change made elsewhere shows in the open window.
    Settings::instance().setValue(QStringLiteral("fontSize"), 21.0);
    // 21 points is 21 - 13 = 8 steps above the lower bound.
    EXPECT_EQ(size->value(), 8);
    EXPECT_NE(find<QLabel>(&window, QStringLiteral("21 pt")), nullptr);
}

TEST_F(SettingsWindowTest, TheLanguageChoiceIsStoredAndOffersARestart)
{
    Settings& settings = Settings::instance();
    const QString list = QStringLiteral("interfaceLanguages");
    // Each case combines a stored language list with the flag saying whether the program set it.
    // With the flag, "en-GB" followed by "cs" is shown as "en"; the unflagged "de" is shown as
    // "system".
    const struct {
        QStringList stored;
        bool setByUs;
        const char* shown;
    } cases[] = {
        {{}, false, "system"},
        {{QStringLiteral("en-GB"), QStringLiteral("cs")}, true, "en"},
        {{QStringLiteral("de")}, false, "system"},
        {{QStringLiteral("sk")}, true, "sk"},
    };
    for (const auto& c : cases) {
        if (c.stored.isEmpty())
            settings.remove(list);
        else
            settings.setValue(list, c.stored);
        settings.setValue(QStringLiteral("velloraLanguageSet"), c.setByUs);
        EXPECT_EQ(LanguageChoice::current(), QString::fromLatin1(c.shown)) << c.shown;
    }
    // The section built next must start from "system", so the last case's values are removed
    // first.
    settings.remove(list);
    settings.remove(QStringLiteral("velloraLanguageSet"));

    LanguageSection section;
    // The section is never shown, so isVisible() would be false whatever the row's state.
    // isVisibleTo() tells whether the row would appear if the section did.
    EXPECT_FALSE(section.restartRow()->isVisibleTo(&section));
    section.picker()->setCurrentIndex(section.picker()->findData(QStringLiteral("system")));
    // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so the
    // test emits it by hand.
    emit section.picker()->activated(section.picker()->currentIndex());
    EXPECT_FALSE(section.restartRow()->isVisibleTo(&section)) << "the entry already chosen changes nothing";

    const int slovak = section.picker()->findData(QStringLiteral("sk"));
    section.picker()->setCurrentIndex(slovak);
    emit section.picker()->activated(slovak);
    EXPECT_EQ(settings.stringListValue(list), QStringList{QStringLiteral("sk")});
    EXPECT_TRUE(settings.boolValue(QStringLiteral("velloraLanguageSet")));
    EXPECT_TRUE(section.restartRow()->isVisibleTo(&section));

    const int system = section.picker()->findData(QStringLiteral("system"));
    section.picker()->setCurrentIndex(system);
    emit section.picker()->activated(system);
    // Going back to the system language removes the list altogether instead of storing an empty
    // one.
    EXPECT_FALSE(settings.isStored(list));
    EXPECT_FALSE(settings.boolValue(QStringLiteral("velloraLanguageSet")));

    QString program;
    QStringList arguments;
    int quits = 0;
    // The first hook records the command and returns false to play a failed start; the second
    // counts quits, so the test process keeps running.
    LanguageChoice::setRelaunchHooks(
        [&](const QString& p, const QStringList& a) {
            program = p;
            arguments = a;
            return false;
        },
        [&] { ++quits; });
    section.restartButton()->click();
    EXPECT_EQ(program, QStringLiteral("/bin/sh"));
    // Stops the test here if the list is too short, because at() needs a valid index for the two
    // reads below.
    ASSERT_GE(arguments.size(), 4);
    EXPECT_EQ(arguments.at(2), QString::number(QCoreApplication::applicationPid()))
        << "waits for this process";
    EXPECT_EQ(arguments.at(3), QCoreApplication::applicationFilePath());
    EXPECT_EQ(quits, 1) << "this process ends even when the new one did not start";
}

TEST_F(SettingsWindowTest, CollaborationSettingsStoreAtOnce)
{
    CollaborationSettings section(state->library());
    section.nameField()->setText(QStringLiteral("Jana Nováková"));
    // setText does not emit textEdited, which QLineEdit reserves for typing, so the signal is sent
    // by hand.
    emit section.nameField()->textEdited(section.nameField()->text());
    EXPECT_EQ(Settings::instance().stringValue(QStringLiteral("commentAuthor")),
              QStringLiteral("Jana Nováková"));
    // The box starts unchecked because SetUp removed sharedLibrary, so a single click stores true.
    find<QCheckBox>(&section, QStringLiteral("Knihovnu sdílím s redaktorem nebo spoluautorem"))->click();
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("sharedLibrary")));
}

} // namespace
