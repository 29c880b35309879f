#version 100
// Untextured shapes: colour and gradient layers, progress bars drawn as
// colour. Attributes a_position (vec4, frame pixels), a_color (vec4, 0..1);
// uniform u_mvpMatrix (mat4, frame pixels to clip space).
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying vec4 v_color;

void main()
{
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
}
