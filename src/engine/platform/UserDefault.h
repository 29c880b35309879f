// Persistent settings: bool, int and string values under arbitrary keys, in the writable folder.
#pragma once

#include <json/value.h>

#include <mutex>
#include <string>

namespace engine {

/// The game's settings store.
///
/// Values live in "UserDefault.json" in the writable folder: one JSON object
/// whose members are the keys, each a JSON boolean, integer or string, so the
/// type a value was set with is kept. Keys are any text (commas, "_at_",
/// digits, UTF-8, even bytes that are not UTF-8); they are stored exactly.
///
/// The file is read on first use; a missing file is an empty store, and so is
/// a corrupt one (with one diagnostic line). A set changes the store in memory
/// and marks it dirty; `flush` writes the whole store atomically, so a crash
/// leaves either the old or the new file. `destroyInstance` flushes a dirty
/// store, so nothing that was set is lost at shutdown.
///
/// A value read with a getter of another type gives the default.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    static UserDefault* getInstance();
    /// Flushes a dirty store and destroys the instance.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// Writes the store when it changed since the last write. False (with one
    /// diagnostic line) when the file could not be written; the store stays
    /// dirty, so a later flush tries again.
    bool flush();
    bool isDirty() const;
    /// The file the store is read from and written to (fixed at first use).
    std::string getFilePath();

private:
    UserDefault() = default;
    void loadIfNeeded();
    void set(const std::string& key, Json::Value value);

    mutable std::mutex mutex_;
    Json::Value values_{Json::objectValue};
    std::string filePath_;
    bool loaded_ = false;
    bool dirty_ = false;
};

} // namespace engine
