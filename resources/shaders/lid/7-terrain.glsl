
// A wire-frame relief of the picture that tilts away, drawn over the dark base without a depth
// buffer: row by row from the moving edge, later cells over earlier ones.
#ifdef LID_terrainVertex
out vec2 terrainGrid;
out vec2 terrainSource;
out float terrainElevation;
out float terrainShade;
void terrainVertex() {
    const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0),
                                    vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0, 1.0));
    Controls c = record();
    int columns = int(c.pattern.z);
    int rows = int(c.pattern.w);
    int id = gl_VertexID;
    int index = id / 6;
    vec2 grid = vec2(float(index % columns), float(index / columns)) + corners[id % 6];
    vec2 axis = grid / vec2(float(columns), float(rows));
    float t = saturate(c.frame.x);
    int edge = int(c.frame.z);
    float lift = smoothstep(0.0, 0.84, t);
    vec2 size = imageSize();
    vec2 source = mapContent(orient(axis, edge), t, size.x / size.y, c.transform);
    // About 38 texels over the height, so text does not spike the mesh.
    float level = max(1.0, log2(size.y / 38.0));
    float lum = dot(textureLod(lidImage, source, level).rgb, vec3(0.21, 0.72, 0.07));
    float spine = sin(12.0 * axis.y - 6.0 * t + cos(6.7 * axis.x));
    float ridges = sin(23.0 * axis.x - 4.4 * t + spine) * cos(16.0 * axis.y + spine);
    float elevation = 0.78 * lum + 0.12 * spine + 0.035 * ridges;
    float tilt = min(1.5, lift * (0.89 + 0.47 * c.optics.w));
    float z = (axis.y - 0.5) * sin(tilt);
    float depth = 1.0 - 0.84 * z;
    vec2 q = vec2(axis.x - 0.5, (axis.y - 0.5) * cos(tilt));
    q.y += lift * (0.09 - 0.46 * c.optics.x * elevation);
    q = q / depth + 0.5;
    vec2 p = orient(q, edge);
    gl_Position = vec4(2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, 0.0, 1.0) * depth;
    terrainGrid = grid;
    terrainSource = source;
    terrainElevation = elevation;
    terrainShade = 1.0 - c.optics.z * smoothstep(0.18, 1.0, t) * (1.0 - 0.4 * axis.y);
}
#endif

#ifdef LID_terrainFragment
in vec2 terrainGrid;
in vec2 terrainSource;
in float terrainElevation;
in float terrainShade;
void terrainFragment() {
    Controls c = record();
    float t = saturate(c.frame.x);
    vec2 line = abs(fract(terrainGrid - 0.5) - 0.5) / max(fwidth(terrainGrid), vec2(0.0001));
    float wire = 1.0 - smoothstep(0.05, 1.15, min(line.x, line.y));
    vec3 pigment = surfaceSample(c, terrainSource);
    vec3 hue = mix(vec3(0.14, 0.28, 0.97), vec3(0.08, 0.97, 0.98), smoothstep(0.1, 0.49, terrainElevation));
    hue = mix(hue, vec3(1.0, 0.61, 0.28), smoothstep(0.51, 0.90, terrainElevation));
    float pulse = exp(-34.0 * abs(terrainElevation - 1.0 + 1.27 * t));
    // Window y runs upwards here; the light comes from the top of the screen.
    vec2 slope = vec2(dFdx(terrainElevation), -dFdy(terrainElevation)) * c.frame.w;
    vec3 normal = normalize(vec3(-0.24 * slope.x, -0.24 * slope.y, 1.0));
    float grazing = saturate(dot(normal, normalize(vec3(-0.47, -0.61, 0.63))));
    float strata = 20.0 * terrainElevation;
    float contour = (1.0 - smoothstep(0.0, 0.85, abs(fract(strata - 0.5) - 0.5) / max(0.001, fwidth(strata)))) *
                    (1.0 - smoothstep(0.11, 0.5, fwidth(strata)));
    vec3 graph = 0.105 * pigment + hue * (0.034 + 0.18 * grazing + 0.56 * wire + 0.31 * pulse + 0.28 * contour) +
                 vec3(0.31, 0.69, 0.91) * pow(grazing, 10.0) * (0.37 + 0.38 * pulse);
    vec3 colour = mix(pigment, graph, smoothstep(0.02, 0.49, t));
    lidColor = vec4(colour * terrainShade * (1.0 - smoothstep(0.88, 1.0, t)), 1.0);
}
#endif
