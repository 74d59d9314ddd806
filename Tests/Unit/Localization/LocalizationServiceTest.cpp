/*
 * Checks LocalizationService from three sides: looking up texts with fallbacks, selecting a
 * locale, and the delayed start that Tick completes. Most tests build the service from tables
 * parsed in memory, while two give it a folder, where a broken or absent source has to end in one
 * logged error instead of an exception. Callbacks wait until the first Tick, but lookups work
 * before it. The last test covers the process-wide current service and the scope object that
 * replaces it.
 */
#include "Engine/Localization/LocalizationService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::LogCapture;
using testing::TemporaryDirectory;
using testing::WriteFile;

std::vector<std::string> Codes(const std::vector<Locale>& locales) {
    std::vector<std::string> codes;
    for (const Locale& locale : locales) {
        codes.push_back(locale.code);
    }
    return codes;
}

// The gaps matter to the tests: "1-1" has no German text, "german-only" has no English one, and
// French is a column of Dialogues alone. The order matters too, because the list of locales
// follows it.
std::vector<StringTable> SampleTables() {
    return {StringTable::Parse("Cubes",
                               "keys,en,de\n"
                               "cube,Cube,W\xC3\xBCrfel\n"
                               "1-1,First Step,\n"
                               "german-only,,Nur Deutsch\n",
                               "Cubes.csv"),
            StringTable::Parse("Dialogues", "keys,en,fr\ncontinue,Continue,Continuer\n",
                               "Dialogues.csv")};
}

TEST(LocalizationServiceTest, SelectedLocaleFallsBackToEnglishThenToTheKey) {
    LocalizationService service(SampleTables());
    service.SetSelectedLocale(Locale{"de"});

    EXPECT_EQ(service.GetLocalizedString("Cubes", "cube"), "W\xC3\xBCrfel");
    // Untranslated (empty cell): the default locale's text.
    EXPECT_EQ(service.GetLocalizedString("Cubes", "1-1"), "First Step");
    // German has no column in this table at all.
    service.SetSelectedLocale(Locale{"fr"});
    // French can be selected because Dialogues has it. Cubes has only en and de columns, so the
    // lookup falls through to English.
    EXPECT_EQ(service.GetLocalizedString("Cubes", "cube"), "Cube");
    EXPECT_EQ(service.GetLocalizedString("Dialogues", "continue"), "Continuer");
    // Missing in every locale, in the selected one only, or in an unknown table: the key.
    EXPECT_EQ(service.GetLocalizedString("Cubes", "9-9"), "9-9");
    // The selected locale is still fr. The table has no French column and the English cell is
    // empty, so both steps of the fallback fail even though a German text exists.
    EXPECT_EQ(service.GetLocalizedString("Cubes", "german-only"), "german-only");
    EXPECT_EQ(service.GetLocalizedString("Nowhere", "cube"), "cube");
    // A locale passed as the third argument takes the place of the selected one in the lookup.
    EXPECT_EQ(service.GetLocalizedString("Cubes", "german-only", Locale{"de"}), "Nur Deutsch");
}

TEST(LocalizationServiceTest, LocalesComeFromTheTablesInOrderWithTheDefaultAlwaysThere) {
    LocalizationService service(SampleTables());
    // Both tables have an en column, yet it is listed once. Then come de from the first table and
    // fr from the second.
    EXPECT_THAT(Codes(service.AvailableLocales()), ElementsAre("en", "de", "fr"));
    EXPECT_EQ(service.SelectedLocale().code, "en");

    LocalizationService empty;
    EXPECT_THAT(Codes(empty.AvailableLocales()), ElementsAre("en"));
    EXPECT_EQ(empty.GetLocalizedString("Cubes", "cube"), "cube");

    LocalizationService germanFirst({StringTable::Parse("T", "keys,de\nk,v\n", "T.csv")});
    // The default locale is listed first even though no table has a column for it.
    EXPECT_THAT(Codes(germanFirst.AvailableLocales()), ElementsAre("en", "de"));
}

TEST(LocalizationServiceTest, SelectingRaisesTheChangeOnlyForANewAvailableLocale) {
    LocalizationService service(SampleTables());
    std::vector<std::string> changes;
    service.OnSelectedLocaleChanged.Subscribe([&](const Locale& locale) {
        // Texts have switched by the time listeners hear of it.
        changes.push_back(locale.code + ":" + service.GetLocalizedString("Cubes", "cube"));
    });

    service.SetSelectedLocale(Locale{"de"});
    // Selecting the locale that is already selected raises nothing, which is why "de" appears once
    // in the changes.
    service.SetSelectedLocale(Locale{"de"});
    // Codes compare with their case, so "DE" is not an available locale. The refused call leaves
    // the selection as it was and raises no change.
    EXPECT_THROW(service.SetSelectedLocale(Locale{"DE"}), std::invalid_argument);
    EXPECT_EQ(service.SelectedLocale().code, "de");
    service.SetSelectedLocale(Locale{"en"});

    EXPECT_THAT(changes, ElementsAre("de:W\xC3\xBCrfel", "en:Cube"));
}

