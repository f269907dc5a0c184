// Straight cable: the white core of the texture takes the sprite colour; the
// band is centred on `height` (texture units, 0.5 is the middle).
#version 110

uniform sampler2D tex0;
uniform float height;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 pixel = texture2D(tex0, uv);
    float inBand = 1.0 - smoothstep(0.5, 0.56, abs(uv.y - height));
    gl_FragColor = vec4(gl_Color.rgb * pixel.rgb, gl_Color.a * pixel.a * inBand);
}
