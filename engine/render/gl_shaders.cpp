#include "engine/render/gl_shaders_internal.h"

namespace engine::render::shaders {

// Shared by the programs that draw the scene (colour_space.h): colours arrive decoded to linear,
// textures are decoded as sampled, and the lit result is tone mapped and encoded for the screen.
// The picture is kept encoded, so an 8-bit target doesn't band in the dark and transparent items
// blend over it as they look. The curves keep the sRGB curve's straight toe near black; above it a
// cubic decodes and a sum of square roots encodes, each within half a level of the exact curve
// and meeting the toe where it ends: pow() is two long polynomials per channel on software GL,
// which pays for every pixel of the scene twice over.
// ToneMap: linear values up to 0.32 (0.6 on screen) pass unchanged, brighter ones roll off towards
// white instead of clipping, so a lamp pool, a sunlit bonnet's highlight or the lightning flash
// keeps its shape and colour. Continuous in value and slope; monotone.
#define DISPLAY_GLSL \
    "vec3 DecodeSrgb(vec3 c) {\n" \
    "    vec3 curve = ((c * 0.33274078 + 0.65545385) * c + 0.01431239) * c + 0.00146081;\n" \
    "    return mix(c * (1.0 / 12.92), curve, step(0.04045, c));\n" \
    "}\n" \
    "vec3 EncodeSrgb(vec3 c) {\n" \
    "    c = clamp(c, 0.0, 1.0);\n" \
    "    vec3 root = sqrt(c);\n" \
    "    vec3 curve = 0.8222987 * root + 0.30521035 * sqrt(root) - 0.05002986 * c - 0.07760963;\n" \
    "    return mix(c * 12.92, curve, step(0.0031308, c));\n" \
    "}\n" \
    "vec3 ToneMap(vec3 c) {\n" \
    "    vec3 over = max(c - 0.32, 0.0);\n" \
    "    return min(c, 0.32) + 0.68 * (1.0 - exp(-over * (1.0 / 0.68)));\n" \
    "}\n"

std::string SceneFeatures::Defines() const {
    return "#define LIGHTS " + std::to_string(lights) + "\n#define SPOTS " + (spots ? "1" : "0") +
           "\n#define FOG " + (fog ? "1" : "0") + "\n#define EMISSION_MAP " +
           (emission_map ? "1" : "0") + "\n#define SHADOW " + (shadow ? "1" : "0") + "\n";
}

// Sun and ambient are worked out per vertex: exact for the flat faces most props have and cheap,
// since software GL spends its time per pixel. Fog and local lights stay per pixel, as they vary
// across one large ground tile (lamp pools, head-light beams, the haze towards the horizon). With
// SHADOW the sun's share travels apart from the ambient's, to be dimmed per pixel where the depth
// map says the sun is hidden; the map position is pushed out along the normal by about a texel,
// more on surfaces the sun grazes, so that a surface doesn't shadow itself (acne).
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform mat3 u_normal_matrix;
uniform vec4 u_uv_transform;  // tiling xy, offset zw
uniform vec3 u_to_sun;
uniform vec3 u_sun_colour;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform vec3 u_camera_pos;
uniform float u_specular;
uniform float u_reflection;
uniform vec3 u_rim;
uniform int u_unlit;
#if SHADOW
uniform mat4 u_shadow_matrix;  // world -> depth map coordinates 0..1 (x, y, depth)
uniform float u_shadow_normal_offset;  // metres
out vec4 v_sun;     // sunlight reaching the surface (rgb) and its highlight's strength (a)
out vec3 v_shadow;  // where the surface lies in the depth map
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
out vec3 v_diffuse;
out vec3 v_highlight;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
    v_colour = a_colour;
    gl_Position = u_view_proj * world;
    v_diffuse = vec3(1.0);
    v_highlight = vec3(0.0);
#if SHADOW
    v_sun = vec4(0.0);
    v_shadow = vec3(0.5, 0.5, 2.0);  // beyond the map's far side: lit
#endif
    if (u_unlit == 0) {
        vec3 n = normalize(v_normal);
        vec3 to_eye = u_camera_pos - world.xyz;
        float dist = length(to_eye);
        float ndl = max(dot(n, u_to_sun), 0.0);
        vec3 half_way = normalize(u_to_sun + to_eye / max(dist, 1e-4));
        float sun_highlight = pow(max(dot(n, half_way), 0.0), 48.0) * u_specular * step(1e-4, ndl);
#if SHADOW
        v_diffuse = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5);
        v_sun = vec4(u_sun_colour * ndl, sun_highlight);
        vec3 pushed = world.xyz + n * (u_shadow_normal_offset * (2.0 - ndl));
        v_shadow = (u_shadow_matrix * vec4(pushed, 1.0)).xyz;
#else
        v_diffuse = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5) + u_sun_colour * ndl;
        v_highlight = u_sun_colour * sun_highlight;
