// The pack's font face, read once for every test that measures or draws with it.
#pragma once

#include "engine/render/font/FontFace.h"
#include "engine/render/font/FreeTypeFonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

inline std::string packedFontPath()
{
    return std::string(BLACKJACK_ASSET_DIR) + engine::kLabelFontFile;
}

/// Null (with a test failure) when the build did not pack the font.
inline std::shared_ptr<const engine::FontFace> packedFace()
{
    static const std::shared_ptr<const engine::FontFace> face = [] {
        std::vector<std::uint8_t> bytes;
        if (std::FILE* in = std::fopen(packedFontPath().c_str(), "rb")) {
            std::uint8_t chunk[1 << 16];
            for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
                bytes.insert(bytes.end(), chunk, chunk + got);
            std::fclose(in);
        }
        std::string error;
        return std::shared_ptr<const engine::FontFace>(engine::FontFace::fromBytes(std::move(bytes), error));
    }();
    EXPECT_TRUE(face) << "no font at " << packedFontPath();
    return face;
}

} // namespace testing_support
