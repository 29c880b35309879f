// GLSL ES 1.00 sources of the built-in programs.
#include "engine/render/gl/BuiltinPrograms.h"

namespace engine::gl {

// Holds the GLSL text of three programs: textured, glyph and flat colour. The glyph fragment stage
// is paired with the textured vertex stage, so their varyings must keep matching. The uniform
// names are the ones buildProgram looks up, and each literal opens directly with its version
// directive, which GLSL ES wants first.
const char* const kTexturedVertexSource = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kTexturedFragmentSource = R"(#version 100
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// An alpha-only texture samples with rgb 0, so multiplying by the whole sample would draw black
// text.
const char* const kGlyphFragmentSource = R"(#version 100
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(u_texture, v_texCoord).a);
}
)";

const char* const kColourVertexSource = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
}
)";

const char* const kColourFragmentSource = R"(#version 100
precision mediump float;
varying lowp vec4 v_color;
void main()
{
    gl_FragColor = v_color;
}
)";

} // namespace engine::gl