#endif
        // Sky mirrored by the surface, and the rim, both growing towards grazing angles (Schlick).
        vec3 to_eye_n = to_eye / max(dist, 1e-4);
        float facing = 1.0 - max(dot(n, to_eye_n), 0.0);
        float grazing = facing * facing;
        grazing *= grazing * facing;
        vec3 mirrored = reflect(-to_eye_n, n);
        vec3 sky = mix(u_ambient_ground, u_ambient_sky * 1.8, smoothstep(-0.2, 0.5, mirrored.y));
        v_highlight += sky * (u_reflection * (0.2 + 0.8 * grazing)) + u_rim * grazing;
    }
}
)";

// Built for each SceneFeatures an item needs (LIGHTS, SPOTS, FOG, EMISSION_MAP). Unused slots carry
// zero colour. Lights arrive already culled to the item: position + 1/range^2, colour * intensity +
// spot cos(outer), direction + 1/(cos(inner) - cos(outer)). Point lights carry cos(outer) = -2, so
// the spot term is 1 for them where SPOTS runs it. SHADOW reads the depth map twice, a texel and a
// half apart, each lookup itself blending four texels: edges soften over about two texels (more
// lookups cost software GL dearly at every lit pixel).
// Shadows fade out towards the rim of the square fitted to the view (it lies inside the map,
// which is wider), which is where the view passes the shadow distance.
const char* const kSceneFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
in vec3 v_diffuse;
in vec3 v_highlight;
out vec4 o_colour;
uniform sampler2D u_albedo;
uniform sampler2D u_emission_map;
uniform vec4 u_colour;
uniform vec3 u_emission;
uniform float u_specular;
uniform vec3 u_camera_pos;
uniform vec3 u_fog_colour;
uniform float u_fog_density;  // per metre; unlit items, which fog leaves alone, are built without FOG
#if LIGHTS > 0
uniform vec4 u_light_pos[LIGHTS];
uniform vec4 u_light_colour[LIGHTS];
uniform vec4 u_light_dir[LIGHTS];
#endif
)" DISPLAY_GLSL R"(
#if SHADOW
in vec4 v_sun;
in vec3 v_shadow;
uniform highp sampler2DShadow u_shadow_map;
uniform vec3 u_sun_colour;
uniform vec2 u_shadow_params;  // one texel in map coordinates, the shadow strength
uniform vec3 u_shadow_area;    // the fitted square in map coordinates: centre, half side
float SunVisible() {
    float t = u_shadow_params.x;
    float lit = texture(u_shadow_map, v_shadow + vec3(-0.75 * t, -0.25 * t, 0.0));
    lit += texture(u_shadow_map, v_shadow + vec3(0.75 * t, 0.25 * t, 0.0));
    vec2 rim = abs(v_shadow.xy - u_shadow_area.xy) / u_shadow_area.z;
    float fade = max(smoothstep(0.85, 1.0, max(rim.x, rim.y)), step(1.0, v_shadow.z));
    return 1.0 - u_shadow_params.y * (1.0 - mix(lit * 0.5, 1.0, fade));
}
#endif
void main() {
    vec4 texel = texture(u_albedo, v_uv);
    vec4 base = vec4(DecodeSrgb(texel.rgb), texel.a) * u_colour * v_colour;
    vec3 emission = u_emission;
#if EMISSION_MAP
    emission *= DecodeSrgb(texture(u_emission_map, v_uv).rgb);
#endif
    vec3 diffuse = v_diffuse;
    vec3 highlight = v_highlight;
#if SHADOW
    float sun_visible = SunVisible();
    diffuse += v_sun.rgb * sun_visible;
    highlight += u_sun_colour * (v_sun.a * sun_visible);
#endif
#if LIGHTS > 0
    {
        vec3 n = normalize(gl_FrontFacing ? v_normal : -v_normal);
        vec3 view = normalize(u_camera_pos - v_world);
        for (int i = 0; i < LIGHTS; ++i) {
            vec3 to_light = u_light_pos[i].xyz - v_world;
            float d2 = dot(to_light, to_light);
            float falloff = clamp(1.0 - d2 * u_light_pos[i].w, 0.0, 1.0);
            vec3 l = to_light * inversesqrt(max(d2, 1e-4));
#if SPOTS
            float spot = clamp((dot(-l, u_light_dir[i].xyz) - u_light_colour[i].w) * u_light_dir[i].w, 0.0, 1.0);
#else
            float spot = 1.0;
#endif
            float k = falloff * falloff * falloff * spot;
            diffuse += u_light_colour[i].rgb * (max(dot(n, l), 0.0) * k);
            float h = max(dot(n, normalize(l + view)), 0.0);
            h *= h;  // h^32 by squaring: much cheaper than pow() in software GL
            h *= h;
            h *= h;
            h *= h;
            h *= h;
            highlight += u_light_colour[i].rgb * (h * u_specular * k);
        }
    }
#endif
#if FOG
    float fog_depth = u_fog_density * length(u_camera_pos - v_world);
    float fog = 1.0 - exp(-fog_depth * fog_depth);
    vec3 colour = mix(base.rgb * diffuse + highlight, u_fog_colour, fog) + emission * (1.0 - 0.6 * fog);
#else
    vec3 colour = base.rgb * diffuse + highlight + emission;
#endif
    o_colour = vec4(EncodeSrgb(ToneMap(colour)), base.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_mvp;
void main() {
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// The depth map keeps depth only.
const char* const kDepthFragment = R"(
void main() {
}
)";

// One triangle covering the screen at the far plane, so drawn after opaque items it only shades
// pixels nothing covers; the view ray per pixel comes from the inverse rotation-projection.
const char* const kSkyVertex = R"(
uniform mat4 u_inverse_view_proj;
out vec3 v_dir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far_point = u_inverse_view_proj * vec4(p, 1.0, 1.0);
    v_dir = far_point.xyz / far_point.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Built for what the sky shows (SUN disc, STARS, fog HAZE): only visible sky pixels are shaded,
// but on an open level that is a third of the screen.
const char* const kSkyFragment = R"(
in vec3 v_dir;
out vec4 o_colour;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_to_sun;
uniform vec4 u_sun_disc;  // colour, cos(angular radius)
uniform vec2 u_stars;     // brightness, seed
uniform vec4 u_fog;
uniform vec4 u_clouds;  // colour, share of the sky covered
uniform vec4 u_moon;    // direction, cos(angular radius)
uniform float u_flash;
)" DISPLAY_GLSL R"(
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3) + u_stars.y);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
#if CLOUDS
float hash2(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030) + u_stars.y);
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash2(i), hash2(i + vec2(1.0, 0.0)), f.x),
               mix(hash2(i + vec2(0.0, 1.0)), hash2(i + vec2(1.0, 1.0)), f.x), f.y);
}
#endif
void main() {
    vec3 d = normalize(v_dir);
    float up = d.y;
    // One pow for the half of the sky the pixel is in: towards the top above the horizon, the bottom
    // below (blended in linear light, which takes the top's colour sooner than on screen).
    vec3 colour = mix(u_horizon, up > 0.0 ? u_top : u_bottom, pow(abs(up), up > 0.0 ? 0.4 : 0.3));
#if SUN
    float s = dot(d, u_to_sun);
    float edge = 1.0 - u_sun_disc.w;
    colour += u_sun_disc.rgb * smoothstep(u_sun_disc.w, u_sun_disc.w + edge * 0.3, s);
    colour += u_sun_disc.rgb * 0.05 * pow(max(s, 0.0), 400.0);
#endif
#if STARS
    if (up > 0.05) {
        float h = hash(floor(d * 220.0));
        colour += vec3(smoothstep(0.985, 1.0, h) * u_stars.x * smoothstep(0.05, 0.3, up));
    }
#endif
#if MOON
    float m = dot(d, u_moon.xyz);
    if (m > u_moon.w) {
        // A pale disc with darker seas, lit a little less toward one rim.
        vec3 across = d - u_moon.xyz * m;
        float seas = hash(floor(across * 900.0)) * 0.12 + hash(floor(across * 300.0)) * 0.1;
        float rim = smoothstep(u_moon.w, u_moon.w + (1.0 - u_moon.w) * 0.25, m);
        float lit = 0.95 - seas;
        colour = mix(colour, vec3(0.83, 0.85, 0.71) * (lit * lit), rim);
    }
    colour += vec3(0.21, 0.26, 0.45) * 0.023 * pow(max(m, 0.0), 660.0);
#endif
#if CLOUDS
    if (up > 0.0) {
        // Clouds on a flat layer above: far ones crowd toward the horizon and thin into the haze.
        vec2 p = d.xz / (up + 0.08) * 0.9;
        float n = value_noise(p) * 0.55 + value_noise(p * 2.3 + 7.1) * 0.3 + value_noise(p * 5.1 + 3.7) * 0.15;
        float edge = 1.0 - u_clouds.w;
        float cover = smoothstep(edge, edge + 0.22, n) * smoothstep(0.0, 0.12, up);
        vec3 shade = u_clouds.rgb * mix(0.49, 1.0, smoothstep(edge, edge + 0.45, n));
        colour = mix(colour, shade, cover * 0.92);
    }
#endif
#if HAZE
    float haze = clamp(u_fog.w * 30.0, 0.0, 1.0) * (1.0 - smoothstep(0.0, 0.45, abs(up)));
    colour = mix(colour, u_fog.rgb, haze);
#endif
    colour += vec3(0.52, 0.6, 1.0) * u_flash;
    o_colour = vec4(EncodeSrgb(ToneMap(colour)), 0.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_view_proj;
out vec4 v_colour;
out vec2 v_uv;
void main() {
    v_colour = a_colour;
    v_uv = a_uv;
    gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// Streaks fade at their sides; dots (u_round = 1) are cut round.
const char* const kParticleFragment = R"(
in vec4 v_colour;
in vec2 v_uv;
out vec4 o_colour;
uniform float u_round;
void main() {
    float edge = mix(abs(v_uv.x), length(v_uv), u_round);
    o_colour = vec4(v_colour.rgb, v_colour.a * (1.0 - smoothstep(0.5, 1.0, edge)));
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_target_size;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    vec2 ndc = a_position / u_target_size * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Built TEXTURED for text and pictures, and without for plain panels, which cover most of the HUD.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
#if TEXTURED
uniform sampler2D u_texture;
#endif
void main() {
#if TEXTURED
    o_colour = texture(u_texture, v_uv) * v_colour;
#else
    o_colour = v_colour;
#endif
}
)";

#undef DISPLAY_GLSL

}  // namespace engine::render::shaders
