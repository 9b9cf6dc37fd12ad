// The preference store of the browser build. A page has no file it can sync: its one storage that is
// written when a call returns is local storage, whose items the browser keeps past a reload, a closed or
// killed tab and a restart. IndexedDB and the page's file systems only promise a write later, after the
// call has returned. The store is one item, so each write is whole or not at all.

#include <emscripten/emscripten.h>

#include <climits>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include <fmt/format.h>

#include "platform/prefs/pref_store.h"

namespace toval {
namespace {

using Entries = std::map<std::string, PrefValue, std::less<>>;

constexpr const char* kMemory = ":memory:";
constexpr int kAbsent = -1;
constexpr int kRefused = -2;

// clang-format off
// The length of the item `name` in UTF-8 bytes, kAbsent or kRefused; its text goes to `out` when it fits.
EM_JS(int, storageGet, (const char* name, char* out, int size), {
    try {
        const text = localStorage.getItem(UTF8ToString(name));
        if (text === null) return -1;
        const length = lengthBytesUTF8(text);
        if (length < size) stringToUTF8(text, out, size);
        return length;
    } catch (failure) {
        Module.tovalStorageError = String(failure.message || failure);
        return -2;
    }
});

// 0 when the item is set (or removed, for a null `text`), else kRefused.
EM_JS(int, storageSet, (const char* name, const char* text), {
    try {
        if (text) localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        else localStorage.removeItem(UTF8ToString(name));
        return 0;
    } catch (failure) {
        Module.tovalStorageError = String(failure.message || failure);
        return -2;
    }
});

// Why the last call refused, as the browser says it.
EM_JS(int, storageErrorLength, (), { return lengthBytesUTF8(Module.tovalStorageError || ""); });
EM_JS(void, storageError, (char* out, int size), { stringToUTF8(Module.tovalStorageError || "", out, size); });

// Counts the writes other tabs of the page make to its storage.
EM_JS(void, watchOtherTabs, (), {
    if (Module.tovalStorageChanges !== undefined) return;
    Module.tovalStorageChanges = 0;
    addEventListener('storage', () => { Module.tovalStorageChanges++; });
});
EM_JS(int, otherTabsChanges, (), { return Module.tovalStorageChanges || 0; });
// Whether another tab holds the page's claim on the store (page.js).
EM_JS(int, storeHeldByAnotherTab, (), { return Module.tovalStoreClaim === 'held elsewhere'; });
// clang-format on

std::string refusal() {
    std::string why(static_cast<std::size_t>(storageErrorLength()), '\0');
    storageError(why.data(), static_cast<int>(why.size()) + 1);
    return why.empty() ? "the browser refused its storage" : why;
}

struct Read {
    bool refused = false;
    std::optional<std::string> text;  // nullopt: no such item
};

Read readItem(const std::string& name) {
    for (;;) {
        std::string text;
        const int length = storageGet(name.c_str(), nullptr, 0);
        if (length == kRefused) return {true, std::nullopt};
        if (length == kAbsent) return {};
        text.resize(static_cast<std::size_t>(length));
        // Another tab may have written in between; then the length is asked again.
        if (storageGet(name.c_str(), text.data(), length + 1) == length) return {false, std::move(text)};
    }
}

std::string cannotOpen(const std::string& path, const std::string& why) {
    return fmt::format("cannot open preference store {} (the browser's local storage): {}", path, why);
}

// The entries of the item's text; nullopt with `why` when it is not a store's.
std::optional<Entries> parse(const std::string& text, std::string& why) {
    const nlohmann::json store = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!store.is_object()) {
        why = store.is_discarded() ? "it is not JSON" : "it is not a JSON object";
        return std::nullopt;
    }
    Entries entries;
    for (const auto& [key, value] : store.items()) {
        if (value.is_string()) {
            entries.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                   value.get<std::int64_t>() <= INT32_MAX) {
            entries.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
        } else {
            why = fmt::format("key \"{}\" holds {}, neither text nor a 32-bit integer", key, value.dump());
            return std::nullopt;
        }
    }
    return entries;
}

std::string textOf(const Entries& entries) {
    nlohmann::json store = nlohmann::json::object();
    for (const auto& entry : entries)
        std::visit([&store, &entry](const auto& value) { store[entry.first] = value; }, entry.second);
    return store.dump();
}

// "<path>.damaged-YYYYMMDD-HHMMSS[-N]", a name no item has yet.
std::optional<std::string> unusedDamagedName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    for (int n = 1; n < 1000; ++n) {
        const std::string name = fmt::format("{}.damaged-{}{}", path, stamp, n == 1 ? "" : fmt::format("-{}", n));
        const Read existing = readItem(name);
        if (existing.refused) return std::nullopt;
        if (!existing.text) return name;
    }
    return std::nullopt;
}

}  // namespace

PrefStore::PrefStore(std::string path, Entries entries)
    : path_(std::move(path)), inMemory_(path_ == kMemory), entries_(std::move(entries)) {}

