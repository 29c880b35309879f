// Parsing ".sam" files, loading their sheets, and counting their users.
#include "engine/animation/SamAnimation.h"

#include "engine/base/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Turns ".sam" files into shared animations, kept in one cache under their resolved paths with a
// count of users. A first load checks the document, brings in the sheet and binds each frame name
// to a sprite frame; only a complete result is registered. When this cache loaded a sheet, one of
// the entries using it carries the ownership flag. Unloading the last user of that entry hands the
// flag to another entry with the same sheet, or removes the sheet's frames if there is none.
std::unique_ptr<SamAnimationCache> g_cache;

/// "sam: <what> (<path>)": the one line a failed load writes.
void complain(const std::string& what, const std::string& path)
{
    logDiagnostic("sam: " + what + " (" + printableName(path) + ")");
}

std::string folderOf(const std::string& path)
{
    // The slash is kept so that a name can be appended directly: "anim/a.sam" gives "anim/", and a
    // path without a slash gives an empty folder.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// A name from the file: beside the file when it is there, otherwise as the
/// search paths find it.
std::string resolveBeside(const std::string& samPath, const std::string& name)
{
    if (FileUtils::isAbsolutePath(name)) return name;
    // Folding out ".." gives one spelling per file, "packs/a/../b.plist" becoming "packs/b.plist".
    // Sheets are compared as plain strings in parse and unload, so spelling matters.
    const std::string beside = std::filesystem::path(folderOf(samPath) + name).lexically_normal().string();
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(beside)) return files->fullPathForFilename(beside);
    return files->fullPathForFilename(name);
}

/// The sections of the document, or an empty map with `error` set.
std::map<std::string, SamSection> readSections(const Json::Value& sections, std::string& error)
{
    std::map<std::string, SamSection> out;
    // An empty object is refused too, which lets parse take an empty map as the sign of failure.
    if (!sections.isObject() || sections.empty()) {
        error = "\"sections\" must be an object with at least one section";
        return {};
    }
    for (const std::string& label : sections.getMemberNames()) {
        const Json::Value& body = sections[label];
        // A non-object must not be indexed by key: the reader would throw.
        const bool listed = body.isObject() && body["frames"].isArray() && !body["frames"].empty();
        if (!listed) {
            error = "section \"" + label + "\" needs a non-empty \"frames\" list";
            return {};
        }
        SamSection section;
        for (const Json::Value& entry : body["frames"]) {
            // The tests short-circuit, so the elements are looked at only once the entry is known
            // to be an array of two.
            const bool pair =
                entry.isArray() && entry.size() == 2 && entry[0].isString() && entry[1].isNumeric();
            const double seconds = pair ? entry[1].asDouble() : 0;
            if (!pair || entry[0].asString().empty() || !std::isfinite(seconds) || seconds <= 0) {
                error = "section \"" + label + "\" has a frame that is not [name, positive seconds]";
                return {};
            }
            // The running duration is this frame's start, so it must be read before the frame's
            // own seconds are added: 0.1, 0.1 and 0.5 start at 0, 0.1 and 0.2, and the section
            // lasts 0.7. The sprite frame stays null until parse binds it.
            section.frames.push_back(SamFrame{entry[0].asString(), nullptr, seconds, section.duration});
            section.duration += seconds;
        }
        out.emplace(label, std::move(section));
    }
    return out;
}

} // namespace

const SamSection* SamAnimation::findSection(const std::string& label) const
{
    // The pointer leads into this animation's own map, so a caller that keeps it must also keep
    // the animation retained.
    const auto found = sections_.find(label);
    return found == sections_.end() ? nullptr : &found->second;
}

std::vector<std::string> SamAnimation::getSectionLabels() const
{
    std::vector<std::string> labels;
    for (const auto& [label, section] : sections_)
        labels.push_back(label);
    return labels;
}

SamAnimationCache* SamAnimationCache::getInstance()
{
    // The constructor is private, so std::make_unique could not be used here.
    if (!g_cache) g_cache.reset(new SamAnimationCache());
    return g_cache.get();
}

void SamAnimationCache::destroyInstance()
{
    g_cache.reset();
}

SamAnimation* SamAnimationCache::load(const std::string& path)
{
    // The resolved path is the key, so different spellings that resolve to one file share an entry
    // and its count.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (auto found = entries_.find(fullPath); found != entries_.end()) {
        ++found->second.users;
        return found->second.animation.get();
    }
    bool ownsSheet = false;
    // Nothing is registered until parsing has succeeded, so a failed load leaves the entries
    // unchanged and needs no matching unload.
    RefPtr<SamAnimation> animation = parse(fullPath, ownsSheet);
    if (!animation) return nullptr;
    Entry& entry = entries_[fullPath];
    entry.animation = animation;
    entry.users = 1;
    entry.ownsSheet = ownsSheet;
    return animation.get();
}

