// The sprite-frame cache: frames by name, loaded from property-list sheets.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class Texture2D;

/// Holds the frames of the loaded sheets by name. Frame names come from
/// server data, so a missing frame is an ordinary outcome: null and one
/// diagnostic line.
///
/// A sheet is a property list with a "frames" dictionary, one entry per frame
/// name, in one of two layouts:
/// - format 1 and 2: "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated"
///   (format 2), "sourceSize" "{w,h}";
/// - format 3: "textureRect", "spriteOffset", "textureRotated",
///   "spriteSourceSize", and "aliases" (more names for the same frame).
/// Only the rectangle is required; the offset defaults to zero and the
/// original size to the rectangle's size. The optional "metadata" dictionary
/// gives "format" (1, 2 or 3) and "textureFileName". Sizes in the file are
/// pixels; frames are in points at the content scale factor of the time of
/// loading.
///
/// A sheet loads whole or not at all: a file that is missing or is not a
/// property list, a missing texture, a malformed rectangle string, a negative
/// or oversized value, or a rectangle outside the texture fails the load with
/// one diagnostic line and registers nothing.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    /// Loads a sheet whose texture is named by its metadata ("textureFileName",
    /// relative to the plist's folder), or else is the plist's name with
    /// ".png". Loading a sheet that is already loaded does nothing and
    /// succeeds.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Loads a sheet onto the texture file `textureFile` (found through the
    /// search paths).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// Loads a sheet onto a texture that is already loaded.
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// Registers one frame under a name (replacing any frame of that name).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// The frame of that name, or null with one diagnostic line.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    /// True when a frame of that name is loaded; never logs.
    bool hasSpriteFrame(const std::string& name) const { return frames_.contains(name); }
    bool isSheetLoaded(const std::string& plist) const;
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeSpriteFrameByName(const std::string& name);
    /// Unloads the frames that sheet registered (frames of the same name that
    /// a later sheet replaced stay). Sprites showing them keep their frames.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string& textureFile, Texture2D* texture);
    /// The loaded sheet a plist name stands for: its resolved path, or the
    /// name it was loaded by (the file may be gone since).
    std::map<std::string, std::string>::const_iterator findSheet(const std::string& plist) const;

    struct Entry {
        RefPtr<SpriteFrame> frame;
        /// The key of the sheet that registered it; empty when added by hand.
        std::string sheet;
    };
    std::map<std::string, Entry> frames_;
    /// Resolved plist path -> the name it was loaded by.
    std::map<std::string, std::string> sheets_;
};

} // namespace engine
