// The shader cache: one instance, programs by key.
#include "engine/render/ShaderCache.h"

namespace engine {
namespace {

// A plain pointer, so nothing deletes the cache at program exit: its references to programs last
// until destroyInstance runs.
ShaderCache* sharedShaderCache = nullptr;

} // namespace

ShaderCache* ShaderCache::getInstance()
{
    if (!sharedShaderCache) sharedShaderCache = new ShaderCache();
    return sharedShaderCache;
}

ShaderCache* ShaderCache::getInstanceIfExists()
{
    return sharedShaderCache;
}

void ShaderCache::destroyInstance()
{
    // Deleting the cache destroys the map, which gives up its reference to each program. The null
    // below lets a later getInstance start again with an empty cache.
    delete sharedShaderCache;
    sharedShaderCache = nullptr;
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key)
{
    if (program) programs_[key] = program;
}

ShaderProgram* ShaderCache::programForKey(const std::string& key) const
{
    const auto found = programs_.find(key);
    // The pointer carries no reference of its own, so a caller that keeps it beyond removal from
    // the cache must retain it.
    return found == programs_.end() ? nullptr : found->second.get();
}

std::vector<ShaderProgram*> ShaderCache::getAllPrograms() const
{
    std::vector<ShaderProgram*> all;
    all.reserve(programs_.size());
    for (const auto& entry : programs_)
        all.push_back(entry.second.get());
    return all;
}

} // namespace engine
