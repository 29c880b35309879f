// Offscreen frames of the desktop host, written as PNG.
#include "host/desktop/FramePictures.h"

#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"
#include "engine/render/gl/GlContext.h"
#include "host/offscreen/OffscreenContext.h"
#include "host/offscreen/PngFile.h"

#include <cstdio>

namespace desktop {

// Creates the offscreen context first, then builds the object as ofCurrentContext does and hands
// it the context, which therefore lives as long as the pictures do.
std::unique_ptr<FramePictures> FramePictures::open(const std::string& folder, int width, int height,
                                                   std::FILE* diagnostics)
{
    std::string why;
    std::unique_ptr<offscreen::OffscreenContext> context =
        offscreen::OffscreenContext::create(width, height, why);
    if (!context) {
        std::fprintf(diagnostics, "--png: no offscreen context (%s); no pictures are written\n", why.c_str());
        return nullptr;
    }
    // A context of its own: nothing the library made in an earlier one lives in it.
    engine::gl::contextLost();
    std::unique_ptr<FramePictures> pictures = ofCurrentContext(folder, width, height);
    pictures->context_ = std::move(context);
    return pictures;
}

std::unique_ptr<FramePictures> FramePictures::ofCurrentContext(const std::string& folder, int width,
                                                               int height)
{
    std::unique_ptr<FramePictures> pictures(new FramePictures());
    // File names are appended directly, so "shots" becomes "shots/" while "shots/" stays. An empty
    // folder stays empty, because adding a slash would point at the file system's root.
    pictures->folder_ = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    pictures->width_ = width;
    pictures->height_ = height;
    return pictures;
}

// Defined here because the unique_ptr member needs the complete OffscreenContext type to delete
// it, and the header only declares that type.
FramePictures::~FramePictures() = default;

std::string FramePictures::fileName(double seconds, const engine::Scene* scene)
{
    char time[32];
    // The width of seven counts the point and decimals: 3.5 gives "0003.50". Zero padding keeps
    // names in time order up to 9999.99; longer times simply take more places.
    std::snprintf(time, sizeof time, "%07.2f", seconds);
    return std::string(time) + "-" + (scene ? engine::nodeClassName(*scene) : std::string("none")) + ".png";
}

bool FramePictures::write(double seconds, const engine::Scene* scene, std::FILE* diagnostics)
{
    const std::string path = folder_ + fileName(seconds, scene);
    std::string why;
    // Reads the framebuffer at the size given on creation, so the context being photographed must
    // be current at this call.
    if (offscreen::writePng(path, offscreen::readFramebuffer(width_, height_), why)) return true;
    std::fprintf(diagnostics, "--png: %s\n", why.c_str());
    return false;
}

} // namespace desktop
