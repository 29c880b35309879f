// Persistent settings: lazy load, typed reads, atomic flush.
#include "engine/platform/UserDefault.h"

#include "engine/json/JsonParse.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>
#include <utility>

namespace engine {
namespace {

// Keeps typed settings in one JSON object in memory and stores it as a file in the writable
// folder. The first read or set loads the file; later calls work on values_ alone until flush
// writes the whole object back. A set that changes something marks the store dirty, and flush does
// nothing while it is not. mutex_ guards this state, and destroyInstance flushes pending changes
// before deleting the object.
UserDefault* sharedUserDefault = nullptr;

/// Parses the settings file; false for anything that is not a JSON object.
bool parseStore(const std::vector<std::uint8_t>& bytes, Json::Value& out)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A valid document of another kind, such as an array, is refused because the key lookups below
    // need an object.
    return parseJson(text, out, JsonMode::Document) && out.isObject();
}

std::string serialise(const Json::Value& values)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    // Raw bytes, not \u escapes: a string that is not valid UTF-8 would
    // otherwise come back altered.
    builder["emitUTF8"] = true;
    return Json::writeString(builder, values);
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    if (!sharedUserDefault) sharedUserDefault = new UserDefault();
    return sharedUserDefault;
}

void UserDefault::destroyInstance()
{
    if (!sharedUserDefault) return;
    // isDirty and flush each lock mutex_ themselves, so this must not hold it around them.
    if (sharedUserDefault->isDirty()) sharedUserDefault->flush();
    delete sharedUserDefault;
    sharedUserDefault = nullptr;
}

// The caller must hold mutex_. The path is fixed at the first load, so a later change of the
// writable folder does not move the settings.
void UserDefault::loadIfNeeded()
{
    if (loaded_) return;
    // Set before the attempt, so a missing or corrupt file is not read again at every call.
    loaded_ = true;
    FileUtils* files = FileUtils::getInstance();
    filePath_ = files->getWritablePath() + kFileName;
    // No file is normal on a first run; leaving here avoids the diagnostic that getFileData would
    // log.
    if (files->getFileSize(filePath_) < 0) return;
    const auto bytes = files->getFileData(filePath_);
    if (!bytes) return;
    Json::Value parsed;
    if (!parseStore(*bytes, parsed)) {
        logDiagnostic("UserDefault: '" + printableName(filePath_) +
                      "' is corrupt; starting with empty settings");
        return;
    }
    values_ = std::move(parsed);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    // Looking up by pointer range keeps NULs in the key, and find returns null for an absent key
    // instead of inserting it. A value of another type gives the default, with no conversion.
    const Json::Value* value = values_.find(key.data(), key.data() + key.size());
    return value && value->isBool() ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    const Json::Value* value = values_.find(key.data(), key.data() + key.size());
    // isInt alone also accepts a real such as 3.0, which is not what was set.
    const bool integer = value && (value->type() == Json::intValue || value->type() == Json::uintValue);
    // isInt adds the range check: a stored 3000000000 is an integer but does not fit an int, so
    // the default is returned.
    return integer && value->isInt() ? value->asInt() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    const Json::Value* value = values_.find(key.data(), key.data() + key.size());
    return value && value->isString() ? value->asString() : defaultValue;
}

void UserDefault::set(const std::string& key, Json::Value value)
{
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    const Json::Value* current = values_.find(key.data(), key.data() + key.size());
    // Storing 5 over 5 leaves dirty_ alone and so causes no file write.
    if (current && current->type() == value.type() && *current == value) return;
    // operator[](std::string) keeps the whole key, NULs included.
    values_[key] = std::move(value);
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    set(key, Json::Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    set(key, Json::Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    set(key, Json::Value(value));
}

bool UserDefault::flush()
{
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    // dirty_ is cleared only after a successful write, so a failed flush can be repeated. The lock
    // spans both steps; otherwise a set in between would be marked as saved without being in the
    // file. filePath_ is known here because dirty_ is set only after a load.
    if (!FileUtils::getInstance()->writeFileAtomically(filePath_, serialise(values_))) return false;
    dirty_ = false;
    return true;
}

bool UserDefault::isDirty() const
{
    std::lock_guard lock(mutex_);
    return dirty_;
}

std::string UserDefault::getFilePath()
{
    std::lock_guard lock(mutex_);
    // The path is worked out during the load, so asking for it triggers one.
    loadIfNeeded();
    return filePath_;
}

} // namespace engine