// The document is checked in full before the sheet is touched, so those failures have nothing to
// undo. The ownership result has meaning only when an animation is returned.
RefPtr<SamAnimation> SamAnimationCache::parse(const std::string& fullPath, bool& ownsSheet) const
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fullPath)) {
        complain("no such file", fullPath);
        return nullptr;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = files->getFileData(fullPath);
    if (!bytes) return nullptr; // getFileData wrote the line
    Json::Value root;
    std::string errors;
    if (!parseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), root,
                   JsonMode::Document, &errors) ||
        !root.isObject()) {
        complain("not a JSON object", fullPath);
        return nullptr;
    }
    if (!root["version"].isInt() || root["version"].asInt() != 1) {
        complain("\"version\" must be 1", fullPath);
        return nullptr;
    }
    // The isMember test has to come first: indexing a non-const Json::Value by a missing key adds
    // a null member, and the later isMember test would then find a texture.
    if (!root["sheet"].isString() || root["sheet"].asString().empty() ||
        (root.isMember("texture") && (!root["texture"].isString() || root["texture"].asString().empty()))) {
        complain("\"sheet\" (and \"texture\" when given) must be non-empty texts", fullPath);
        return nullptr;
    }
    std::string error;
    std::map<std::string, SamSection> sections = readSections(root["sections"], error);
    if (sections.empty()) {
        complain(error, fullPath);
        return nullptr;
    }

    const std::string sheet = resolveBeside(fullPath, root["sheet"].asString());
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Asked before loading, because afterwards the sheet would count as loaded whoever brought it
    // in.
    ownsSheet = !frames->isSheetLoaded(sheet);
    if (ownsSheet) {
        // The frame cache writes the line when the sheet does not load.
        const bool loaded =
            root.isMember("texture")
                ? frames->addSpriteFramesWithFile(sheet, resolveBeside(fullPath, root["texture"].asString()))
                : frames->addSpriteFramesWithFile(sheet);
        if (!loaded) return nullptr;
    }
    // A sheet already loaded by someone else may also be owned by another
    // loaded file of this cache: ownership stays with that one.
    for (const auto& [otherPath, other] : entries_) {
        // This matters when the sheet was loaded just now although an entry still claims it, as
        // when other code has dropped it from the frame cache. It keeps a sheet to one owner.
        if (other.animation->getSheetPath() == sheet && other.ownsSheet) ownsSheet = false;
    }

    auto animation = RefPtr<SamAnimation>::adopt(new SamAnimation());
    animation->path_ = fullPath;
    animation->sheet_ = sheet;
    for (auto& [label, section] : sections) {
        for (SamFrame& frame : section.frames) {
            if (!frames->hasSpriteFrame(frame.name)) {
                complain("section \"" + label + "\" names the frame \"" + frame.name +
                             "\" that the sheet lacks",
                         fullPath);
                // Undoes only a load made for this file; a sheet that was there before stays for
                // its other users.
                if (ownsSheet) frames->removeSpriteFramesFromFile(sheet);
                return nullptr;
            }
            frame.frame = frames->spriteFrameByName(frame.name);
            const Size size = frame.frame->getOriginalSize();
            // Width and height are maximised separately: frames of 40 x 10 and 20 x 30 give 40 x
            // 30, a size neither frame has.
            animation->size_ = Size{std::max(animation->size_.width, size.width),
                                    std::max(animation->size_.height, size.height)};
        }
    }
    animation->sections_ = std::move(sections);
    return animation;
}

void SamAnimationCache::unload(const std::string& path)
{
    // Resolved again as in load, so the path has to lead to the same file at both calls for the
    // count to go down.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    const auto found = entries_.find(fullPath);
    if (found == entries_.end()) return;
    if (--found->second.users > 0) return;
    // Both values are copied out because erasing the entry destroys it. The erase comes before the
    // search below, which would otherwise find this same entry as the next owner.
    const std::string sheet = found->second.animation->getSheetPath();
    const bool ownsSheet = found->second.ownsSheet;
    entries_.erase(found);
    if (!ownsSheet) return;
    for (auto& [otherPath, other] : entries_) {
        // If a.sam loaded the sheet and b.sam shares it, unloading a.sam passes ownership to
        // b.sam, and unloading b.sam later removes the frames.
        if (other.animation->getSheetPath() == sheet) {
            other.ownsSheet = true; // the sheet stays for that file
            return;
        }
    }
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
}

SamAnimation* SamAnimationCache::find(const std::string& path) const
{
    const auto found = entries_.find(FileUtils::getInstance()->fullPathForFilename(path));
    return found == entries_.end() ? nullptr : found->second.animation.get();
}

int SamAnimationCache::getUseCount(const std::string& path) const
{
    const auto found = entries_.find(FileUtils::getInstance()->fullPathForFilename(path));
    // An entry starts with one user and is erased when its count reaches zero, so 0 here means
    // that the file is not loaded.
    return found == entries_.end() ? 0 : found->second.users;
}

} // namespace engine
