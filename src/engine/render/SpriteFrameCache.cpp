// The sprite-frame cache: sheet parsing, validation against the texture, and unloading by sheet.
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Turns property-list sheets into named frames. A load resolves the plist to a key, reads the
// dictionary, settles the texture, parses and checks the entries into records, and only then fills
// frames_ and sheets_, so a failure at an earlier step leaves both maps as they were. Each name a
// sheet registers carries the key of that sheet, which is how unloading finds its frames again.
// The cache object is made on first use and lives until destroyInstance.
SpriteFrameCache* sharedSpriteFrameCache = nullptr;

/// Reads the "{a,b}" and "{{a,b},{c,d}}" strings of sheets; blanks between
/// tokens are allowed, and every number must be finite.
class BraceReader {
public:
    explicit BraceReader(std::string_view text) : text_(text) {}

    // Stops at the first token that does not match, so on failure a or b may already be
    // overwritten; callers must drop the values when this returns false.
    bool pair(double& a, double& b) { return eat('{') && number(a) && eat(',') && number(b) && eat('}'); }
    bool eat(char c)
    {
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Lets the parsers refuse leftovers: "{1,2} " passes, "{1,2}x" does not.
    bool atEnd()
    {
        skipBlanks();
        return at_ == text_.size();
    }

private:
    void skipBlanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
    }
    bool number(double& value)
    {
        skipBlanks();
        const char* begin = text_.data() + at_;
        const char* end = text_.data() + text_.size();
        // from_chars ignores the locale, so the decimal sign is a point on every system, but it
        // accepts "inf" and "nan"; the isfinite test below turns those away.
        const auto [stop, code] = std::from_chars(begin, end, value);
        if (code != std::errc() || stop == begin || !std::isfinite(value)) return false;
        at_ += static_cast<std::size_t>(stop - begin);
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

bool parsePointString(std::string_view text, Point& point)
{
    BraceReader reader(text);
    return reader.pair(point.x, point.y) && reader.atEnd();
}

bool parseSizeString(std::string_view text, Size& size)
{
    BraceReader reader(text);
    return reader.pair(size.width, size.height) && reader.atEnd();
}

bool parseRectString(std::string_view text, Rect& rect)
{
    BraceReader reader(text);
    return reader.eat('{') && reader.pair(rect.origin.x, rect.origin.y) && reader.eat(',') &&
           reader.pair(rect.size.width, rect.size.height) && reader.eat('}') && reader.atEnd();
}

/// The member `key` of an object, or null.
const Json::Value* member(const Json::Value& object, std::string_view key)
{
    return object.find(key.data(), key.data() + key.size());
}

/// The key of a file: its resolved full path, made normal.
std::string keyForPath(const std::string& path)
{
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // A path that is not absolute or holds a NUL character is used as it is. Otherwise
    // "/a/b/../c.plist" and "/a/c.plist" give the same key, so one sheet does not load twice under
    // two spellings. The normalising works on the text alone and does not follow symbolic links.
    if (!FileUtils::isAbsolutePath(full) || full.find('\0') != std::string::npos) return full;
    return std::filesystem::path(full).lexically_normal().string();
}

/// One frame of a sheet, in the sheet's pixels.
struct FrameRecord {
    std::string name;
    Rect rect;
    bool rotated = false;
    Point offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

/// The key names of one of the two layouts.
struct Layout {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* originalSize;
};
constexpr Layout kFrameLayout{"frame", "offset", "rotated", "sourceSize"};
constexpr Layout kTextureRectLayout{"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

bool withinLimit(double value)
{
    return std::fabs(value) <= kMaxImageDimension;
}

/// Reads and checks one entry of "frames"; false with `reason` set when the
/// entry is malformed or does not fit the texture.
bool readFrame(const std::string& name, const Json::Value& entry, const Texture2D& texture, FrameRecord& out,
               std::string& reason)
{
    out.name = name;
    if (!entry.isObject()) {
        reason = "not a dictionary";
        return false;
    }
    // The entry itself picks the layout by having a "frame" key; the format number in the metadata
    // is not consulted. An entry with neither rectangle key falls to the second layout and is then
    // refused for lack of a rectangle.
    const Layout& keys = entry.isMember(kFrameLayout.rect) ? kFrameLayout : kTextureRectLayout;
    // Returns false both for a missing key and for a value that is not a string, but sets reason
    // only for the latter. The checks below tell the two apart by reason, so it must be empty when
    // readFrame is called.
    const auto stringMember = [&](const char* key, std::string& text) -> bool {
        const Json::Value* value = member(entry, key);
        if (!value) return false;
        if (!value->isString()) {
            reason = std::string("'") + key + "' is not a string";
            return false;
        }
        text = value->asString();
        return true;
    };

    std::string text;
    if (!stringMember(keys.rect, text)) {
        if (reason.empty()) reason = "no rectangle";
        return false;
    }
    if (!parseRectString(text, out.rect)) {
        reason = std::string("bad '") + keys.rect + "' '" + printableName(text) + "'";
        return false;
    }
    out.offset = Point{};
    if (stringMember(keys.offset, text) && !parsePointString(text, out.offset)) {
        reason = std::string("bad '") + keys.offset + "' '" + printableName(text) + "'";
        return false;
    }
    out.originalSize = out.rect.size;
    if (stringMember(keys.originalSize, text) && !parseSizeString(text, out.originalSize)) {
        reason = std::string("bad '") + keys.originalSize + "' '" + printableName(text) + "'";
        return false;
    }
    // An offset or original size of the wrong type skips its parser above and would pass as
    // missing; the reason it left behind is what refuses the entry here.
    if (!reason.empty()) return false;

    out.rotated = false;
    if (const Json::Value* rotated = member(entry, keys.rotated)) {
        if (rotated->isBool()) {
            out.rotated = rotated->asBool();
        } else if (rotated->isIntegral() && (rotated->asInt64() == 0 || rotated->asInt64() == 1)) {
            out.rotated = rotated->asInt64() == 1;
        } else {
            reason = std::string("'") + keys.rotated + "' is not a boolean";
            return false;
        }
    }

    if (const Json::Value* aliases = member(entry, "aliases")) {
        if (!aliases->isArray()) {
            reason = "'aliases' is not an array";
            return false;
        }
        for (const Json::Value& alias : *aliases) {
            if (!alias.isString()) {
                reason = "an alias is not a string";
                return false;
            }
            out.aliases.push_back(alias.asString());
        }
    }

    const Rect& r = out.rect;
    if (r.size.width < 0 || r.size.height < 0 || out.originalSize.width < 0 || out.originalSize.height < 0) {
        reason = "negative size";
        return false;
    }
    if (!withinLimit(r.origin.x) || !withinLimit(r.origin.y) || !withinLimit(r.size.width) ||
        !withinLimit(r.size.height) || !withinLimit(out.originalSize.width) ||
        !withinLimit(out.originalSize.height) || !withinLimit(out.offset.x) || !withinLimit(out.offset.y)) {
        reason = "value out of range";
        return false;
    }
    // A rotated image is stored turned, so it covers height x width texels.
    const double coveredWidth = out.rotated ? r.size.height : r.size.width;
    const double coveredHeight = out.rotated ? r.size.width : r.size.height;
    // The far edge may touch the texture's border but not pass it. A rotated 30 x 50 image at (10,
    // 20) covers 50 x 30 texels, so it needs a texture at least 60 wide and 50 high; unrotated it
    // would need 40 by 70.
    if (r.origin.x < 0 || r.origin.y < 0 || r.origin.x + coveredWidth > texture.getPixelsWide() ||
        r.origin.y + coveredHeight > texture.getPixelsHigh()) {
        reason = "rectangle lies outside the " + std::to_string(texture.getPixelsWide()) + "x" +
                 std::to_string(texture.getPixelsHigh()) + " texture";
        return false;
    }
    return true;
}

/// The texture file a sheet names in its metadata, relative to the plist's
/// folder as the plist was named (so it resolves through the same search
/// paths and language folders); without one, the plist's name with ".png".
bool textureFileOf(const std::string& plist, const Json::Value* metadata, std::string& file,
                   std::string& reason)
{
    const std::size_t slash = plist.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : plist.substr(0, slash + 1);
    if (metadata) {
        if (const Json::Value* name = member(*metadata, "textureFileName")) {
            if (!name->isString() || name->asString().empty()) {
                reason = "'textureFileName' is not a file name";
                return false;
            }
            const std::string given = name->asString();
            // The name "cards.png" in "game/cards.plist" becomes "game/cards.png"; an absolute
            // name is taken as given.
            file = FileUtils::isAbsolutePath(given) ? given : folder + given;
            return true;
        }
    }
    const std::size_t dot = plist.rfind('.');
    // A dot counts as the start of an extension only after the last slash: "game/cards.plist"
    // gives "game/cards.png", while "v1.2/cards" has its dot in the folder and gives
    // "v1.2/cards.png".
    file = (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? plist
                                                                                    : plist.substr(0, dot)) +
           ".png";
    return true;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!sharedSpriteFrameCache) sharedSpriteFrameCache = new SpriteFrameCache();
    return sharedSpriteFrameCache;
}

void SpriteFrameCache::destroyInstance()
{
    // Deleting null does nothing, and the pointer is reset so that a later getInstance makes a
    // new, empty cache.
    delete sharedSpriteFrameCache;
    sharedSpriteFrameCache = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return load(plist, {}, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    return load(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (!texture) {
        logDiagnostic("SpriteFrameCache: cannot load '" + printableName(plist) + "': no texture");
        return false;
    }
    return load(plist, {}, texture);
}

bool SpriteFrameCache::load(const std::string& plist, const std::string& textureFile, Texture2D* givenTexture)
{
    const std::string key = keyForPath(plist);
    // Checked before the file is read, so a repeated load costs a path lookup, and a texture or
    // texture file passed with it is not used.
    if (sheets_.contains(key)) return true;
    const auto fail = [&](const std::string& reason) {
        logDiagnostic("SpriteFrameCache: cannot load '" + printableName(plist) + "': " + reason);
        return false;
    };

    Json::Value root;
    std::string reason;
    // A file that cannot be read has had its diagnostic line from FileUtils.
    if (!loadPropertyListDictionary(key, root, reason)) return reason.empty() ? false : fail(reason);
    const Json::Value* frames = member(root, "frames");
    if (!frames || !frames->isObject()) return fail("no \"frames\" dictionary");
    const Json::Value* metadata = member(root, "metadata");
    // Must come before the lookups in metadata, since a member search in a JSON value that is
    // neither an object nor null is an error in the library.
    if (metadata && !metadata->isObject()) return fail("\"metadata\" is not a dictionary");
    if (metadata) {
        const Json::Value* format = member(*metadata, "format");
        if (format && !(format->isIntegral() && format->asInt64() >= 1 && format->asInt64() <= 3)) {
            return fail(format->isIntegral() ? "unsupported format " + std::to_string(format->asInt64())
                                             : std::string("\"format\" is not a number"));
        }
    }

    // Holds a reference for the rest of the load. A texture handed in wins, then the named texture
    // file, then the one derived from the plist.
    RefPtr<Texture2D> texture(givenTexture);
    if (!texture) {
        std::string file = textureFile;
        if (file.empty() && !textureFileOf(plist, metadata, file, reason)) return fail(reason);
        // A missing or undecodable texture has had its diagnostic line already.
        texture = TextureCache::getInstance()->addImage(file);
        if (!texture) return false;
    }

    std::vector<FrameRecord> records;
    records.reserve(frames->size());
    for (auto it = frames->begin(); it != frames->end(); ++it) {
        FrameRecord record;
        if (!readFrame(it.name(), *it, *texture, record, reason)) {
            return fail("frame '" + printableName(it.name()) + "': " + reason);
        }
        records.push_back(std::move(record));
    }

    for (const FrameRecord& record : records) {
        SpriteFrame* frame = SpriteFrame::createWithPixels(texture.get(), record.rect, record.rotated,
                                                           record.offset, record.originalSize);
        // Aliases share this one frame object, so getName gives the main name whichever name it
        // was found by.
        frame->setName(record.name);
        // Replaces a frame of the same name from an earlier sheet and records this sheet's key
        // instead, so unloading the earlier sheet no longer touches the name.
        frames_[record.name] = Entry{frame, key};
        for (const std::string& alias : record.aliases)
            frames_[alias] = Entry{frame, key};
    }
    // Marked as loaded only after everything succeeded, so a failed load can be tried again.
    sheets_[key] = plist;
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    // A frame keeps the first name it was given; registering it again under a second name adds an
    // entry but does not rename it.
    if (frame->getName().empty()) frame->setName(name);
    frames_[name] = Entry{frame, {}};
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    const auto found = frames_.find(name);
    if (found == frames_.end()) {
        logDiagnostic("SpriteFrameCache: no sprite frame named '" + printableName(name) + "'");
        return nullptr;
    }
    return found->second.frame.get();
}

std::map<std::string, std::string>::const_iterator SpriteFrameCache::findSheet(const std::string& plist) const
{
    // The key is tried first. Path resolution can give another answer once the file is gone, so
    // the name used at load time is compared next, by a scan through the sheets.
    if (auto found = sheets_.find(keyForPath(plist)); found != sheets_.end()) return found;
    return std::find_if(sheets_.begin(), sheets_.end(),
                        [&](const auto& sheet) { return sheet.second == plist; });
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const
{
    return findSheet(plist) != sheets_.end();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    // Drops this one name. Aliases still hold the frame, and the sheet stays listed in sheets_, so
    // isSheetLoaded does not change.
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const auto sheet = findSheet(plist);
    if (sheet == sheets_.end()) return;
    // Copied because erasing the sheet destroys the string the iterator refers to, and the key is
    // still needed to pick out the frames.
    const std::string key = sheet->first;
    sheets_.erase(sheet);
    std::erase_if(frames_, [&](const auto& entry) { return entry.second.sheet == key; });
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    sheets_.clear();
}

} // namespace engine
