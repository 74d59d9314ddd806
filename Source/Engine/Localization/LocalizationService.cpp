/*
 * Looks up texts by table and key, and loads the tables only when they are first needed. Lookups
 * and the locale list go through EnsureLoaded, which on its first run reads the folder if one was
 * given, sorts the tables by name and gathers the locale codes. Tick forces the same load, then
 * marks initialisation complete and runs the waiting callbacks. Loading and initialisation have
 * separate flags, so a lookup before the first Tick loads the tables without releasing the
 * callbacks.
 */
#include "Engine/Localization/LocalizationService.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "Engine/Core/CurrentInstance.h"
#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"

namespace rollover::engine {
namespace {}  // namespace

LocalizationService::LocalizationService() : LocalizationService(std::vector<StringTable>{}) {}

LocalizationService::LocalizationService(std::filesystem::path tablesFolder,
                                         std::string defaultLocaleCode)
    : tablesFolder_(std::move(tablesFolder)),
      defaultLocale_{std::move(defaultLocaleCode)},
      selectedLocale_(defaultLocale_) {}

LocalizationService::LocalizationService(std::vector<StringTable> tables,
                                         std::string defaultLocaleCode)
    : tables_(std::move(tables)),
      defaultLocale_{std::move(defaultLocaleCode)},
      selectedLocale_(defaultLocale_) {}

LocalizationService& LocalizationService::Current() {
    if (LocalizationService* installed = CurrentInstance<LocalizationService>::Get()) {
        return *installed;
    }
    static LocalizationService fallback;
    return fallback;
}

void LocalizationService::Tick() {
    if (initialized_) {
        return;
    }
    EnsureLoaded();
    // Set before the callbacks run: a callback registered by one of them would otherwise join a
    // list that no later Tick looks at.
    initialized_ = true;
    // Callbacks that a callback adds run at once (initialisation is over); ones it cancels
    // still run, as the list was when completion began.
    const std::vector<Handler<>> callbacks = std::move(pendingCallbacks_);
    pendingCallbacks_.clear();
    for (const Handler<>& callback : callbacks) {
        RunGuarded([&callback] { callback(); },
                   [] { return "Localization initialisation callback"; });
    }
}

HandlerKey LocalizationService::WhenInitialized(Handler<> callback) {
    const HandlerKey key = callback.Key();
    if (initialized_) {
        callback();
    } else {
        pendingCallbacks_.push_back(std::move(callback));
    }
    return key;
}

void LocalizationService::CancelWhenInitialized(const HandlerKey& key) {
    // Searches from the back, so of several callbacks with equal keys the one added last is
    // removed. The base() of a reverse iterator points one element past its own, hence the
    // std::next: with b matching in a, b, c, match.base() is c and std::next(match).base() is b.
    const auto match =
        std::find_if(pendingCallbacks_.rbegin(), pendingCallbacks_.rend(),
                     [&](const Handler<>& callback) { return callback.Key() == key; });
    if (match != pendingCallbacks_.rend()) {
        pendingCallbacks_.erase(std::next(match).base());
    }
}

const std::vector<Locale>& LocalizationService::AvailableLocales() {
    EnsureLoaded();
    return locales_;
}

void LocalizationService::SetSelectedLocale(const Locale& locale) {
    const std::vector<Locale>& available = AvailableLocales();
    if (std::find(available.begin(), available.end(), locale) == available.end()) {
        throw std::invalid_argument("no available locale \"" + locale.code + "\"");
    }
    if (locale == selectedLocale_) {
        return;
    }
    // Stored before the event is raised, so a handler that looks up a text already gets it in the
    // new locale.
    selectedLocale_ = locale;
    OnSelectedLocaleChanged.Raise(selectedLocale_);
}

std::string LocalizationService::GetLocalizedString(std::string_view table, std::string_view key) {
    return GetLocalizedString(table, key, selectedLocale_);
}

std::string LocalizationService::GetLocalizedString(std::string_view table, std::string_view key,
                                                    const Locale& locale) {
    // The fallback works per text, not per table: a key with an empty "de" cell shows its "en"
    // text while its neighbours stay German. The locale is not checked against the available ones,
    // so an unknown code also ends at the default.
    if (const StringTable* found = FindTable(table)) {
        if (const std::string* text = found->Find(key, locale.code)) {
            return *text;
        }
        if (const std::string* text = found->Find(key, defaultLocale_.code)) {
            return *text;
        }
    }
    return std::string(key);
}

const StringTable* LocalizationService::FindTable(std::string_view name) {
    EnsureLoaded();
    for (const StringTable& table : tables_) {
        if (table.name() == name) {
            return &table;
        }
    }
    return nullptr;
}

void LocalizationService::EnsureLoaded() {
    if (loaded_) {
        return;
    }
    // Set before the work, so loading is attempted once; a folder that could not be listed is not
    // tried again by later lookups.
    loaded_ = true;
    if (tablesFolder_ && !tablesFolder_->empty()) {
        ReadTablesFolder();
    }
    CollectLocales();
}

void LocalizationService::ReadTablesFolder() {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator entry(*tablesFolder_, error), end;
         !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == ".csv" && entry->is_regular_file(error)) {
            files.push_back(entry->path());
        }
    }
    // A listing that fails midway also drops the files already found, so tables are loaded only
    // from a complete list.
    if (error) {
        Log::Error("No string tables read from " + tablesFolder_->string() + ": " +
                   error.message());
        return;
    }
    // Directory order differs between file systems; the locales' order must not.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        try {
            tables_.push_back(StringTable::Load(file));
        } catch (const DataError& failure) {
            Log::Error(std::string("String table left out:\n") + failure.what());
        }
    }
}

void LocalizationService::CollectLocales() {
    // Must come before the locales are gathered, since their order follows the tables'. Being
    // stable, it keeps tables of the same name in loading order, and FindTable returns the first
    // of them.
    std::stable_sort(
        tables_.begin(), tables_.end(),
        [](const StringTable& a, const StringTable& b) { return a.name() < b.name(); });
    for (const StringTable& table : tables_) {
        for (const std::string& code : table.localeCodes()) {
            const Locale locale{code};
            if (std::find(locales_.begin(), locales_.end(), locale) == locales_.end()) {
                locales_.push_back(locale);
            }
        }
    }
    // With tables in "de" and "fr" and the default "en", the list becomes en, de, fr. A default
    // that some table does have keeps its place.
    if (std::find(locales_.begin(), locales_.end(), defaultLocale_) == locales_.end()) {
        locales_.insert(locales_.begin(), defaultLocale_);
    }
}

}  // namespace rollover::engine
