
// The veils: generated, drawn with or without a still.
#ifdef LID_FRAGMENT_STAGE
vec4 irisBlades(vec2 p, float extent, float t, float aa, float sheen, float count) {
    float r = length(p);
    float radius = extent * (1.11 - 1.17 * pow(t, 0.79));
    float angle = atan(p.y, p.x + 0.0000001) + 0.86 * t;
    // A stored count under the slider's least would divide by zero.
    float arc = 6.2831853 / max(count, 5.0);
    float phase = angle / arc + 0.5;
    float sector = (fract(phase) - 0.5) * arc;
    float opening = r * cos(sector) - radius;
    float mask = smoothstep(-aa, aa, opening);
    float leaf = phase - 1.25 * sqrt(max(0.0, opening) + 0.018) + 0.168;
    float u = fract(leaf);
    float seam = min(u, 1.0 - u) * r * arc;
    float glint = exp(-seam / max(aa, 0.0013));
    float state = (floor(leaf) + 0.5) * arc - 1.3 * t;
    float gloss = pow(saturate(0.5 + 0.5 * cos(2.0 * state + 0.9 * r + 0.65 * u)), 4.0);
    vec3 tint = mix(vec3(0.39, 0.62, 0.94), vec3(1.0, 0.54, 0.23), smoothstep(-0.25, 0.55, sin(angle + 1.9 * t)));
    float brushed = sin(330.0 * r + 4.0 * u) * exp(-270.0 * aa);
    float metal = (0.065 + 0.16 * u + 0.24 * gloss + 0.012 * brushed) * (0.64 + 0.36 * cos(4.5 * r - 2.0 * t));
    vec3 colour = vec3(0.62, 0.72, 0.86) * metal * (1.0 - 0.68 * exp(-10.0 * u)) +
                  sheen * tint * (0.55 * glint + 0.15 * gloss * exp(-20.0 * seam));
    float hot = pow(saturate(0.5 + 0.5 * cos(2.0 * angle - 4.0 * t)), 10.0);
    colour += sheen * (tint + 0.6 * hot) *
              (exp(-abs(opening) / max(0.002, aa)) + (0.09 + 0.32 * hot) * exp(-29.0 * abs(opening)));
    return vec4(colour * mask, mask);
}

vec4 drape(vec2 q, float t, float aa, float sheen, float folds) {
    float x = 2.0 * abs(q.x - 0.5);
    float y = q.y;
    float bend = 4.0 * t * (1.0 - t);
    float spread = 1.22 * smoothstep(0.0, 1.0, t) - 0.06;
    float edge = 1.0 - spread + bend * (0.23 * sin(2.9 * y - 0.85) + 0.055 * cos(5.2 * y + 1.0));
    float d = x - edge;
    float mask = smoothstep(-aa, aa, d);
    float side = q.x < 0.5 ? 0.0 : 1.4;
    float u = d / max(0.26, spread + 0.13);
    float cascade = (0.8 - y) * bend * 0.09 * sin(3.6 * u + side);
    float phase = (u + cascade) * folds * 6.28318 + side + 1.8 * sin(2.5 * y + 8.2 * u + side) +
                  0.67 * sin(13.0 * u + 3.2 * y + side) + 0.48 * cos(29.0 * u - 1.7 * y);
    float ridge = saturate(0.5 + 0.5 * cos(phase + 0.33 * sin(phase)));
    float facing = 0.5 + 0.5 * sin(phase - 0.4);
    float fiber = sin(14.0 * phase + 3.0 * y) * saturate(1.0 - 7.0 * fwidth(phase));
    vec3 dye = mix(vec3(0.14, 0.014, 0.14), vec3(0.53, 0.043, 0.135), 0.5 + 0.5 * sin(5.4 * u + 2.9 * y + side));
    float lit = y - 0.26 - 0.28 * x;
    float key = exp(-4.2 * lit * lit);
    vec3 satin = mix(vec3(0.93, 0.22, 0.095), vec3(0.54, 0.21, 0.87), smoothstep(0.2, 0.95, y));
    vec3 body = dye * (0.24 + 0.87 * ridge) +
                sheen * satin * key * (0.31 * pow(facing, 4.0) + 0.43 * pow(ridge, 6.0) + 0.03 * fiber);
    body *= (0.49 + 0.51 * key) * (1.0 - 0.46 * smoothstep(0.55, 1.0, y));
    float nap = randomCell(floor(q * vec2(1900.0, 1160.0))) - 0.5;
    float hem = pow(saturate(0.5 + 0.5 * cos(0.5 * phase + 1.9 * y)), 3.0);
    body = body * (0.84 + 0.21 * hem + 0.105 * nap) +
           sheen * dye * 0.47 * pow(ridge, 16.0) * pow(saturate(1.0 - y), 1.35);
    float rim = exp(-abs(d - 0.009) / max(aa, 0.002)) + 0.34 * exp(-abs(d - 0.023) / max(aa, 0.001));
    body += sheen * vec3(1.0, 0.64, 0.32) * (0.9 * rim + 0.22 * exp(-21.0 * abs(d))) * (0.45 + 0.55 * key);
    return vec4(mask * body, mask + (1.0 - mask) * 0.63 * exp(-15.0 * abs(d)));
}

