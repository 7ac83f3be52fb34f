
vec2 orientVector(vec2 v, int edge) {
    if (edge == 1) return vec2(v.x, -v.y);
    if (edge == 2) return v.yx;
    if (edge == 3) return vec2(-v.y, -v.x);
    return v;
}

#ifdef LID_FRAGMENT_STAGE
// A rolling curved lens: clear glass ahead of it, frosted glass behind.
vec3 lens(Controls c, vec2 axis, vec2 U, float t, float s, float k, int edge, float H) {
    float x = axis.x - 0.5;
    float centre = mix(-0.32, 1.28, t) + 0.105 * cos(5.0 * x + 1.1 * t) - 0.13 * x;
    float v = (axis.y - centre) / 0.192;
    float slope = 0.525 * sin(5.0 * x + 1.1 * t) + 0.13;
    vec2 normal = normalize(orientVector(vec2(0.55 * slope, 1.0), edge));
    float thickness = sqrt(saturate(1.0 - v * v));
    float bend = thickness * k;
    vec2 ray = normal * bend * (0.052 - 0.24 * v);
    float frost = (1.0 - smoothstep(-1.1, -0.1, v)) * 0.060 * s;
    vec3 behind = soften(U, frost * H);
    vec2 dispersion = 0.016 * bend * normal * (0.5 + abs(v));
    vec3 glass = vec3(surfaceSample(c, U + ray + dispersion).r, surfaceSample(c, U + ray).g,
                      surfaceSample(c, U + ray - dispersion).b);
    float fresnel = pow(1.0 - thickness, 3.0) * smoothstep(0.0, 0.18, thickness);
    vec3 reflection = soften(U - 0.47 * ray, 0.003 * H);
    glass = mix(glass, reflection + 0.09, 0.5 * fresnel);
    vec3 colour = mix(behind, glass, smoothstep(0.0, 0.35, thickness));
    float rim = abs(abs(v) - 0.97);
    float caustic = exp(-46.0 * abs(v - 0.74)) + 0.34 * exp(-9.0 * abs(v - 0.66)) +
                    0.28 * exp(-72.0 * abs(v + 0.87)) * pow(0.5 + 0.5 * sin(10.0 * x + 8.0 * t), 3.0);
    float glint = 0.88 * exp(-74.0 * rim) + 0.22 * exp(-8.0 * rim) + 0.56 * caustic;
    vec3 tint = mix(vec3(0.43, 0.76, 1.0), vec3(1.0, 0.80, 0.57), 0.5 + 0.5 * sin(8.0 * x + 6.0 * t));
    return colour * (1.0 - 0.32 * k * exp(-12.0 * abs(v - 1.13))) +
           k * (tint * glint + vec3(0.035, 0.06, 0.10) * thickness);
}

// A halftone screen at 30 degrees whose highlight dots swell until ink and paper trade places.
vec3 printScreen(Controls c, vec2 axis, vec2 U, float t, float s, vec2 G, float H) {
    const mat2 R = mat2(0.866025, 0.5, -0.5, 0.866025);
    vec2 paper = R * (U * G);
    vec2 cell = floor(paper);
    vec3 ink = soften(transpose(R) * (cell + 0.5) / G, 0.16 * H / G.y);
    float luma = dot(ink, vec3(0.27, 0.57, 0.16));
    float levels = max(1.0, c.pattern.x - 1.0);
    float screen = threshold4(cell + 8192.0);
    float density = saturate(floor(pow(luma, 0.72) * levels + screen) / levels);
    float radius = 0.673 * sqrt(density);
    float r = length(fract(paper) - 0.5);
    float aa = clamp(0.45 * length(fwidth(paper)), 0.009, 0.43);
    float dotCover = 1.0 - smoothstep(radius - aa, radius + aa, r);
    float wave = axis.y + 0.18 * sin(4.3 * axis.x + 4.0 * t) + 0.035 * (screen - 0.5);
    float coverage = smoothstep(-0.16, 0.14, 1.84 * t - 0.25 - wave);
    const vec3 coral = vec3(1.0, 0.32, 0.16);
    vec3 tone = mix(vec3(0.18, 0.40, 1.0), vec3(1.0, 0.944, 0.73), smoothstep(0.14, 0.57, luma));
    tone = mix(tone, coral, smoothstep(0.11, 0.5, ink.r - ink.b));
    vec2 n = fract(paper + vec2(0.42, 0.36)) - 0.5;
    float second = 1.0 - smoothstep(0.22 - aa, 0.22 + aa, length(n));
    vec3 printed = mix(vec3(0.022, 0.045, 0.17), tone, dotCover) +
                   coral * 0.88 * second * smoothstep(0.16, 0.65, luma) * (1.0 - dotCover);
    printed *= 0.976 + 0.048 * randomCell(floor(U * vec2(2400.0, 1500.0)));
    if (c.pattern.y > 0.5) printed = vec3(dotCover);
    printed = (printed - 0.5) * max(1.0, s) + 0.5;
    return mix(surfaceSample(c, U), printed, saturate(s) * coverage);
}

