// Palette icons. invert 1 (the selected column, on its dark strip): a white
// silhouette of the icon's shape. invert 0 (the other columns, over the
// light board): the icon as drawn. The sprite colour tints and fades both.
#version 110

uniform sampler2D texture;
uniform bool invert; // accepts the bool, int or float setters

void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy);
    vec3 colour = invert ? vec3(1.0) : pixel.rgb;
    gl_FragColor = vec4(colour * gl_Color.rgb, pixel.a * gl_Color.a);
}
