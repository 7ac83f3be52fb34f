
// Positive where the burning front has passed.
float dustFront(vec2 axis, float t) {
    return 1.46 * t - 0.23 - axis.y + 0.132 * sin(5.8 * axis.x + 4.3 * t) + 0.046 * sin(17.4 * axis.x - 8.0 * t) +
           0.013 * sin(53.3 * axis.x + 14.0 * t);
}

// The picture burns away behind a ragged front and leaves dust (the particle pass).
vec3 dissolve(Controls c, vec2 axis, vec2 U, float t, float s) {
    float n = randomCell(floor(600.0 * axis));
    float front = dustFront(axis, t);
    float age = front + 0.095 * (n - 0.5);
    vec3 colour0 = surfaceSample(c, U);
    vec3 afterglow = vec3(0.025, 0.022, 0.082) + 0.16 * colour0;
    vec3 flame = mix(vec3(0.46, 0.56, 1.0), vec3(1.0, 0.53, 0.23), smoothstep(0.18, 0.80, axis.x));
    vec3 glow = flame * (exp(-19.0 * abs(front)) * (0.20 + 0.29 * n) + 0.21 * exp(-94.0 * abs(age)));
    vec3 burnt = mix(colour0, afterglow, smoothstep(-0.03, 0.04, age)) + glow;
    if (c.pattern.y > 0.5) burnt = vec3(dot(burnt, vec3(0.21, 0.72, 0.07)));
    return mix(colour0, burnt, smoothstep(0.0, 0.1, t) * saturate(s));
}

// How much of a particle shows at its age (u is the age as a share of its life).
float dustAlpha(Controls c, float age, float u, float t) {
    return smoothstep(-0.012, 0.035, age) * (1.0 - smoothstep(0.14, 1.0, u)) *
           (1.0 - c.optics.z * smoothstep(0.58, 1.0, t)) * saturate(c.optics.x);
}

#ifdef LID_dustVertex
// The largest point the driver draws.
uniform float lidPointLimit;
out vec4 dustColour;  // colour with the particle's alpha
out float dustFlare;
void dustVertex() {
    Controls c = record();
    int columns = int(c.pattern.z);
    int rows = int(c.pattern.w);
    int id = gl_VertexID;
    vec2 cell = vec2(float(id % columns), float(id / columns));
    vec2 seed = vec2(randomCell(cell), randomCell(cell + 819.0));
    vec2 start = (cell + seed) / vec2(float(columns), float(rows));
    int edge = int(c.frame.z);
    float t = saturate(c.frame.x);
    vec2 axis = orient(start, edge);
    float age = dustFront(axis, t) + 0.095 * (seed.x - 0.5);
    if (age < -0.012 || age > 0.64) {
        gl_Position = vec4(-2.0, -2.0, 0.0, 1.0);
        gl_PointSize = 1.0;
        dustColour = vec4(0.0);
        dustFlare = 0.0;
        return;
    }
    float s = c.optics.x;
    float k = c.optics.y;
    float u = saturate(age / 0.64);
    float phase = 9.0 * axis.x + 6.0 * t + 1.5 * seed.y;
    float speed = 0.65 + 1.35 * seed.x;
    vec2 drift = vec2(0.105 * sin(phase + 4.0 * u) + 0.09 * (seed.y - 0.5), -0.33 * speed);
    drift.x += 0.048 * sin(2.0 * phase + 9.0 * u) * sin(3.14159 * u);
    vec2 position = axis + drift * pow(u, 0.83) * s;
    vec2 size = imageSize();
    vec3 image = sampleAt(mapContent(start, t, size.x / size.y, c.transform));
    vec3 spark = mix(vec3(0.39, 0.57, 1.0), vec3(1.0, 0.68, 0.33), smoothstep(0.56, 0.78, seed.y));
    vec3 colour = 1.28 * image + spark * (0.40 + 0.52 * seed.x);
    if (c.pattern.y > 0.5) colour = vec3(dot(colour, vec3(0.21, 0.72, 0.07)));
    vec2 p = orient(position, edge);
    gl_Position = vec4(2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, 0.0, 1.0);
    float flare = smoothstep(0.987, 1.0, seed.y);
    gl_PointSize = clamp(c.frame.w / 900.0 * k * (0.54 + 1.68 * pow(seed.y, 6.0) + 4.1 * flare), 1.0, lidPointLimit);
    dustColour = vec4(colour, dustAlpha(c, age, u, t));
    dustFlare = flare;
}
#endif

#ifdef LID_dustFragment
in vec4 dustColour;
in float dustFlare;
void dustFragment() {
    vec2 p = gl_PointCoord - 0.5;
    float r2 = dot(p, p);
    float glow = 0.85 * exp(-35.0 * r2) + 0.23 * exp(-11.0 * r2);
    float rays = exp(-138.0 * min(abs(p.x), abs(p.y))) * exp(-11.0 * r2);
    glow = mix(glow, 0.82 * exp(-126.0 * r2) + 0.11 * glow + 0.47 * rays, dustFlare);
    // Added to the frame's light; the blend keeps the frame's alpha.
    lidColor = vec4(dustColour.rgb * dustColour.a * glow, 0.0);
}
#endif
