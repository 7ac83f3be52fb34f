
#ifdef LID_FRAGMENT_STAGE
// A sheet of fluted glass sweeps over the picture and splits it into colours.
vec3 flutes(Controls c, vec2 q, vec2 U, float t, float s, float k, int edge) {
    float line = q.y + 0.12 * sin(4.8 * q.x + 2.4 * t) + 0.10 * q.x;
    float film = smoothstep(-0.08, 0.09, 1.63 * t - 0.25 - line);
    float curtain = q.x + 0.075 * q.y + 0.055 * sin(2.6 * q.y + 2.1 * t);
    // The flute count is at least the slider's least, so a stored 0 divides by nothing.
    float pitch = 1.0 / max(k, 5.0);
    float u = fract(curtain / pitch) - 0.5;
    float side = 0.5 - abs(u);
    float height = sqrt(max(0.02, 1.0 - 3.89 * u * u));
    float slope = u / height;
    vec2 ray = orientVector(vec2(-0.8 * tanh(1.8 * slope) * pitch, 0.027 * (height - 0.38) * sin(4.0 * line - 3.2 * t)),
                            edge);
    vec2 delta = ray * s;
    float disperse = 0.065 + 0.095 * (1.0 - height);
    vec3 glass = vec3(surfaceSample(c, U + delta * (1.0 + disperse)).r, surfaceSample(c, U + delta).g,
                      surfaceSample(c, U + delta * (1.0 - disperse)).b);
    float arc = 0.5 + 0.5 * cos(6.28318 * (curtain - 0.46 * t + 0.32 * q.y));
    float spec = exp(-105.0 * abs(u + 0.32 - 0.25 * arc)) + 0.23 * exp(-14.0 * abs(u + 0.32 - 0.25 * arc));
    float caustic = exp(-48.0 * abs(side - 0.058)) + 0.35 * exp(-16.0 * side);
    vec3 tint = mix(vec3(0.38, 0.83, 1.0), vec3(1.0, 0.65, 0.32), arc);
    glass = glass * (0.65 + 0.42 * height) + s * (tint * (0.51 * spec + 0.21 * caustic) + vec3(0.03, 0.04, 0.08) * height);
    float rim = exp(-95.0 * abs(1.63 * t - 0.25 - line));
    return mix(surfaceSample(c, U), glass, film) + 0.75 * tint * rim * s;
}

// A whirlpool opens near the centre and drags the picture into a glowing ring.
vec3 spiral(Controls c, vec2 axis, vec2 U, float t, float s, float k, vec2 scale, int edge) {
    vec2 p = (axis - vec2(0.50, 0.59 + 0.09 * sin(3.14159 * t))) * scale;
    float r = max(0.00001, length(p));
    float core = (0.16 + 0.95 * smoothstep(0.52, 1.0, t)) * smoothstep(0.0, 0.67, t);
    float border = length((axis - 0.5) * vec2(0.79, 0.95));
    float falloff = exp(-2.2 * r) * (1.0 - smoothstep(0.18, 0.61, border));
    float pull = s * t * t * (4.2 + 8.0 * t) * falloff;
    float theta = atan(p.y, p.x) + pull / (r + 0.23);
    vec2 radial = vec2(cos(theta), sin(theta));
    vec2 mapped = radial * (r + 0.038 * pull);
    vec2 centre = axis - p / scale;
    vec2 available = vec2(mapped.x > 0.0 ? 1.0 - centre.x : centre.x, mapped.y > 0.0 ? 1.0 - centre.y : centre.y) * scale;
    vec2 ratio = abs(mapped) / max(available, vec2(0.01));
    vec2 overflow = max(vec2(0.0), ratio - 0.82);
    vec2 softened = mapped / (1.0 + overflow * overflow / (0.16 + overflow));
    mapped = mix(mapped, softened, smoothstep(0.0, 0.32, pull));
    vec2 ray = orientVector((mapped - p) / scale, edge);
    vec2 smear = orientVector(vec2(-radial.y, radial.x) / scale, edge) * min(0.13, 0.022 * pull);
    vec3 colour = vec3(0.0);
    for (int i = -2; i <= 2; ++i)
        colour += texture(lidImage, U + ray + 0.5 * float(i) * smear, -1.25).rgb * (float(3 - abs(i)) / 9.0);
    float fade = smoothstep(0.0, 0.32, t);
    float inner = r - core;
    float disk = smoothstep(0.0, 0.012, inner) * exp(-5.2 * abs(inner));
    float strand = 3.0 * theta + 14.0 * r + 0.53 * sin(13.0 * r - 4.0 * t);
    float filaments = pow(0.5 + 0.5 * cos(strand), 5.0) + 0.34 * pow(0.5 + 0.5 * cos(7.0 * strand), 6.0);
    vec3 tint = mix(vec3(0.22, 0.54, 1.0), vec3(1.0, 0.40, 0.115), 0.5 + 0.5 * p.x / r);
    float ring = exp(-86.0 * abs(inner)) + 0.29 * exp(-18.0 * abs(inner));
    vec3 light = (1.13 * tint + 0.23) * ring + 0.87 * disk * tint * filaments;
    colour *= mix(1.0, smoothstep(0.0, 0.016, inner) * (1.0 - 0.24 * disk), fade);
    return (colour + light * k * fade) * (1.0 - smoothstep(0.80, 1.0, t));
}

