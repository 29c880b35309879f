/*
 * Fetches and keeps the player's photo, and hands out the stake regions with VIP ones in front,
 * sorted on request. `goGetImage` asks the host for the photo at most once until `resetImage`; the
 * bytes arrive in `notifyFileReadDone`, which replaces the image and tells observers. The region
 * getters build a new vector of plain pointers on each call, so sorting never disturbs the order
 * of the owning list.
 */
#include "data/ProfileParam.h"

#include "bridge/NativeInterface.h"
#include "core/NotificationNames.h"
#include "data/RegionParam.h"
#include "engine/notify/NotificationCenter.h"
#include "toolkit/MemoryFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

/// The server's stand-in picture for a player without a photo: not worth a download.
constexpr const char* kDefaultPhotoName = "personalinfo_pic.gif";

using RegionLess = std::function<bool(const RegionParam&, const RegionParam&)>;

/// A region's hot rating as a sort key: a rating that is not a number sorts as 0.
float hotRatingKey(const RegionParam& r)
{
    // NaN compares false with everything, so it would tie with both 1 and 2 although 1 < 2, and
    // `std::stable_sort` needs a consistent order.
    const float rating = r.getHotRating();
    return std::isnan(rating) ? 0.0F : rating;
}

/// What each sort type orders by, smaller first; null for a sort type that keeps list order.
RegionLess smallerFirst(std::uint8_t sortType)
{
    switch (sortType) {
    case ProfileParam::kSortByBetMin:
        return [](const RegionParam& a, const RegionParam& b) { return a.getBetMin() < b.getBetMin(); };
    case ProfileParam::kSortByBetMax:
        return [](const RegionParam& a, const RegionParam& b) { return a.getBetMax() < b.getBetMax(); };
    case ProfileParam::kSortByEnterMin:
        return [](const RegionParam& a, const RegionParam& b) { return a.getEnterMin() < b.getEnterMin(); };
    case ProfileParam::kSortByHotRating:
        return [](const RegionParam& a, const RegionParam& b) { return hotRatingKey(a) < hotRatingKey(b); };
    // An empty function tests as false, which `sorted` takes as the sign to skip sorting.
    default:
        return {};
    }
}

} // namespace

ProfileParam::ProfileParam() : titleList_(engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray())) {}

// Defined here because destroying the `unique_ptr` lists needs the complete `RegionParam`, which
// the header only declares.
ProfileParam::~ProfileParam() = default;

void ProfileParam::notifyFileReadDone(unsigned char* data, unsigned int length, void* /*context*/)
{
    // Dropped first, so bytes that give no file leave no photo rather than the previous one.
    photo_.reset();
    if (MemoryFile* file = MemoryFile::fileWithData(data, length)) {
        file->setFileType(MemoryFile::detectImageType(data, length));
        photo_ = file;
    }
    // Posted even when no image was made, so observers must expect a null photo.
    engine::NotificationCenter::getInstance()->postNotification(notification_names::GetProfileImageDone);
}

bool ProfileParam::goGetImage()
{
    if (haveGetPhotoImage_ || photoUrl_.empty() || photoUrl_.find(kDefaultPhotoName) != std::string::npos)
        return false;
    // Set before the host is asked and not cleared by a failed download; only `resetImage` allows
    // another try, and it also clears the URL, which must then be set anew.
    haveGetPhotoImage_ = true;
    NativeInterface::readFileFromHttpURL(photoUrl_.c_str(), this, this);
    return true;
}

void ProfileParam::resetImage()
{
    haveGetPhotoImage_ = false;
    photoUrl_.clear();
    photo_.reset();
}

void ProfileParam::addRegionParam(std::unique_ptr<RegionParam> region)
{
    // Null is dropped because the getters dereference every entry unchecked.
    if (region) regions_.push_back(std::move(region));
}

void ProfileParam::cleanOutRegionsArray()
{
    // Destroys the regions, so pointers handed out by earlier getter calls dangle from here on.
    regions_.clear();
}

void ProfileParam::cleanOutRegionsArray_quick()
{
    quickRegions_.clear();
}

std::vector<RegionParam*> ProfileParam::getAllRegionsArray() const
{
    return vipFirst(regions_);
}

std::vector<RegionParam*> ProfileParam::getAllRegionsArray_quick() const
{
    return vipFirst(quickRegions_);
}

std::vector<RegionParam*> ProfileParam::getSortRegionParams(std::uint8_t sortType, bool ascending) const
{
    return sorted(regions_, sortType, ascending);
}

std::vector<RegionParam*> ProfileParam::getSortRegionParams_quick(std::uint8_t sortType, bool ascending) const
{
    return sorted(quickRegions_, sortType, ascending);
}

std::vector<RegionParam*> ProfileParam::vipFirst(const Regions& regions)
{
    std::vector<RegionParam*> all;
    all.reserve(regions.size());
    for (const auto& region : regions)
        all.push_back(region.get());
    // Stable, so list order A, V1, B, V2 with V1 and V2 as VIPs becomes V1, V2, A, B.
    std::stable_partition(all.begin(), all.end(), [](const RegionParam* r) { return r->getIsVip(); });
    return all;
}

std::vector<RegionParam*> ProfileParam::sorted(const Regions& regions, std::uint8_t sortType, bool ascending)
{
    std::vector<RegionParam*> all = vipFirst(regions);
    const RegionLess less = smallerFirst(sortType);
    if (!less) return all;
    // The direction travels with the comparison, so two sorts never share it.
    const auto before = [&](const RegionParam* a, const RegionParam* b) {
        // Descending swaps the arguments instead of negating the result, which would put equal
        // keys before each other. Keys 10a, 20, 10b give 20, 10a, 10b.
        return ascending ? less(*a, *b) : less(*b, *a);
    };
    // The border between the groups; with only VIPs it is the end, with none the beginning, and
    // one of the two sorts then has nothing to do.
    const auto firstOther =
        std::find_if(all.begin(), all.end(), [](const RegionParam* r) { return !r->getIsVip(); });
    std::stable_sort(all.begin(), firstOther, before);
    std::stable_sort(firstOther, all.end(), before);
    return all;
}
