/*
 * Compares a drawn frame with a stored PNG, or overwrites that PNG when the update variable is
 * set. Mismatches found here go through one local helper, which saves the drawn frame beside the
 * golden picture and builds the message.
 */
#include "support/ImageSnapshot.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "host/offscreen/PngFile.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace testing_support {

testing::AssertionResult matchesImageSnapshot(const offscreen::Pixels& pixels,
                                              const std::string& relativePath, int tolerance)
{
    const std::string path = std::string(BLACKJACK_TEST_FIXTURES) + "/" + relativePath;
    std::string why;
    // Only the exact value "1" switches to writing; unset, "0" or "true" still compare.
    if (const char* update = std::getenv("BLACKJACK_UPDATE_SNAPSHOTS");
        update && std::strcmp(update, "1") == 0) {
        if (!offscreen::writePng(path, pixels, why)) return testing::AssertionFailure() << why;
        return testing::AssertionSuccess();
    }

    // Cuts a ".png" ending before adding the new one: "a/b.png" gives "a/b.actual.png", while
    // "a/b" gives the same name with nothing cut.
    const std::string actualPath =
        path.substr(0, path.size() - (path.ends_with(".png") ? 4 : 0)) + ".actual.png";
    auto fail = [&](const std::string& what) {
        offscreen::writePng(actualPath, pixels, why);
        return testing::AssertionFailure()
               << relativePath << ": " << what << "; the drawn picture is " << actualPath
               << " (BLACKJACK_UPDATE_SNAPSHOTS=1 rewrites the golden one)";
    };
    engine::RefPtr<engine::Image> golden = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    if (!golden->initWithImageFile(path)) return fail("no golden picture");
    // The sizes must agree before the loop below, which reads both buffers at the same offsets.
    if (golden->getWidth() != pixels.width || golden->getHeight() != pixels.height) {
        std::ostringstream what;
        what << "the golden picture is " << golden->getWidth() << "x" << golden->getHeight() << ", the frame "
             << pixels.width << "x" << pixels.height;
        return fail(what.str());
    }
    const std::vector<std::uint8_t>& expected = golden->getData();
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < expected.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            // The subtraction is done in int so it can go negative. With a tolerance of 3, channel
            // values 10 and 13 match, 10 and 14 do not.
            if (std::abs(int(expected[i + c]) - int(pixels.rgba[i + c])) > tolerance) {
                if (differing++ == 0) first = i / 4;
                // Leaves the pixel at its first bad channel, so it counts once however many
                // channels differ.
                break;
            }
        }
    }
    if (differing == 0) return testing::AssertionSuccess();
    std::ostringstream what;
    // Turns the pixel index into column and row: index 1300 in a frame 640 wide is (20, 2).
    what << differing << " pixels differ by more than " << tolerance << ", the first at ("
         << first % static_cast<std::size_t>(pixels.width) << ", "
         << first / static_cast<std::size_t>(pixels.width) << ")";
    return fail(what.str());
}

} // namespace testing_support
