/*
 * Holds the GLSL text of the renderer's five programs and assembles it for desktop GL 3.3 or GLES
 * 3.0. Each body is written once without a version line; Program() pairs a vertex and a fragment
 * body, and Compose() puts the version and precision lines in front. GlShaders::All() builds the
 * list afresh on each call and Get() picks one entry by name. No GL call is made and nothing is
 * kept between calls, so the sources can be produced without a context. The attribute locations
 * and uniform names must match what the drawing code binds.
 */
#include "engine/platform/GlShaders.hpp"

#include <stdexcept>

namespace engine {

namespace {

// Precision lines are required by GLES and accepted (and ignored) by desktop GLSL.
constexpr std::string_view VertexPrelude = "precision highp float;\nprecision highp int;\n";
// GLES gives floats and shadow samplers no default precision in a fragment shader, so a body using
// them would not compile there without these lines.
constexpr std::string_view FragmentPrelude =
    "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\nprecision highp sampler2DShadow;\n";

// ---- lit meshes: one instanced draw per (mesh, material); model matrix and colour per instance
constexpr std::string_view MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission; // rgb, w = 1 for unlit
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLightPos;
out vec3 vWorld;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of rotation * scale without shear: divide each axis by its squared length.
    mat3 normalMatrix = mat3(aModel0.xyz / dot(aModel0.xyz, aModel0.xyz),
                             aModel1.xyz / dot(aModel1.xyz, aModel1.xyz),
                             aModel2.xyz / dot(aModel2.xyz, aModel2.xyz));
    vNormal = normalMatrix * aNormal;
    vColor = aColor;
    vEmission = aEmission;
    vWorld = world.xyz;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

constexpr std::string_view MeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLightPos;
in vec3 vWorld;
uniform vec3 uLightDir;      // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec3 uFogColor;
uniform vec2 uFogRange;     // start, end; end <= start turns fog off
uniform vec3 uCameraPos;
layout(location = 0) out vec4 oColor;

float Shadow(vec3 n) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - dot(n, -uLightDir)), 0.0015);
    // One tap: linear filtering of a compare texture already blends the four nearest texels.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    return mix(1.0, lit, uShadowStrength);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    vec3 lit = base;
    if (vEmission.w < 0.5) {
        float diffuse = max(dot(n, -uLightDir), 0.0);
        float shadow = diffuse > 0.0 ? Shadow(n) : 1.0;
        lit = base * (uAmbient + uLightColor * diffuse * shadow);
    }
    lit += vEmission.rgb;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        lit = mix(lit, uFogColor, f);
    }
    oColor = vec4(lit, vColor.a);
}
)";

// ---- shadow pass: depth only, same instancing as the lit pass
constexpr std::string_view DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The colour is a constant because the pass is run for its depth, which follows from gl_Position
// alone.
constexpr std::string_view DepthFragment = R"(
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// ---- sky: one full-screen triangle at the far plane, drawn after the opaque meshes so that only
// the pixels they left uncovered pay for it; the colour follows the view direction's height
constexpr std::string_view SkyVertex = R"(
out vec2 vClip;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray is found by unprojecting the pixel at the near and far planes and subtracting, so
// no camera position is needed. Both halves start from uSkyHorizon at height 0 and therefore meet
// without a seam; the lower half negates dir.y because pow() is undefined for a negative base.
// With uStars at 1 a cell holds a star when its hash reaches 0.97, roughly 3 in 100. A second
// hash, offset by 7, varies the brightness, and stars fade in from the horizon up to a height of
// 0.35.
constexpr std::string_view SkyFragment = R"(
in vec2 vClip;
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform float uExponent;
uniform vec3 uSunDir;   // towards the sun
uniform vec3 uGlow;     // black: no sun in the sky
uniform float uGlowSize;
uniform float uStars;   // 0..1
layout(location = 0) out vec4 oColor;
float Hash(vec3 p) {
    p = fract(p * vec3(443.897, 441.423, 437.195));
    p += dot(p, p.yzx + 19.19);
    return fract((p.x + p.y) * p.z);
}
void main() {
    vec4 nearPoint = uInvViewProj * vec4(vClip, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(vClip, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(dir.y, uExponent))
                          : mix(uSkyHorizon, uSkyBottom, pow(-dir.y, uExponent));
    // A bright disc with a soft halo four times its size.
    float away = 1.0 - dot(dir, normalize(uSunDir));
    c += uGlow * (smoothstep(uGlowSize, uGlowSize * 0.6, away) + 0.35 * exp(-away / (uGlowSize * 4.0)));
    if (uStars > 0.0 && dir.y > 0.0) {
        // One candidate star per cell of a fine lattice, drawn as a round dot in its cell.
        vec3 g = dir * 260.0;
        vec3 cell = floor(g);
        float star = step(1.0 - 0.03 * uStars, Hash(cell)) * smoothstep(0.32, 0.08, length(fract(g) - 0.5));
        c += vec3(star * smoothstep(0.0, 0.35, dir.y) * (0.45 + 0.55 * Hash(cell + 7.0)));
    }
    oColor = vec4(c, 1.0);
}
)";

// ---- trails, particles and world-space bars: coloured camera-space geometry built on the CPU
constexpr std::string_view EffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// uv.y > 1.5 marks a round soft particle (uv.x and uv.y - 3 run -1..1 across it); otherwise flat colour.
constexpr std::string_view EffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    float alpha = vColor.a;
    if (vUv.y > 1.5) {
        vec2 d = vec2(vUv.x, vUv.y - 3.0);
        float r = dot(d, d);
        if (r > 1.0) discard;
        alpha *= 1.0 - r * r;
    }
    oColor = vec4(vColor.rgb, alpha);
}
)";

// ---- screen-space UI, text and the debug panel: pixels from the bottom-left, one texture per batch
constexpr std::string_view UiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture times vertex colour: a white texel leaves the colour as it is, which lets plain
// rectangles share this program with textured ones.
constexpr std::string_view UiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

// The order matters: GLSL wants the version directive before anything else, and the precision
// lines must precede the declarations that rely on them.
std::string Compose(GlslDialect dialect, std::string_view prelude, std::string_view body) {
    std::string out = dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
    out += prelude;
    out += body;
    return out;
}

// The name is stored as a view, not a copy, so pass a string literal or something else that
// outlives the returned source.
ShaderProgramSource Program(std::string_view name, GlslDialect d, std::string_view vertex, std::string_view fragment) {
    return {name, Compose(d, VertexPrelude, vertex), Compose(d, FragmentPrelude, fragment)};
}

} // namespace

std::vector<ShaderProgramSource> GlShaders::All(GlslDialect d) {
    return {
        Program("mesh", d, MeshVertex, MeshFragment),
        Program("depth", d, DepthVertex, DepthFragment),
        Program("sky", d, SkyVertex, SkyFragment),
        Program("effect", d, EffectVertex, EffectFragment),
        Program("ui", d, UiVertex, UiFragment),
    };
}

// Composes the whole list and returns a copy of the match, so the result does not depend on the
// temporary vector. Names are compared exactly, including case. Better suited to setup than to a
// call per draw.
ShaderProgramSource GlShaders::Get(std::string_view name, GlslDialect dialect) {
    for (auto& p : All(dialect))
        if (p.Name == name) return p;
    throw std::invalid_argument("GlShaders: there is no shader program named \"" + std::string(name) + "\"");
}

} // namespace engine
