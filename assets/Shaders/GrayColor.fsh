#version 100
// The grey look of disabled pictures: the tinted texture turned to its
// luminance (Rec. 601 weights), alpha kept. Uniform u_texture (sampler2D, unit 0).
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, colour.a);
}
