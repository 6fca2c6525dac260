#include "platform/storage/LocalStorageKeyValueStore.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/Log.hpp"
#include "platform/storage/KeyValueText.hpp"

namespace {

// The item's text (malloc'd, for the caller to free), an empty string when there is none, or null when
// the browser refuses access to its storage.
// clang-format off
EM_JS(char*, pello_storage_get, (const char* key), {
    try {
        var text = globalThis.localStorage.getItem(UTF8ToString(key));
        if (text == null)
            text = "";
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (error) {
        return 0;
    }
});
// clang-format on

// 0 when stored; 1 when the quota is full; 2 when storage is refused altogether.
// clang-format off
EM_JS(int, pello_storage_set, (const char* key, const char* text), {
    try {
        globalThis.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (error) {
        return error && (error.name == "QuotaExceededError" || error.code == 22) ? 1 : 2;
    }
});
// clang-format on

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

namespace Engine {

LocalStorageKeyValueStore::LocalStorageKeyValueStore(std::string storageKey)
    : _storageKey(std::move(storageKey)) {
    const std::unique_ptr<char, FreeDeleter> text(pello_storage_get(_storageKey.c_str()));
    if (text == nullptr) {
        _problem = StoreProblem::CannotOpen;
        Log::Warning("[Store] the browser refuses this page its storage; the game plays without a save");
        return;
    }
    if (*text == '\0')
        return;
    std::string error;
    if (std::optional<KeyValueText::Values> values = KeyValueText::Read(text.get(), error)) {
        _values = std::move(*values);
        return;
    }
    // Only damage is set aside: the text stays under a second item for whoever wants to look at it, and
    // the game starts from an empty store.
    const std::string aside = _storageKey + ".corrupt";
    pello_storage_set(aside.c_str(), text.get());
    _problem = StoreProblem::Damaged;
    Log::Warning("[Store] the saved store in '" + _storageKey + "' is damaged (" + error +
                 "); it was kept as '" + aside + "' and the game starts from an empty store");
}

std::optional<std::string> LocalStorageKeyValueStore::Get(const std::string& key) const {
    auto found = _values.find(key);
    if (found == _values.end())
        return std::nullopt;
    return found->second;
}

void LocalStorageKeyValueStore::Set(const std::string& key, const std::string& value) {
    _values[key] = value;
}

bool LocalStorageKeyValueStore::Has(const std::string& key) const {
    return _values.count(key) > 0;
}

void LocalStorageKeyValueStore::Delete(const std::string& key) {
    _values.erase(key);
}

Status LocalStorageKeyValueStore::Save() {
    const std::string text = KeyValueText::Write(_values);
    const int outcome = pello_storage_set(_storageKey.c_str(), text.c_str());
    if (outcome == 0) {
        _problem = StoreProblem::None;
        return Status::Success();
    }
    _problem = outcome == 1 ? StoreProblem::DiskFull : StoreProblem::CannotOpen;
    const std::string why =
        outcome == 1 ? "its storage for this page is full" : "it refuses this page its storage";
    Log::Error("[Store] the browser did not keep the save: " + why);
    return Status::Failure("the browser did not keep the save: " + why);
}

} // namespace Engine
