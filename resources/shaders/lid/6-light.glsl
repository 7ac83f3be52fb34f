
float noiseLine(float x) {
    return mix(randomCell(vec2(floor(x), 17.0)), randomCell(vec2(floor(x) + 1.0, 17.0)), smoothstep(0.0, 1.0, fract(x)));
}

#ifdef LID_FRAGMENT_STAGE
// A dark disc enters from beyond the moving edge, grows and lenses the picture around it.
vec3 eclipse(Controls c, vec2 axis, vec2 U, float t, float s, float k, vec2 scale, int edge, float H) {
    vec2 centre = vec2(0.5, -0.22 + 0.76 * smoothstep(0.0, 0.62, t));
    vec2 radial = (axis - centre) * scale;
    float r = max(length(radial), 0.0001);
    vec2 normal = radial / r;
    float radius = 0.5 * length(scale) * pow(t, 1.45) * 1.14;
    float dist = r - radius;
    vec2 bend = orientVector(normal / scale, edge) * s * radius * (0.38 * exp(-6.0 * abs(dist)) + 0.10 * exp(-34.0 * abs(dist)));
    float softness = t * H * 0.019 * exp(-15.0 * abs(dist)) * s;
    vec3 colour = soften(U - bend, softness) * (1.0 - 0.48 * t * exp(-7.0 * abs(dist)));
    float hot = pow(max(0.0, dot(normal, vec2(cos(8.0 * t), sin(8.0 * t)))), 22.0);
    float ring = 1.32 * exp(-310.0 * abs(dist)) + 0.48 * exp(-66.0 * abs(dist));
    float haze = exp(-11.0 * abs(dist));
    vec3 tint = mix(vec3(0.40, 0.47, 1.0), vec3(1.0, 0.56, 0.14), smoothstep(-0.75, 0.4, normal.x - 0.4 * normal.y));
    float azimuth = atan(normal.y, normal.x + 0.0000001);
    float filament = sin(39.0 * azimuth + 4.0 * t + 0.38 * sin(163.0 * azimuth));
    float halo = exp(-23.0 * abs(dist)) * (0.58 + 0.25 * filament + 0.17 * cos(102.0 * azimuth - 4.0 * t));
    float beads = pow(max(0.0, cos(14.0 * azimuth + 1.1 * sin(39.0 * azimuth))), 12.0);
    float width = max(0.00035, 0.82 * fwidth(dist));
    colour = mix(vec3(0.005, 0.007, 0.022), colour, smoothstep(-width, width, dist));
    colour += k * smoothstep(0.09, 0.3, t) * tint *
              (0.43 * halo * smoothstep(-0.002, 0.006, dist) + 0.65 * beads * exp(-184.0 * abs(dist)));
    colour += k * smoothstep(0.0, 0.16, t) * (1.0 - smoothstep(0.79, 1.0, t)) *
              (tint * (ring + 0.18 * haze + 1.48 * hot * haze) + 0.74 * hot * exp(-85.0 * abs(dist)));
    return colour;
}