vec4 tube(vec2 q, float t, float aa, float glow, float lines) {
    vec2 p = 2.0 * (q - 0.5);
    float a = abs(p.x);
    float y = abs(p.y + 0.035 * sin(3.14159 * t) * (1.0 - a * a));
    float radius = 1.14 * pow(1.0 - smoothstep(0.0, 0.76, t), 1.21);
    float reach = 1.12 * (1.0 - smoothstep(0.66, 0.96, t));
    float edge = y * (1.0 + 0.095 * a * a) - radius;
    float d = max(edge, a - reach);
    float mask = smoothstep(-aa, aa, d);
    float scan = 0.5 + 0.5 * cos(6.28318 * q.y * min(238.0, 0.30 / aa));
    float gate = smoothstep(0.0, 0.28, t) * (1.0 - smoothstep(0.86, 1.0, t));
    float raster = lines * gate * (0.26 * scan + 0.15 * a * a);
    vec3 tint = mix(vec3(0.095, 0.79, 1.0), vec3(1.0, 0.24, 0.42), smoothstep(-1.0, 1.0, p.x));
    float dd = abs(d);
    float beam = exp(-dd / max(1.4 * aa, 0.0034));
    float flare = exp(-17.0 * dd) * exp(-2.3 * a * a);
    vec3 energy = (beam * (tint + 0.46) + tint * (0.43 * flare + 0.64 * exp(-69.0 * dd))) * glow * gate;
    float spot = exp(-108.0 * dot(p, p)) * smoothstep(0.61, 0.91, t);
    return vec4(energy + spot * gate * glow, saturate(mask + (1.0 - mask) * raster));
}

// Premultiplied light over what remains of the desktop.
vec4 veil(vec2 axis, Controls c, int mode, float light) {
    int edge = int(c.frame.z);
    vec2 pixels = vec2(c.pattern.z, c.frame.w);
    if (edge >= 2) pixels = pixels.yx;
    vec2 scale = pixels / min(pixels.x, pixels.y);
    float t = saturate(c.frame.x);
    float aa = 0.88 / min(pixels.x, pixels.y);
    float s = c.optics.x;
    float k = c.optics.y;
    vec4 layer;
    if (mode == 12)
        layer = irisBlades((axis - 0.5) * scale, 0.5 * length(scale), t, aa, s, k);
    else if (mode == 13)
        layer = drape(axis, t, aa, s, k);
    else
        layer = tube(axis, t, 0.9 / pixels.y, s, k);
    layer *= smoothstep(0.0, 0.085, t);
    float fade = 1.0 - smoothstep(0.82, 1.0, t);
    float through = (1.0 - layer.a) * light;
    vec3 colour = saturate(layer.rgb) * fade;
    return vec4(colour, max(1.0 - through, max(colour.r, max(colour.g, colour.b))));
}
#endif
