#version 100
// Text from a glyph atlas that holds coverage only (an alpha texture): the
// vertex colour with the atlas's alpha. Vertex shader Textured.vsh.
// Uniform u_texture (sampler2D, unit 0).
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(u_texture, v_texCoord).a);
}
