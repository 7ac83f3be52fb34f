
#ifdef LID_lidFragment
in vec2 pointUv;
void lidFragment() {
    Controls c = record();
    vec2 uv = pointUv;
    float t = saturate(c.frame.x);
    int mode = int(c.frame.y);
    int edge = int(c.frame.z);
    vec2 axis = orient(uv, edge);
    float d = saturate(1.0 - axis.y);  // 1 at the moving edge, 0 at the hinge

    // The lid's shadow grows from the moving edge; the screen fades to black from 0.64 on.
    float fold = 0.45 * t;
    float base = (1.0 - smoothstep(0.64, 1.0, t)) * (1.0 - 0.45 * t * t);
    float light = base * exp(-14.09 * pow(fold, 1.546) * pow(d, 1.85));
    if (c.optics.z < 1.0) light = mix(1.0, light, c.optics.z);
    if (mode <= 0 && t > 0.0) {
        // Fixed per pixel against banding, so a still shadow does not shimmer.
        float g = randomCell(floor(gl_FragCoord.xy)) - 0.5;
        light = saturate(light + g * min(1.0, 8.0 * min(light, 1.0 - light)) / 255.0);
    }
    if (mode < 0) {
        lidColor = vec4(0.0, 0.0, 0.0, 1.0 - light);
        return;
    }
    if (mode >= 12 && mode <= 14) {
        vec4 layer = veil(axis, c, mode, light);
        lidColor = c.pattern.w < 0.5 ? layer : vec4(layer.rgb + (1.0 - layer.a) * surfaceSample(c, uv), 1.0);
        return;
    }
    if (mode == 0 || t == 0.0) {
        lidColor = vec4(surfaceSample(c, uv) * light, 1.0);
        return;
    }
    if (mode == 11) {
        lidColor = vec4(0.005, 0.008, 0.025, 1.0);
        return;
    }

    float s = c.optics.x;
    float k = c.optics.y;
    vec2 size = imageSize();
    float H = size.y;
    float aspect = size.x / size.y;
    vec2 canvas = vec2(aspect, 1.0) * c.frame.w;
    float cellSize = max(1.0, k * c.frame.w / 900.0);
    vec2 shape = edge < 2 ? vec2(aspect, 1.0) : vec2(1.0, aspect);
    float envelope = smoothstep(0.0, 0.51, t) * (0.52 + 0.48 * d);
    float amount = s * envelope;

    // The screen folds away about the hinge.
    float angle = 1.23 * t * c.optics.w;
    float lift = sin(angle) * d;
    float perspective = 1.0 / (1.0 - 0.16 * lift);
    float y = (d * cos(angle) - 0.055 * lift) * perspective;
    vec2 q = vec2(0.5 + (axis.x - 0.5) * perspective, 1.0 - y);
    float side = max(0.0, abs(q.x - 0.5) - 0.49);
    float vignette = 1.0 - smoothstep(0.0, 0.085, side) * smoothstep(0.0, 0.35, t);

    if (mode == 4) {
        float band = floor(44.0 * q.y);
        float key = randomCell(vec2(band, 9.0));
        q.x += 0.105 * envelope * k * sin(19.0 * t + 33.0 * key) * smoothstep(0.45, 0.92, key);
    }
    float water = 0.0;
    if (mode == 7) {
        float x = q.x - 0.5;
        float phase = 6.2831853 * (d * k - 1.6 * t) + 0.86 * sin(5.0 * x + 3.4 * t) + 2.1 * x * x;
        float ripple = 2.26 * phase + 0.43 * cos(11.0 * x - 0.27 * phase);
        float slope = cos(phase) + 0.31 * cos(ripple);
        water = amount * (0.29 * exp(-11.0 * abs(slope - 0.74)) + 0.12 * pow(saturate(sin(phase)), 6.0) -
                          0.074 * max(0.0, -slope));
        q.y += 0.037 * amount * (sin(phase) + 0.13 * sin(ripple));
        q.x += 0.046 * amount * (slope * x + 0.13 * sin(ripple));
    }

    vec2 U = orient(q, edge);
    if (any(notEqual(c.transform, vec4(0.0)))) {
        U = mapContent(U, t, aspect, c.transform);
        vec2 outside = abs(U - 0.5) - 0.5;
        vignette *= 1.0 - smoothstep(0.0, 0.022, max(outside.x, outside.y));
    }

    vec3 colour;
    if (mode == 1) {
        float grow = pow(t, 1.34);
        float radius = H * (0.004 + 0.108 * d * d) * grow;
        if (k != 1.0) radius = mix(0.112 * H * grow, radius, k);
        colour = soften(U, radius * s);
    } else if (mode == 2) {
        colour = lens(c, axis, U, t, s, k, edge, H);
    } else if (mode == 3) {
        colour = printScreen(c, axis, U, t, s, canvas / cellSize, H);
    } else if (mode == 4) {
        vec2 shift = edge < 2 ? vec2(0.031 * amount, 0.0) : vec2(0.0, 0.031 * amount);
        colour = vec3(surfaceSample(c, U - shift).r, surfaceSample(c, U).g, surfaceSample(c, U + shift).b);
        float line = 44.0 * axis.y;
        float edgeLight = exp(-42.0 * abs(fract(line) - 0.04));
        float band = randomCell(vec2(floor(line), 9.0));
        float trace = smoothstep(0.64, 0.93, band) * edgeLight * envelope * k;
        float scan = cos(6.2831853 * axis.y * min(370.0, 0.34 * c.frame.w));
        colour = colour * (1.0 + 0.07 * scan * envelope * k) + trace * mix(vec3(0.12, 0.87, 1.0), vec3(1.0, 0.12, 0.36), band);
    } else if (mode == 5) {
        colour = dissolve(c, axis, U, t, s);
    } else if (mode == 6) {
        colour = mosaic(c, axis, U, t, s, canvas / cellSize, edge);
    } else if (mode == 7) {
        vec2 ray = orientVector(vec2(0.001, 0.003) * water, edge);
        colour = vec3(surfaceSample(c, U - ray).r, surfaceSample(c, U).g, surfaceSample(c, U + ray).b) +
                 water * vec3(0.51, 0.89, 1.0);
    } else if (mode == 8) {
        colour = eclipse(c, axis, U, t, s, k, shape, edge, H);
    } else if (mode == 9) {
        colour = aurora(c, axis, U, t, s, k, edge);
    } else if (mode == 10) {
        colour = pleat(c, axis, U, t, s, k, edge);
    } else if (mode == 15) {
        colour = flutes(c, axis, U, t, s, k, edge);
    } else if (mode == 16) {
        colour = spiral(c, axis, U, t, s, k, shape, edge);
    } else if (mode == 17) {
        colour = turnPage(c, axis, U, t, s, k, shape, edge);
    } else {
        colour = sampleAt(U);
    }
    if ((mode == 2 || mode == 3 || mode == 9 || mode >= 15) && t < 0.12)
        colour = mix(sampleAt(U), colour, smoothstep(0.0, 0.12, t));
    lidColor = vec4(saturate(colour) * light * vignette, 1.0);
}
#endif

void main() { LID_MAIN(); }
