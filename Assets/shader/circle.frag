// Corner cable: the texture holds a quarter ring around its top-left corner
// (radius about 0.82 to 1.0 of the texture size); the band is painted in
// exactly circle_color_v3, opaque wherever the texture is.
#version 110

uniform sampler2D tex0;
uniform float border;          // tolerance around the band, in texture units
uniform float circle_radius;   // middle of the band's inner half
uniform vec3 circle_color_v3;  // the cable colour
uniform vec2 circle_center;    // the ring's centre in texture coordinates

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    float alpha = texture2D(tex0, uv).a;
    // Keep only the band: nothing inside circle_radius - border or beyond
    // the texture's own ring (radius 1) plus the border.
    float r = distance(uv, circle_center);
    float inner = circle_radius - border;
    float band = step(inner, r) * step(r, 1.0 + border);
    gl_FragColor = vec4(circle_color_v3, alpha * band * gl_Color.a);
}
