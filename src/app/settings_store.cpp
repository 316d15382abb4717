/*
 * Implements the in-memory SettingsStore with a std::map from key to text.
 */
#include "settings_store.hpp"

namespace marivelt {

std::optional<std::string> MemorySettings::value(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// An existing key's text is overwritten.
void MemorySettings::setValue(const std::string& key, const std::string& text) { values_[key] = text; }

// Removing a key that is absent does nothing.
void MemorySettings::remove(const std::string& key) { values_.erase(key); }

}  // namespace marivelt
