// A recreated context: every texture comes back, from its file or from the pixels it kept.
#include "GlFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/BuiltinPrograms.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/ReleasedNames.h"

#include <EGL/egl.h>

#include <GLES2/gl2.h>

#include <fstream>
#include <initializer_list>
#include <iterator>

namespace testing_support {
namespace {

// Checks what happens to GL names and texture pixels when the context goes away, is replaced or is
// not current at the moment an object dies. The helpers make an uploaded texture with a reference
// owned by the test, and drop last references while no context is current. The tests then either
// draw a frame, recreate the context or build a new view, and ask GL whether the old names still
// exist. Names released without a context wait in a list whose length releasedNameCount gives, and
// that list must be empty again at the end.
class ContextLoss : public GlFixture {
protected:
    /// A texture of one colour, uploaded, held by the caller.
    engine::Texture2D* uploadedTexture(const std::string& name, engine::Color4B colour)
    {
        engine::Image* image = engine::Image::createWithImageFile(
            writePicture(name + ".png", 4, 4, [&](int, int) { return colour; }));
        if (!image) return nullptr;
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image, name);
        // The extra reference carries the texture past a drain of the autorelease pool; the test
        // has to give it back.
        texture->retain();
        // The returned name is ignored: the call is made for the upload it causes while the
        // context is current.
        texture->glName();
        return texture;
    }
    /// The surface's thread lets the context go, the last references go after
    /// it, then the context is current again.
    void releaseWithoutTheContext(std::initializer_list<engine::RefCounted*> objects)
    {
        ASSERT_TRUE(eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
        for (engine::RefCounted* object : objects)
            object->release();
        // The pool still holds a reference of its own, so the objects die here and not at
        // release(). The drain must come before makeCurrent, or the names would be freed directly
        // and the deferred path would go untested.
        engine::AutoreleasePool::current().drain();
        ASSERT_TRUE(context_->makeCurrent());
    }
};

TEST_F(ContextLoss, FileTexturesReadTheirFileAgainAndByteTexturesKeepTheirPixels)
{
    engine::Scene* scene = runScene();
    const std::string file = writePicture("felt.png", 8, 8, [](int, int) { return kGreen; });
    engine::Sprite* fromFile = engine::Sprite::create(file);
    // Scaled to 16 x 16 and centred at x 16 and x 48, the two sprites do not overlap, so the
    // pixels sampled at their centres show one texture each.
    fromFile->setScale(2);
    fromFile->setPosition(16, 32);
    scene->addChild(fromFile);

    // A downloaded photo: bytes with no file behind them (the file goes at once).
    const std::string photoFile = writePicture("photo.png", 8, 8, [](int, int) { return kBlue; });
    std::ifstream in(photoFile, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    // With the file gone, the kept pixels are the only source the photo can be restored from.
    std::remove(photoFile.c_str());
    engine::Image* photo = engine::Image::createWithImageData(bytes);
    ASSERT_TRUE(photo);
    engine::Texture2D* photoTexture = engine::TextureCache::getInstance()->addImage(photo, "photo:alice");
    engine::Sprite* fromBytes = engine::Sprite::createWithTexture(photoTexture);
    fromBytes->setScale(2);
    fromBytes->setPosition(48, 32);
    scene->addChild(fromBytes);

    engine::Texture2D* feltTexture = fromFile->getTexture();
    // This differs from a headless run, where a file texture keeps no pixels because no upload
    // will follow.
    EXPECT_TRUE(feltTexture->hasPixels()) << "a drawing view uploads them soon: kept until then";
    drawn();
    EXPECT_EQ(feltTexture->getUploadCount(), 1);
    EXPECT_FALSE(feltTexture->hasPixels()) << "a file texture gives its pixels up once uploaded";
    EXPECT_TRUE(photoTexture->hasPixels()) << "bytes with nothing behind them are kept";
    drawn();
    EXPECT_EQ(feltTexture->getUploadCount(), 1) << "uploaded once";

    recreateContext();
    // No frame has been drawn since the context was recreated, so the second upload comes from the
    // restore itself.
    EXPECT_EQ(feltTexture->getUploadCount(), 2) << "the restore uploads the cache again";
    const offscreen::Pixels pixels = drawn();
    EXPECT_TRUE(near(pixel(pixels, 16, 32), kGreen));
    EXPECT_TRUE(near(pixel(pixels, 48, 32), kBlue));
    EXPECT_EQ(photoTexture->getUploadCount(), 2);
    EXPECT_TRUE(diagnostics().empty());
}

TEST_F(ContextLoss, AReleasedTextureFreesItsGlName)
{
    engine::Image* image =
        engine::Image::createWithImageFile(writePicture("banner.png", 4, 4, [](int, int) { return kRed; }));
    ASSERT_TRUE(image);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "banner");
    texture->retain();
    const unsigned name = texture->glName();
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(glIsTexture(name));
    texture->release();
    // The pool's reference is the last one. The context is current here, so the name is freed at
    // once and not at a later frame.
    engine::AutoreleasePool::current().drain();
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(ContextLoss, NamesReleasedWithoutTheContextAreFreedAtItsNextFrame)
{
    runScene();
    engine::Texture2D* texture = uploadedTexture("badge", kBlue);
    ASSERT_TRUE(texture);
    engine::ShaderProgram* program = engine::ShaderProgram::createWithSources(
        engine::gl::kColourVertexSource, engine::gl::kColourFragmentSource, "released");
    program->retain();
    // The numbers are copied out now because the objects will be gone when GL is asked about them.
    const unsigned textureName = texture->glName();
    const unsigned programName = program->glName();
    ASSERT_NE(textureName, 0u);
    ASSERT_NE(programName, 0u);

    releaseWithoutTheContext({texture, program});
    EXPECT_TRUE(glIsTexture(textureName)) << "nothing could free it without the context";
    EXPECT_TRUE(glIsProgram(programName));
    // Drawing a frame is what works off the waiting names, so the checks before and after it
    // differ only by this call.
    frame();
    EXPECT_FALSE(glIsTexture(textureName)) << "the next frame with the context frees it";
    EXPECT_FALSE(glIsProgram(programName));
    EXPECT_EQ(engine::gl::releasedNameCount(), 0u);
}

TEST_F(ContextLoss, NamesReleasedWithoutTheContextDieWithIt)
{
    runScene();
    engine::Texture2D* texture = uploadedTexture("badge", kBlue);
    ASSERT_TRUE(texture);
    releaseWithoutTheContext({texture});

    // The new context may hand the same number out again: it is not the old texture's.
    recreateContext();
    engine::Texture2D* fresh = uploadedTexture("other", kRed);
    ASSERT_TRUE(fresh);
    const unsigned freshName = fresh->glName();
    // If the old name were still waiting, this frame would delete it, and with it the new texture
    // whenever both have the same number.
    frame();
    EXPECT_TRUE(glIsTexture(freshName)) << "a name of the new context is not deleted for the old one";
    EXPECT_EQ(engine::gl::releasedNameCount(), 0u);
    // This returns the reference that uploadedTexture took.
    fresh->release();
}

TEST_F(ContextLoss, NamesReleasedWithoutTheContextDieWithItWhenARestartedRunMakesANewView)
{
    runScene();
    // A program shows a stale delete more clearly than a texture: GL reports an error for an
    // unknown program number, while glDeleteTextures silently ignores unknown names.
    engine::ShaderProgram* program = engine::ShaderProgram::createWithSources(
        engine::gl::kColourVertexSource, engine::gl::kColourFragmentSource, "released");
    program->retain();
    ASSERT_NE(program->glName(), 0u);
    releaseWithoutTheContext({program});

    // The host starts the library again on a new surface: a new view, no context-loss report.
    context_.reset();
    std::string why;
    context_ = offscreen::OffscreenContext::create(kSide, kSide, why);
    ASSERT_TRUE(context_) << why;
    // Installing the new view is the only sign that the context has changed, so the waiting names
    // have to be dropped on this path as well.
    engine::Director::getInstance()->setOpenGLView(
        std::make_unique<engine::View>(frameSize(), engine::ViewSurface::HostContext));
    runScene();
    frame();
    // Other diagnostics are allowed; only a GL error would point to a delete carried over from the
    // old context.
    for (const std::string& line : diagnostics())
        EXPECT_EQ(line.find("GL error"), std::string::npos)
            << line << ": the old context's program was deleted here";
    EXPECT_EQ(engine::gl::releasedNameCount(), 0u);
}

TEST_F(ContextLoss, TheTextureSizeLimitComesFromTheContext)
{
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getMaxTextureSize(),
              engine::gl::maxTextureSize());
    EXPECT_GE(engine::gl::maxTextureSize(), 2048);
}

} // namespace
} // namespace testing_support