// The screen rolls over a cylinder from the far corner of the moving edge; the back of the page
// falls onto its front.
vec3 turnPage(Controls c, vec2 axis, vec2 U, float t, float s, float k, vec2 scale, int edge) {
    float turn = smoothstep(0.0, 1.0, t);
    vec2 n = normalize(vec2(-0.31 + 0.13 * turn, 1.0));
    float span = dot(abs(n), scale);
    float R = (0.037 + 0.12 * k) * min(scale.x, scale.y);
    float crease = mix(-0.04, span + 1.12 * R, turn);
    float d = dot((axis - vec2(1.0, 0.0)) * scale, n) - crease;
    float w = max(0.0004, 0.65 * fwidth(d));
    float a = asin(saturate(-d / R));
    vec2 dir = orientVector(n / scale, edge);
    vec2 front = U + dir * (-R * a - min(d, 0.0));
    vec2 back = U - dir * (R * (3.14159265 - a) + max(d, 0.0) + d);
    float inside = min(min(back.x, back.y), min(1.0 - back.x, 1.0 - back.y));
    vec3 ink = texture(lidImage, front, -1.35).rgb * (1.0 - 0.46 * sin(a));
    vec3 print = textureLod(lidImage, back, 1.3).rgb;
    vec3 reverse = mix(vec3(0.96, 0.89, 0.76), print, 0.11 + 0.29 * s);
    reverse += 0.029 * (randomCell(floor(back * vec2(1550.0, 970.0))) - 0.5);
    float rim = exp(-11.0 * abs(d + 0.76 * R) / R);
    vec3 satin = reverse * (1.0 - 0.59 * sin(a) - 0.19 * smoothstep(0.0, 0.55, d)) + 0.65 * vec3(0.82, 0.74, 0.59) * rim +
                 vec3(1.0, 0.87, 0.68) * (0.26 * exp(-245.0 * abs(inside)) + 0.08 * exp(-2.4 * abs(d) / R));
    float shadow = exp(-10.0 * max(0.0, -inside)) * smoothstep(0.0, 0.19, t) * 0.63;
    vec3 rolled = mix(ink * (1.0 - shadow), satin, smoothstep(-w, w, inside));
    vec3 table = (vec3(0.014, 0.017, 0.037) + 0.083 * textureLod(lidImage, U, 7.0).rgb) * (1.0 - 0.9 * exp(-18.0 * abs(d + R)));
    return mix(table, rolled, smoothstep(-R - w, -R + w, d)) * (1.0 - smoothstep(0.85, 1.0, t));
}
#endif
