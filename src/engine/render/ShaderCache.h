// The shader cache: programs stored under keys.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/ShaderProgram.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Holds programs under the keys the game names them by. The cache holds one
/// reference to each program.
class ShaderCache {
public:
    static ShaderCache* getInstance();
    /// Null when none exists.
    static ShaderCache* getInstanceIfExists();
    static void destroyInstance();

    /// Stores the program under the key, replacing any program there. Null is ignored.
    void addProgram(ShaderProgram* program, const std::string& key);
    /// The program under the key, or null; never logs (callers ask to decide
    /// whether to build one).
    ShaderProgram* programForKey(const std::string& key) const;
    void removeProgram(const std::string& key) { programs_.erase(key); }
    void removeAllPrograms() { programs_.clear(); }
    std::size_t getProgramCount() const { return programs_.size(); }
    /// Every program held, in key order (the renderer builds them all in a new context).
    std::vector<ShaderProgram*> getAllPrograms() const;

private:
    ShaderCache() = default;
    std::map<std::string, RefPtr<ShaderProgram>> programs_;
};

} // namespace engine
