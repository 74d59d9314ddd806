#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/CurrentInstance.h"
#include "Engine/Core/Event.h"
#include "Engine/Localization/Locale.h"
#include "Engine/Localization/StringTable.h"

namespace rollover::engine {

// The game's texts: string tables by table name and key, in the selected locale, with the
// default locale as the fallback. A text missing in both shows its key, so that a missing
// translation is visible on screen instead of blank.
//
// It lives for the whole run, across scene loads, like the other platform services, and the
// front end advances it: Tick() once per frame. Initialisation completes on the first Tick, so
// whoever waits for it gets the callback on a later frame than the one that asked, and never
// inside the call that asked. The tables are small local files; they are read on the first
// Tick, or earlier if a text is asked for before then, so that early lookups already see them.
class LocalizationService {
public:
    static constexpr std::string_view kDefaultLocaleCode = "en";

    // No tables: every lookup shows its key, and the default locale is the only one.
    LocalizationService();
    // Every *.csv file in the folder is a table named after the file ("Cubes.csv" is "Cubes").
    // A file that does not read as a table is logged with its problems and left out.
    explicit LocalizationService(std::filesystem::path tablesFolder,
                                 std::string defaultLocaleCode = std::string(kDefaultLocaleCode));
    // Tables made in memory, for tests and tools.
    explicit LocalizationService(std::vector<StringTable> tables,
                                 std::string defaultLocaleCode = std::string(kDefaultLocaleCode));
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;

    // The service the game talks to now; a table-less one unless a front end or a test
    // installed another with ScopedLocalizationService.
    static LocalizationService& Current();

    // Advances initialisation; called once per frame by the front end that owns the service.
    void Tick();

    bool IsInitialized() const { return initialized_; }
    // Runs `callback` once initialisation has completed: at once if it has, otherwise on the
    // frame it completes, in the order of these calls. Each callback runs inside its own
    // exception boundary there. The key cancels a callback that has not run yet.
    HandlerKey WhenInitialized(Handler<> callback);
    void CancelWhenInitialized(const HandlerKey& key);

    // In the order of first appearance among the tables (sorted by name); the default locale is
    // always one of them.
    const std::vector<Locale>& AvailableLocales();
    const Locale& DefaultLocale() const { return defaultLocale_; }
    // The default locale until another is selected.
    const Locale& SelectedLocale() const { return selectedLocale_; }
    // Switches every text to the locale and raises OnSelectedLocaleChanged if it differs from
    // the selected one. Throws std::invalid_argument for a locale that is not available.
    void SetSelectedLocale(const Locale& locale);

    Event<const Locale&> OnSelectedLocaleChanged;

    // The text in the selected locale, else in the default locale, else the key itself.
    std::string GetLocalizedString(std::string_view table, std::string_view key);
    std::string GetLocalizedString(std::string_view table, std::string_view key,
                                   const Locale& locale);

    // nullptr when no table has that name.
    const StringTable* FindTable(std::string_view name);

private:
    void EnsureLoaded();
    void ReadTablesFolder();
    void CollectLocales();

    std::optional<std::filesystem::path> tablesFolder_;
    std::vector<StringTable> tables_;
    std::vector<Locale> locales_;
    Locale defaultLocale_;
    Locale selectedLocale_;
    std::vector<Handler<>> pendingCallbacks_;
    bool loaded_ = false;
    bool initialized_ = false;
};

// Makes a service current for as long as it lives, then puts the previous one back. The
// service must outlive the scope.
using ScopedLocalizationService = ScopedCurrent<LocalizationService>;

}  // namespace rollover::engine
