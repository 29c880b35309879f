// ".sam" animation files: the format, the parsed animation and the cache that loads and unloads them by path.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The ".sam" format (version 1) is a JSON document (one complete document,
// no duplicate keys) naming a sprite sheet and the animation's sections:
//
//     {
//       "version": 1,
//       "sheet": "Loading.plist",
//       "texture": "Loading.png",
//       "sections": {
//         "loading": {"frames": [["loading_00.png", 0.1], ["loading_01.png", 0.1]]},
//         "end": {"frames": [["loading_07.png", 0.5]]}
//       }
//     }
//
// - "version": the integer 1.
// - "sheet": the property-list sprite sheet the frames come from. A relative
//   name is looked up first in the .sam file's own folder (a package keeps
//   its sheet beside its animation; the resource pack writes each profile's
//   .sam next to that profile's sheet), then through the search paths.
// - "texture" (optional): the sheet's texture, found the same way; without
//   it the sheet's own metadata names the texture.
// - "sections": at least one section, by label. Each has "frames", a
//   non-empty list of [frame name, seconds] pairs: a frame of the sheet, shown
//   for a positive, finite number of seconds. Frame k of a section is shown
//   from the sum of the durations before it; the section lasts the sum of all.
// Other keys are ignored. A file that breaks any of these rules does not load.

/// One frame of a section and when it is shown.
struct SamFrame {
    std::string name;
    RefPtr<SpriteFrame> frame;
    double duration = 0;
    /// Seconds from the section's start to this frame: the sum of the durations before it.
    double start = 0;
};

/// A labelled run of frames.
struct SamSection {
    std::vector<SamFrame> frames;
    /// The sum of the frame durations.
    double duration = 0;
};

/// A loaded ".sam" file. It retains its frames, so nodes that hold it keep
/// playing after the file was unloaded and its sheet left the frame cache.
class SamAnimation : public RefCounted {
public:
    /// The resolved path it was loaded from.
    const std::string& getPath() const { return path_; }
    /// The resolved sheet path as given to the sprite-frame cache.
    const std::string& getSheetPath() const { return sheet_; }
    /// The section of that label, or null.
    const SamSection* findSection(const std::string& label) const;
    /// The section labels, in alphabetical order.
    std::vector<std::string> getSectionLabels() const;
    /// The largest original size of any of its frames.
    Size getSize() const { return size_; }

private:
    friend class SamAnimationCache;
    std::string path_;
    std::string sheet_;
    std::map<std::string, SamSection> sections_;
    Size size_;
};

/// Loads ".sam" files by full path and counts their users.
///
/// `load(path)` resolves the path through the search paths, parses the file
/// and loads its sheet through the sprite-frame cache the first time, and
/// counts one more user each time. `unload(path)` counts one user less; when
/// the last user unloads, the file is forgotten and, when this cache loaded
/// the sheet (it was not loaded before) and no other loaded file uses it, the
/// sheet's frames leave the sprite-frame cache. Each successful load is
/// matched by one unload.
///
/// A file that is missing, is not valid JSON, breaks the format, or names a
/// sheet that does not load or a frame the sheet lacks gives null with one
/// diagnostic line and registers nothing (a sheet loaded for it is unloaded
/// again).
class SamAnimationCache {
public:
    static SamAnimationCache* getInstance();
    /// Forgets every file (without unloading sheets: tests reset the frame cache too).
    static void destroyInstance();

    /// The animation (owned by the cache; retain it to keep it), or null.
    SamAnimation* load(const std::string& path);
    /// One user less; unknown paths are ignored.
    void unload(const std::string& path);
    /// The loaded animation, or null; counts no user.
    SamAnimation* find(const std::string& path) const;
    /// Users of the file; 0 when it is not loaded.
    int getUseCount(const std::string& path) const;
    bool isLoaded(const std::string& path) const { return getUseCount(path) > 0; }
    std::size_t getLoadedCount() const { return entries_.size(); }

private:
    struct Entry {
        RefPtr<SamAnimation> animation;
        int users = 0;
        /// This cache loaded the sheet and unloads it with the last file using it.
        bool ownsSheet = false;
    };

    SamAnimationCache() = default;
    RefPtr<SamAnimation> parse(const std::string& fullPath, bool& ownsSheet) const;

    std::map<std::string, Entry> entries_;
};

} // namespace engine
