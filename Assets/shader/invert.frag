// Colour inversion of whatever is drawn through it (the information bar is a
// plain shape, so the vertex colour is what gets inverted).
#version 110

void main()
{
    gl_FragColor = vec4(vec3(1.0) - gl_Color.rgb, gl_Color.a);
}
