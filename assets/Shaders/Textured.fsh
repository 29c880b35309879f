#version 100
// The default textured program: the texture tinted by the vertex colour
// (opacity included). Uniform u_texture (sampler2D, unit 0).
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
