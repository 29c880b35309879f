#version 100
// Untextured shapes: colour and gradient layers, progress bars drawn as
// colour. Attributes a_position (vec4, points), a_color (vec4, 0..1);
// uniform u_mvp (mat4, points to clip space).
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec4 v_color;

void main()
{
    gl_Position = u_mvp * a_position;
    v_color = a_color;
}