TEST(LocalizationServiceTest, InitialisationCompletesOnTheFirstFrameAndNeverInsideTheAsk) {
    LocalizationService service(SampleTables());
    std::vector<std::string> calls;
    service.WhenInitialized([&] { calls.push_back("first"); });
    const HandlerKey cancelled = service.WhenInitialized([&] { calls.push_back("cancelled"); });
    // The nested callback runs inside this one, right after "second" is recorded. It is neither
    // held back for another Tick nor lost by being added while the waiting callbacks are being
    // run.
    service.WhenInitialized([&] {
        calls.push_back("second");
        // Asked while completing: initialisation is over, so it runs at once.
        service.WhenInitialized([&] { calls.push_back("nested"); });
    });
    // Must come before the first Tick, which runs whatever is still waiting. The key returned by
    // WhenInitialized picks out the one callback to drop.
    service.CancelWhenInitialized(cancelled);

    EXPECT_FALSE(service.IsInitialized());
    EXPECT_TRUE(calls.empty());

    service.Tick();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_THAT(calls, ElementsAre("first", "second", "nested"));

    // A further Tick must not run the earlier callbacks again. "late" is then recorded without any
    // Tick after it, since initialisation is already over.
    service.Tick();
    service.WhenInitialized([&] { calls.push_back("late"); });
    EXPECT_THAT(calls, ElementsAre("first", "second", "nested", "late"));
}

TEST(LocalizationServiceTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    LocalizationService service;
    LogCapture log;
    bool laterRan = false;
    // Registered first on purpose: if its exception escaped from Tick, the second callback would
    // not run and laterRan would stay false.
    service.WhenInitialized([] { throw std::runtime_error("Invalid locale name: xx"); });
    service.WhenInitialized([&] { laterRan = true; });

    service.Tick();

    EXPECT_TRUE(laterRan);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("Invalid locale name: xx"));
}

TEST(LocalizationServiceTest, ReadsEveryCsvOfTheFolderAndLeavesOutABrokenOneWithALog) {
    TemporaryDirectory folder;
    WriteFile(folder.Path() / "Dialogues.csv", "keys,en,de\r\ncontinue,Continue,Weiter\r\n");
    WriteFile(folder.Path() / "Cubes.csv", "keys,en,it\ncube,Cube,Cubo\n");
    WriteFile(folder.Path() / "Broken.csv", "keys,en\nk,\"unclosed\n");
    // Its header names a locale xx, which would show up in the list of locales if files other than
    // .csv were read.
    WriteFile(folder.Path() / "notes.txt", "keys,xx\n");
    LogCapture log;

    LocalizationService service(folder.Path());
    // Asked before the first frame: the tables are read now, initialisation still waits.
    EXPECT_EQ(service.GetLocalizedString("Cubes", "cube"), "Cube");
    EXPECT_FALSE(service.IsInitialized());

    service.Tick();
    EXPECT_TRUE(service.IsInitialized());
    // Cubes.csv was written after Dialogues.csv but its "it" comes before "de", so the locales
    // follow the order of the file names and not the order of writing.
    EXPECT_THAT(Codes(service.AvailableLocales()), ElementsAre("en", "it", "de"));
    service.SetSelectedLocale(Locale{"de"});
    EXPECT_EQ(service.GetLocalizedString("Dialogues", "continue"), "Weiter");
    EXPECT_EQ(service.FindTable("Broken"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("Broken.csv:2:3: expected a closing quote"));
}

TEST(LocalizationServiceTest, AMissingFolderIsLoggedAndLeavesOnlyKeys) {
    TemporaryDirectory folder;
    LogCapture log;
    LocalizationService service(folder.Path() / "absent");
    service.Tick();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.GetLocalizedString("Cubes", "cube"), "cube");
    // Both Tick and the lookup have run by now, and still there is a single error: the failure is
    // not logged again with each use.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("absent"));
}

TEST(LocalizationServiceTest, TheInstalledServiceIsCurrentWhileItsScopeLives) {
    LocalizationService& fallback = LocalizationService::Current();
    LocalizationService service(SampleTables());
    {
        // Needs a name, because an unnamed temporary would be destroyed at the end of this
        // statement and the service would no longer be installed on the next line.
        const ScopedLocalizationService installed(service);
        EXPECT_EQ(&LocalizationService::Current(), &service);
    }
    // The end of the scope brings back the very object that was current before, not just an equal
    // one.
    EXPECT_EQ(&LocalizationService::Current(), &fallback);
}

}  // namespace
}  // namespace rollover::engine
