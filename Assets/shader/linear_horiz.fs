// Horizontal pass of a two-pass Gaussian blur (9 taps). The step is one
// screen pixel, measured from the texture coordinates themselves.
#version 110

uniform sampler2D texture;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    float px = abs(dFdx(uv.x)) * 1.5;
    vec2 o1 = vec2(px * 1.3846153846, 0.0);
    vec2 o2 = vec2(px * 3.2307692308, 0.0);
    vec4 sum = texture2D(texture, uv) * 0.2270270270;
    sum += texture2D(texture, uv + o1) * 0.3162162162;
    sum += texture2D(texture, uv - o1) * 0.3162162162;
    sum += texture2D(texture, uv + o2) * 0.0702702703;
    sum += texture2D(texture, uv - o2) * 0.0702702703;
    gl_FragColor = sum * gl_Color;
}
