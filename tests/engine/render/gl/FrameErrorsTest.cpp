// GL errors a frame leaves behind: read after every frame, each distinct one reported once.
#include "GlFixture.h"

#include "engine/node/Node.h"
#include "engine/render/gl/GlHeaders.h"

#include <algorithm>

namespace testing_support {
namespace {

/// A node whose drawing makes the GL raise an invalid-enum error every frame.
class FaultyNode : public engine::Node {
public:
    GLenum capability = 0x7FFF;
    void draw(engine::Renderer&, const engine::AffineTransform&) const override { glEnable(capability); }
};

class FrameErrors : public GlFixture {};

TEST_F(FrameErrors, AnErrorRepeatedEveryFrameIsReportedOnce)
{
#ifdef NDEBUG
    GTEST_SKIP() << "errors are only reported in debug builds";
#endif
    engine::Scene* scene = runScene();
    scene->addChild(engine::makeAutoreleased<FaultyNode>());
    for (int i = 0; i < 3; ++i)
        frame();
    const auto reported =
        std::count_if(diagnostics().begin(), diagnostics().end(), [](const std::string& line) {
            return line.find("GL error 0x0500 after a frame") != std::string::npos;
        });
    EXPECT_EQ(reported, 1);
    // Drained: the flag is clear once the frame is over.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace testing_support
