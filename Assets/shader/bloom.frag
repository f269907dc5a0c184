// Glow around the pointer. The sprite is drawn a second time through this
// shader: lightened toward a warm white and faded out with the distance
// between the fragment and the pointer (both in window pixels, y up).
#version 110

uniform sampler2D texture;
uniform float mX;
uniform float mY;
uniform float fallOff;      // distance in pixels at which the glow is gone
uniform float fallOffPower; // shape of the fade: < 1 keeps it wide, > 1 tight

void main()
{
    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    float d = distance(gl_FragCoord.xy, vec2(mX, mY));
    float k = pow(clamp(1.0 - d / max(fallOff, 1.0), 0.0, 1.0), max(fallOffPower, 0.01));
    vec3 lit = mix(pixel.rgb, vec3(1.0, 0.94, 0.76), 0.3 * k);
    gl_FragColor = vec4(lit, pixel.a * k);
}