PrefStore::~PrefStore() = default;

PrefOpenResult PrefStore::open(const std::string& path, DamagedPolicy policy) {
    if (path.empty()) return {nullptr, cannotOpen(path, "no name given"), ""};
    if (path == kMemory) return {std::unique_ptr<PrefStore>(new PrefStore(path, {})), "", ""};
    const Read read = readItem(path);
    if (read.refused) return {nullptr, cannotOpen(path, refusal()), ""};
    watchOtherTabs();
    if (!read.text) return {std::unique_ptr<PrefStore>(new PrefStore(path, {})), "", ""};
    std::string why;
    if (std::optional<Entries> entries = parse(*read.text, why))
        return {std::unique_ptr<PrefStore>(new PrefStore(path, std::move(*entries))), "", ""};

    const std::string damage = fmt::format("preference store {} is damaged: {}", path, why);
    if (policy == DamagedPolicy::Refuse) return {nullptr, damage + "; left it untouched", ""};
    const std::optional<std::string> aside = unusedDamagedName(path);
    if (!aside || storageSet(aside->c_str(), read.text->c_str()) != 0 || storageSet(path.c_str(), nullptr) != 0)
        return {nullptr, fmt::format("{}; cannot move it aside: {}", damage, refusal()), ""};
    return {std::unique_ptr<PrefStore>(new PrefStore(path, {})),
            fmt::format("{}; moved it to {} and started a fresh store", damage, *aside), *aside};
}

std::string PrefStore::defaultPath() {
    return "toval.prefs";
}

std::optional<PrefValue> PrefStore::find(std::string_view key) const {
    lastError_.clear();
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

std::int32_t PrefStore::getInt(std::string_view key) const {
    const std::optional<PrefValue> value = find(key);
    const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return number ? *number : 0;
}

std::string PrefStore::getString(std::string_view key) const {
    const std::optional<PrefValue> value = find(key);
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string();
}

std::vector<PrefEntry> PrefStore::list() const {
    lastError_.clear();
    std::vector<PrefEntry> entries;
    for (const auto& [key, value] : entries_) entries.push_back({key, value});
    return entries;
}

bool PrefStore::save(const Entries& entries) {
    lastError_.clear();
    if (inMemory_ || storageSet(path_.c_str(), textOf(entries).c_str()) == 0) return true;
    lastError_ = fmt::format("preference store {}: writing failed: {}", path_, refusal());
    return false;
}

bool PrefStore::set(const std::string& key, PrefValue value) {
    Entries changed = entries_;
    changed.insert_or_assign(key, std::move(value));
    if (!save(changed)) return told();
    entries_ = std::move(changed);
    ++revision_;
    return true;
}

// The group's writes wait beside the entries and go to the page's storage together, in one item.
GroupOutcome PrefStore::writeGroup(const std::function<bool(PrefGroup&)>& writes) {
    lastError_.clear();
    PrefGroup group(*this);
    if (!writes(group)) return GroupOutcome::Declined;
    Entries changed = entries_;
    for (auto& [key, value] : group.written_) changed.insert_or_assign(key, std::move(value));
    if (!save(changed)) {
        told();
        return GroupOutcome::Failed;
    }
    entries_ = std::move(changed);
    ++revision_;
    return GroupOutcome::Stored;
}

std::optional<PrefValue> PrefGroup::read(std::string_view key) {
    if (auto it = written_.find(key); it != written_.end()) return it->second;
    return store_.find(key);
}

void PrefGroup::write(const std::string& key, PrefValue value) {
    written_.insert_or_assign(key, std::move(value));
}

// Tabs of one site share its storage: each write rewrites the whole item, so two tabs writing in one frame
// would lose one of the writes. The first tab holds the store; a later one is told, as a second game is.
bool PrefStore::claimForOneGame() {
    if (inMemory_ || !storeHeldByAnotherTab()) return true;
    lastError_ = fmt::format("preference store {}: another tab plays on it", path_);
    return false;
}

// A page's storage is never locked by another writer: each call is whole at once.
void PrefStore::setLockWait(std::chrono::milliseconds) {}

bool PrefStore::setInt(const std::string& key, std::int32_t value) {
    return set(key, value);
}

bool PrefStore::setString(const std::string& key, const std::string& value) {
    return set(key, value);
}

bool PrefStore::deleteAll() {
    if (!save({})) return told();
    entries_.clear();
    ++revision_;
    return true;
}

void PrefStore::beginFrame() {
    if (inMemory_) return;
    const int changes = otherTabsChanges();
    if (changes == changesSeen_) return;
    changesSeen_ = changes;
    ++revision_;
    // What another tab wrote shows from this frame on; an item it damaged leaves what this tab knew.
    const Read read = readItem(path_);
    std::string why;
    if (read.refused) return;
    if (!read.text) {
        entries_.clear();
    } else if (std::optional<Entries> entries = parse(*read.text, why)) {
        entries_ = std::move(*entries);
    }
}

}  // namespace toval
