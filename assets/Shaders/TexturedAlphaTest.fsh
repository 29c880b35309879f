#version 100
// The stencil of a clipping node: the textured program (vertex shader
// Textured.vsh) that drops the pixels whose alpha is at most u_alphaValue
// (float), so only the visible part of the stencil picture clips.
// Uniform u_texture (sampler2D, unit 0).
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;

void main()
{
    vec4 colour = texture2D(u_texture, v_texCoord);
    if (colour.a <= u_alphaValue)
        discard;
    gl_FragColor = colour * v_color;
}