// Curtains of northern light descend from the moving edge; the phase follows the progress.
vec3 aurora(Controls c, vec2 axis, vec2 U, float t, float s, float k, int edge) {
    float x = axis.x - 0.5;
    float y = axis.y;
    float tau = 5.3 * t;
    float xf = x + 0.12 * (y - 0.5) + 0.015 * sin(8.0 * y + tau);
    float f = k;
    float height = 1.75 * t - 0.26 + 0.16 * sin(f * xf - tau) + 0.055 * cos(2.8 * f * xf + tau) +
                   0.025 * sin(4.3 * f * xf + tau);
    float delta = height - y;
    float shimmer = 0.32 + 0.5 * noiseLine(83.0 * xf + tau) + 0.4 * noiseLine(240.0 * xf - tau);
    vec2 bend = orientVector(vec2(0.012 * sin(19.0 * x + tau), 0.052), edge);
    vec3 colour = surfaceSample(c, U + bend * exp(-12.0 * abs(delta)) * s);
    float stars = randomCell(floor(axis * vec2(487.0, 274.0)));
    float sky = smoothstep(0.06, 0.30, delta);
    float shafts = noiseLine(510.0 * xf + 1.7 * tau - 0.32 * sin(21.0 * y));
    vec3 glow = vec3(0.0);
    for (int i = 0; i < 5; ++i) {
        float l = 0.25 * float(i);
        float di = delta - l * (0.11 + 0.086 * cos(9.0 * xf + tau + 2.2 * l));
        float curtain = exp(-7.2 * max(0.0, di)) * smoothstep(-0.04, 0.018, di);
        float hue = 0.5 + 0.5 * sin(5.8 * xf + 3.3 * l + 1.6 * tau);
        vec3 tint = mix(vec3(0.44, 0.10, 0.96), vec3(0.025, 0.97, 0.70), hue);
        float foot = exp(-90.0 * abs(di));
        float tail = exp(-3.2 * max(0.0, di)) * smoothstep(-0.01, 0.15, di);
        glow += tint * (0.21 * curtain * shimmer * (0.69 + 0.7 * shafts) + 0.13 * foot) +
                0.095 * vec3(0.48, 0.086, 0.47) * tail * shimmer + vec3(0.052, 0.09, 0.08) * foot;
    }
    float envelope = smoothstep(0.0, 0.17, t) * (1.0 - smoothstep(0.80, 1.0, t));
    colour *= 1.0 - 0.88 * smoothstep(-0.05, 0.19, delta) * smoothstep(0.0, 0.12, t);
    vec3 skyLight = vec3(0.47, 0.72, 1.0) * smoothstep(0.9975, 1.0, stars) * sky * 0.34;
    return colour + s * envelope * (glow + skyLight);
}

// The picture folds up like a concertina towards the hinge.
vec3 pleat(Controls c, vec2 axis, vec2 U, float t, float s, float k, int edge) {
    // At least the slider's least: a stored 0 would divide by zero.
    float folds = max(k, 2.0);
    float q = smoothstep(0.0, 1.0, t) * s;
    float span = max(0.035, 1.0 - 0.975 * q);
    span = max(0.035, span + (axis.x - 0.5) * 0.19 * q);
    float v = (1.0 - axis.y) / span;
    vec2 sheet = vec2(axis.x, 1.0 - v);
    float cell = v * folds;
    float f = fract(cell);
    float ridge = 1.0 - abs(2.0 * f - 1.0);
    float slope = f > 0.5 ? 1.0 : -1.0;
    float lift = sqrt(max(0.0, 1.0 - span * span));
    sheet.x = 0.5 + (sheet.x - 0.5) / (1.0 + 0.45 * lift * ridge / folds);
    sheet.y = sheet.y - 0.064 * lift * ridge / folds;
    vec3 face = surfaceSample(c, U + orientVector(sheet - axis, edge));
    float ambient = 1.0 - 0.35 * lift * exp(-5.6 * ridge);
    float highlight = pow(ridge, 10.0);
    float aa = clamp(fwidth(cell), 0.001, 0.22);
    float direction = 2.0 * smoothstep(0.5 - aa, 0.5 + aa, f) - 1.0;
    float illumination = 1.0 + lift * (0.27 * direction - 0.46 * exp(-4.0 * ridge));
    float rimLight = exp(-abs(f - 0.5) / max(aa, 0.006));
    vec3 tint = mix(vec3(0.34, 0.58, 1.0), vec3(1.0, 0.56, 0.32), axis.x);
    float crease = 0.38 * rimLight + 0.13 * highlight + 0.12 * max(slope, 0.0);
    face = face * illumination * ambient + tint * crease * lift;
    vec3 shade = vec3(0.008, 0.009, 0.027) + 0.065 * sampleAt(U);
    shade += vec3(0.12, 0.20, 0.38) * exp(-90.0 * abs(axis.y - 1.0 + span));
    return mix(sampleAt(U), mix(face, shade, smoothstep(1.0 - aa / folds, 1.0 + aa / folds, v)), smoothstep(0.0, 0.018, t));
}
#endif
