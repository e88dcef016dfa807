// i18n/: the localisation service: string tables per language, read from one JSON file per language
// in the strings folder (assets/strings/<language>.json, shaped {"StringTable": {"key": "text"},
// "Categories": {...}, "Collections": {...}}), the current language (--lang or the environment), a
// language-changed notification, and asynchronous table loading with a success status or an error.
// A language without a file falls back to its base language ("pt-BR" -> "pt") and then to "en".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace jigsaw {

struct TableLoadResult {
    bool ok = false;
    std::string error;
};

class Localization {
public:
    using LanguageChanged = std::function<void(const std::string& language)>;
    using LoadCallback = std::function<void(const TableLoadResult&)>;

    static void SetStringsFolder(std::string folder);
    static const std::string& StringsFolder();

    // From LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" -> "de-DE"); "en" for C, POSIX or nothing.
    static std::string LanguageFromEnvironment();
    // "de_DE.UTF-8@euro" -> "de-DE", "EN" -> "en"; "" when the text is no language tag.
    static std::string NormalizeLanguage(std::string_view text);
    // Raises the language-changed notification when the language is a different one.
    static void SetLanguage(std::string_view language);
    static const std::string& CurrentLanguage();
    static int SubscribeLanguageChanged(LanguageChanged handler);
    static void UnsubscribeLanguageChanged(int id);

    // Loads the current language's file on the file worker; done runs on the main thread. Fails when
    // no file of the language (or its fallbacks) can be read or parsed, when the file lacks the table,
    // or when the language changed before the load finished.
    static void LoadTableAsync(std::string table, LoadCallback done);
    static bool IsTableLoaded(std::string_view table);
    // False when the table is not loaded or has no such entry.
    static bool TryGetString(std::string_view table, std::string_view key, std::string& out);
    // Grows each time a strings file has been read, so that labels can tell their text may have changed.
    static int Revision();

    // Tests: the state of a fresh process (language "en", nothing loaded).
    static void Reset();
};

}  // namespace jigsaw
