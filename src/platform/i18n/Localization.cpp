/*
 * Keeps the string tables of one language file at a time in a single process-wide state. A load is
 * a shared job that walks a list of candidate languages: TryNext starts a read, and OnRead either
 * goes back to TryNext after a failed read or settles the job through Finish. Changing the
 * language only notifies the listeners; the old tables stay until a later load replaces them. The
 * state has no lock, so calls and read callbacks must run on one thread.
 */
#include "platform/i18n/Localization.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
#include "platform/json/JsonRecord.h"

namespace jigsaw {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;
using Tables = std::map<std::string, Table, std::less<>>;

struct LocalizationState {
    std::string folder = "assets/strings";
    std::string language = "en";
    Tables tables;
    int revision = 0;
    std::vector<std::pair<int, Localization::LanguageChanged>> listeners;
    // Ids start at 1, so 0 is never handed out and can stand for "not subscribed".
    int nextListener = 1;
};

LocalizationState& State() {
    static LocalizationState state;
    return state;
}

// "pt-BR" -> {"pt-BR", "pt", "en"}.
std::vector<std::string> Candidates(const std::string& language) {
    std::vector<std::string> out{language};
    const size_t dash = language.find('-');
    if (dash != std::string::npos) out.push_back(language.substr(0, dash));
    // The base is compared, not the full tag, so "en-GB" gives {"en-GB", "en"} and "en" is not
    // tried twice.
    if (out.back() != "en") out.push_back("en");
    return out;
}

struct LoadJob {
    std::string language;
    std::string table;
    std::vector<std::string> candidates;
    // Index of the candidate to read next; it is advanced before the read starts, so it is 1 while
    // the first file is being read.
    size_t next = 0;
    std::string lastError;
    Localization::LoadCallback done;
};

void Finish(const std::shared_ptr<LoadJob>& job, bool ok, std::string error) {
    if (!ok) Log::Error("localisation: {}", error);
    if (job->done) job->done(TableLoadResult{ok, std::move(error)});
}

void TryNext(std::shared_ptr<LoadJob> job);

void OnRead(const std::shared_ptr<LoadJob>& job, const std::string& file, FileReadResult& r) {
    LocalizationState& s = State();
    // Checked before the read result, so an outdated job neither replaces the tables nor goes on
    // to its fallbacks.
    if (s.language != job->language)
        return Finish(job, false, "the language changed to " + s.language + " while " + job->language + " was loading");
    if (!r.IsOk()) {
        job->lastError = r.error.message;
        return TryNext(job);
    }
    auto parsed = Json::FromText<std::map<std::string, std::map<std::string, std::string>>>(
        std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()));
    // Only a failed read moves on to the next candidate; a file that reads but does not parse ends
    // the job, with the old tables untouched.
    if (!parsed.IsOk()) return Finish(job, false, "broken strings file " + file + ": " + parsed.error);
    if (job->next > 1) Log::Warning("localisation: no strings for {}, using {}", job->language, file);
    // The whole set is replaced, so texts of two languages never mix.
    s.tables.clear();
    for (auto& [name, entries] : parsed.value) s.tables[name] = Table(entries.begin(), entries.end());
    // Counted before the table check, because the other tables have changed even when the
    // requested one is missing.
    ++s.revision;
    if (s.tables.find(job->table) == s.tables.end())
        return Finish(job, false, "strings file " + file + " has no table " + job->table);
    Finish(job, true, {});
}

void TryNext(std::shared_ptr<LoadJob> job) {
    if (job->next >= job->candidates.size())
        return Finish(job, false, "cannot load strings for " + job->language + ": " + job->lastError);
    const std::string file = State().folder + "/" + job->candidates[job->next++] + ".json";
    // The lambda's copy of the pointer keeps the job alive while the read is pending.
    AsyncFiles::Read(file, [job, file](FileReadResult& r) { OnRead(job, file, r); });
}

}  // namespace

void Localization::SetStringsFolder(std::string folder) { State().folder = std::move(folder); }
const std::string& Localization::StringsFolder() { return State().folder; }

std::string Localization::NormalizeLanguage(std::string_view text) {
    text = text.substr(0, text.find_first_of(".@"));
    if (text.empty() || text == "C" || text == "POSIX") return {};
    std::string out;
    bool region = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '_' || ch == '-') {
            // One separator at most, and not at the start: "zh_Hant_TW" and "_DE" both give "".
            if (region || out.empty()) return {};
            region = true;
            out.push_back('-');
        } else if (std::isalpha(c)) {
            // Letters before the separator become lower case and those after it upper case, so
            // "PT_br" gives "pt-BR".
            out.push_back(static_cast<char>(region ? std::toupper(c) : std::tolower(c)));
        } else {
            return {};
        }
    }
    if (out.size() < 2 || out.back() == '-') return {};
    return out;
}

std::string Localization::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') continue;
        const std::string language = NormalizeLanguage(value);
        // The first variable that is set decides, even if it names no language: LC_ALL=C gives
        // "en" although LANG may say de_DE.
        return language.empty() ? "en" : language;
    }
    return "en";
}

void Localization::SetLanguage(std::string_view language) {
    std::string normalized = NormalizeLanguage(language);
    if (normalized.empty()) {
        Log::Warning("localisation: '{}' is no language; keeping {}", language, State().language);
        return;
    }
    LocalizationState& s = State();
    if (normalized == s.language) return;
    s.language = std::move(normalized);
    Log::Info("localisation: language is now {}", s.language);
    const auto listeners = s.listeners;  // a handler may subscribe or unsubscribe
    for (const auto& [id, handler] : listeners) handler(s.language);
}

const std::string& Localization::CurrentLanguage() { return State().language; }

int Localization::SubscribeLanguageChanged(LanguageChanged handler) {
    LocalizationState& s = State();
    s.listeners.emplace_back(s.nextListener, std::move(handler));
    return s.nextListener++;
}

void Localization::UnsubscribeLanguageChanged(int id) {
    auto& l = State().listeners;
    std::erase_if(l, [id](const auto& entry) { return entry.first == id; });
}

void Localization::LoadTableAsync(std::string table, LoadCallback done) {
    auto job = std::make_shared<LoadJob>();
    // The job keeps its own copy, which OnRead compares with the current language to notice a
    // change.
    job->language = State().language;
    job->table = std::move(table);
    job->candidates = Candidates(job->language);
    job->done = std::move(done);
    TryNext(job);
}

bool Localization::IsTableLoaded(std::string_view table) {
    const auto& tables = State().tables;
    return tables.find(table) != tables.end();
}

bool Localization::TryGetString(std::string_view table, std::string_view key, std::string& out) {
    const auto& tables = State().tables;
    const auto t = tables.find(table);
    if (t == tables.end()) return false;
    const auto e = t->second.find(key);
    if (e == t->second.end()) return false;
    out = e->second;
    return true;
}

int Localization::Revision() { return State().revision; }

// Listeners are dropped too, and ids restart at 1, so an id from before the reset must not be used
// to unsubscribe afterwards.
void Localization::Reset() { State() = LocalizationState{}; }

}  // namespace jigsaw