// Every tile is a hinged card that tips over, drawn by inverse perspective.
vec3 mosaic(Controls c, vec2 axis, vec2 U, float t, float s, vec2 G, int edge) {
    if (edge >= 2) G = G.yx;
    G = max(vec2(roundAway(G.x), roundAway(G.y)), vec2(2.0));
    vec2 cell = floor(axis * G);
    vec2 centre = (cell + 0.5) / G;
    vec2 p = fract(axis * G) - 0.5;
    float seed = randomCell(cell);
    float delay = 0.51 * centre.y + 0.13 * abs(centre.x - 0.5) + 0.065 * sin(6.28 * centre.x + 2.0 * centre.y) +
                  0.09 * seed;
    float turn = smoothstep(0.0, 0.45, 1.06 * t - max(0.0, delay));
    float angle = 1.53 * turn * s;
    float z = sin(angle);
    p = p / (1.0 - 0.38 * turn);
    float y = p.y / max(0.05, cos(angle) + 0.43 * p.y * z);
    vec2 local = vec2(p.x * (1.0 - 0.43 * z * y), y);
    float border = max(abs(local.x), abs(local.y));
    float cut = 0.5 - 0.026 * turn;
    vec3 surface = surfaceSample(c, U + orientVector(local / G + centre - axis, edge));
    vec3 average = sampleAt(U + orientVector(centre - axis, edge));
    surface = mix(surface, average, 0.58 * smoothstep(0.22, 0.92, turn));
    float bevel = smoothstep(0.414, 0.5, border);
    float facing = saturate(0.52 - 0.57 * local.x + 0.54 * local.y);
    surface *= 1.0 - 0.53 * turn - 0.3 * z * bevel;
    vec3 glint = mix(vec3(0.35, 0.71, 1.0), vec3(1.0, 0.65, 0.35), seed);
    float shine = exp(-48.0 * abs(turn - 0.43 - 0.20 * local.y));
    surface += glint * (shine + 0.33 * z + 0.45 * z * smoothstep(0.39, 0.5, border));
    // Equal edges leave smoothstep undefined; a negative tilt has no real power.
    float aa = max(min(0.18, 0.6 * fwidth(border)), 1e-5);
    float mask = 1.0 - smoothstep(cut - aa, cut + aa, border);
    surface += glint * (0.22 + 0.72 * facing) * bevel * pow(max(z, 0.0), 0.72);
    float chamfer = exp(-21.0 * abs(local.x + local.y + 0.28 - 1.2 * turn));
    surface += 0.38 * glint * chamfer * z;
    vec3 backdrop = 0.095 * average + vec3(0.006, 0.010, 0.036);
    return mix(surfaceSample(c, U), mix(backdrop, surface, mask), smoothstep(0.0, 0.09, turn));
}
#endif
