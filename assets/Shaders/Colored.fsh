#version 100
// Untextured shapes: the vertex colour as it is.
precision mediump float;
varying vec4 v_color;

void main()
{
    gl_FragColor = v_color;
}
