// The common frame of the lid effects. Each program puts a prologue before this text: the
// version, LID_VERTEX_STAGE or LID_FRAGMENT_STAGE, LID_<entry> and LID_MAIN <entry>.
// uv is the screen coordinate with (0, 0) at the top left; the still is uploaded top row first,
// so uv addresses it directly.

uniform vec4 lidControls[4];
uniform sampler2D lidImage;

struct Controls {
    vec4 frame;      // progress, mode, moving edge, target height
    vec4 optics;     // strength, detail, dimming, depth
    vec4 transform;  // offset x, offset y, rotation (radians), zoom
    vec4 pattern;    // levels, monochrome, target width, image available
};

Controls record() { return Controls(lidControls[0], lidControls[1], lidControls[2], lidControls[3]); }

#ifdef LID_FRAGMENT_STAGE
out vec4 lidColor;
#endif

float saturate(float x) { return clamp(x, 0.0, 1.0); }
vec2 saturate(vec2 x) { return clamp(x, 0.0, 1.0); }
vec3 saturate(vec3 x) { return clamp(x, 0.0, 1.0); }
// GLSL leaves the direction of halves to the driver.
float roundAway(float x) { return sign(x) * floor(abs(x) + 0.5); }

vec2 imageSize() { return vec2(textureSize(lidImage, 0)); }

#ifdef LID_lidVertex
out vec2 pointUv;
void lidVertex() {
    int i = gl_VertexID;
    vec2 p = vec2(float((i << 1) & 2), float(i & 2));
    gl_Position = vec4(2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, 0.0, 1.0);
    pointUv = p;
}
#endif

// The linear sampler has no mip filter: whatever level is asked for, it reads the base.
vec3 sampleAt(vec2 p) { return textureLod(lidImage, p, 0.0).rgb; }

// A blur of any radius from the prefiltered pyramid: nine taps at the matching level.
vec3 soften(vec2 p, float radius) {
    float level = log2(max(1.0, radius));
    vec2 step = radius / imageSize();
    vec3 sum = vec3(0.0);
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            sum += float((2 - abs(i)) * (2 - abs(j))) * textureLod(lidImage, p + vec2(i, j) * step, level).rgb;
    return sum * 0.0625;
}

vec3 surfaceSample(Controls c, vec2 p) {
    return textureLod(lidImage, p, max(0.0, log2(imageSize().y / c.frame.w) - 1.1)).rgb;
}

// Screen to effect coordinates (moving edge at the top) and back: it is its own inverse.
vec2 orient(vec2 p, int edge) {
    if (edge == 1) return vec2(p.x, 1.0 - p.y);
    if (edge == 2) return p.yx;
    if (edge == 3) return vec2(1.0 - p.y, 1.0 - p.x);
    return p;
}

float randomCell(vec2 q) {
    vec3 f = fract(vec3(q.x, q.y, q.x) * vec3(0.1031, 0.1030, 0.0973));
    f += dot(f, f.yzx + 33.33);
    return fract((f.x + f.y) * f.z);
}

float threshold4(vec2 cell) {
    const float bayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                      3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    ivec2 i = ivec2(mod(floor(cell), 4.0));
    return (bayer[i.y * 4 + i.x] + 0.5) / 16.0;
}

vec2 mapContent(vec2 p, float t, float aspect, vec4 motion) {
    vec2 q = (p - 0.5 - motion.xy * t) * vec2(aspect, 1.0);
    float r = motion.z * t;
    q = vec2(q.x * cos(r) + q.y * sin(r), -q.x * sin(r) + q.y * cos(r));
    return 0.5 + q / (vec2(aspect, 1.0) * max(0.25, 1.0 + motion.w * t));
}
