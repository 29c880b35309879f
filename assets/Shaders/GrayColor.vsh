#version 100
// The grey look of disabled pictures (fragment shader GrayColor.fsh).
// Attributes a_position (vec4, frame pixels), a_texCoord (vec2), a_color (vec4, 0..1);
// uniform u_mvpMatrix (mat4, frame pixels to clip space).
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
