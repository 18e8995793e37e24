/*
 * Draws a frame in two phases: submissions are first queued on the CPU, then played back through
 * OpenGL into an offscreen colour and depth target, which Present copies to the window. A frame
 * runs BeginFrame, the submissions, DrawWorld, DrawUi and Present, in that order. The camera view
 * has to be set before meshes are submitted, because culling and level of detail are decided at
 * submission. Meshes are generated and uploaded on first use, kept by description, and drawn
 * instanced, one call per batch, from a shared instance buffer. Effects and UI keep their
 * submission order and merge only with the command just before them.
 */
#include "engine/platform/GlRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/platform/GlShaders.hpp"
#include "engine/render/MeshData.hpp"

namespace engine {

namespace {

// Index into _programs; the name table in the constructor has to list the shaders in this same
// order.
enum ProgramIndex { MeshProgram, DepthProgram, SkyProgram, EffectProgram, UiProgram, ProgramCount };

// Returns a shader the caller must delete. On failure the shader is deleted first, then the
// driver's log, cut to what fits the buffer, goes out in the exception.
GLuint Compile(GLenum kind, const std::string& source, std::string_view name) {
    GLuint      shader = glCreateShader(kind);
    const char* text   = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error("GlRenderer: the " + std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

// Writes to the program in use, so glUseProgram has to come first. Alpha is dropped; the scale
// lets a light's intensity go into its colour.
void SetColor3(GLint location, Color c, float scale = 1.0f) { glUniform3f(location, c.r * scale, c.g * scale, c.b * scale); }

} // namespace

// A linked program with its uniform locations remembered by name, so that the driver is asked once
// per name rather than every frame.
struct GlRenderer::Program {
    GLuint Id = 0;
    std::unordered_map<std::string, GLint> Locations;

    // A name the linked program lacks gives -1, which is cached too; glUniform calls ignore that
    // location silently, so a misspelt name raises no error.
    GLint operator[](const char* uniform) {
        auto it = Locations.find(uniform);
        if (it != Locations.end()) return it->second;
        return Locations[uniform] = glGetUniformLocation(Id, uniform);
    }
};

// Needs a current GL context. It builds everything of fixed size here; the frame target waits for
// BeginFrame, which knows the drawable's size.
GlRenderer::GlRenderer() : _programs(std::make_unique<Program[]>(ProgramCount)) {
    const bool es     = !epoxy_is_desktop_gl();
    const auto all    = GlShaders::All(es ? GlslDialect::Es300 : GlslDialect::Desktop330);
    const char* order[ProgramCount] = {"mesh", "depth", "sky", "effect", "ui"};
    for (int i = 0; i < ProgramCount; ++i) {
        // The result is dereferenced at once, so each name in the table must exist in the set
        // GlShaders returns.
        const auto& src = *std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.Name == order[i]; });
        GLuint vs = Compile(GL_VERTEX_SHADER, src.Vertex, src.Name);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, src.Fragment, src.Name);
        GLuint id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        glLinkProgram(id);
        // The program keeps the attached shaders alive; deleting them now means they go away
        // together with it.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            throw std::runtime_error("GlRenderer: the " + std::string(src.Name) + " program does not link: " + log);
        }
        _programs[i].Id = id;
    }

    glGenBuffers(1, &_instanceVbo);
    glGenVertexArrays(1, &_emptyVao);

    // Shadow map: a depth texture compared in the shader.
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    // Storage only, no pixels: the depth is written by DrawShadowPass.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // The default minifying filter expects mipmaps, and with a single level the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the outcome of comparing a reference depth with the stored one: lit where
    // the reference is less than or equal to it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // The framebuffer has depth only, so colour writes and reads are switched off. glDrawBuffers
    // with one entry is used since ES has no glDrawBuffer.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("GlRenderer: the shadow map framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Effects: position, uv, colour.
    glGenVertexArrays(1, &_effectVao);
    glGenBuffers(1, &_effectVbo);
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectVbo);
    glEnableVertexAttribArray(0);
    // The offsets follow the field order of EffectVertex: three floats of position, uv from byte
    // 12, colour from byte 20. Changing the struct means changing these.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(5 * sizeof(float)));

    // UI: position, uv, colour, indexed.
    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glGenBuffers(1, &_uiIbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    // The index buffer binding is stored in the vertex array, so it must be made while _uiVao is
    // bound. The vertex buffer is captured by each glVertexAttribPointer call instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
    glEnableVertexAttribArray(0);
    // Same scheme as for effects, but with a two-float position: uv starts at byte 8 and colour at
    // byte 16.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(4 * sizeof(float)));
    // Unbinding keeps later index buffer bindings from changing the UI's vertex array.
    glBindVertexArray(0);

    // One white texel leaves the vertex colour unchanged when multiplied, so plain rectangles can
    // go through the textured UI path.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _whiteTexture = CreateTexture(1, 1, white);
}

// The context must still be current. Textures handed out by CreateTexture are not tracked here;
// their owner frees them with DeleteTexture.
GlRenderer::~GlRenderer() {
    for (auto& [mesh, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu.Vao);
        glDeleteBuffers(1, &gpu.Vbo);
        glDeleteBuffers(1, &gpu.Ibo);
    }
    for (int i = 0; i < ProgramCount; ++i) glDeleteProgram(_programs[i].Id);
    const GLuint buffers[] = {_instanceVbo, _effectVbo, _uiVbo, _uiIbo};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {_emptyVao, _effectVao, _uiVao};
    glDeleteVertexArrays(3, arrays);
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowTexture);
    glDeleteTextures(1, &_whiteTexture);
    // These names are still 0 if no frame was ever begun, and GL ignores deleting 0.
    glDeleteFramebuffers(1, &_frameFbo);
    glDeleteTextures(1, &_frameColor);
    glDeleteRenderbuffers(1, &_frameDepth);
}

// ---- frame ------------------------------------------------------------------------------------------

void GlRenderer::BeginFrame(int drawableWidth, int drawableHeight) {
    // A minimised window may report a size of 0, which would make the frame target incomplete; 1x1
    // keeps it valid.
    _width  = std::max(1, drawableWidth);
    _height = std::max(1, drawableHeight);
    _stats  = {};
    // Only the lists are emptied. The map entries and the vectors' capacity stay, so a steady
    // scene stops allocating after its first frames.
    for (auto& [mesh, batch] : _batches) {
        batch.Opaque.clear();
        batch.ShadowCasters.clear();
        batch.Transparent.clear();
    }
    _effectVertices.clear();
    _effectCommands.clear();
    _uiVertices.clear();
    _uiIndices.clear();
    _uiCommands.clear();
    // A clip left set at the end of one frame must not cut the next one's UI.
    _uiScissor = false;
    EnsureFrameTarget();
}

// Creates the GL names once and then only respecifies their storage when the size changes; an
// unchanged size costs nothing.
void GlRenderer::EnsureFrameTarget() {
    if (_frameFbo != 0 && _frameWidth == _width && _frameHeight == _height) return;
    if (_frameFbo == 0) {
        glGenFramebuffers(1, &_frameFbo);
        glGenTextures(1, &_frameColor);
        glGenRenderbuffers(1, &_frameDepth);
    }
    glBindTexture(GL_TEXTURE_2D, _frameColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, _frameDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _frameColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _frameDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("GlRenderer: the frame's framebuffer of " + std::to_string(_width) + "x" + std::to_string(_height) +
                                 " is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Recorded only after the completeness check, so a size that failed is tried again rather than
    // taken as ready.
    _frameWidth = _width, _frameHeight = _height;
}

// Copies colour only, stretched when the window and drawable sizes differ. Binding framebuffer 0
// for drawing selects the window.
void GlRenderer::Present(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also applies to blits and would leave part of the window stale.
    glDisable(GL_SCISSOR_TEST);
    // At equal sizes nearest copies pixels exactly; linear is needed only when scaling.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      windowWidth == _width && windowHeight == _height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Queues one instance under the level of detail that suits its size on screen. The full mesh is
// uploaded first because its bounds are stored with the GPU copy, and those decide the culling.
void GlRenderer::SubmitMesh(const Mesh& mesh, const Matrix4x4& model, Color color, Color emission, bool unlit, bool castShadows) {
    const float radius = ProjectedRadius(Upload(mesh), model);
    if (radius < 0.0f) {
        ++_stats.Culled;
        return;
    }
    Instance inst;
    std::copy(model.m, model.m + 16, inst.Model);
    inst.Color[0] = color.r, inst.Color[1] = color.g, inst.Color[2] = color.b, inst.Color[3] = color.a;
    inst.Emission[0] = emission.r, inst.Emission[1] = emission.g, inst.Emission[2] = emission.b;
    // The fourth emission component has no colour to carry, so it serves as the unlit flag.
    inst.Emission[3] = unlit ? 1.0f : 0.0f;
    const Mesh lod = LevelOfDetail(mesh, radius);
    // DrawInstances looks meshes up without creating them, so whatever level is queued must be
    // uploaded here.
    Upload(lod);
    // Slightly below 1, so that rounding in a colour does not push a solid mesh into the sorted,
    // blended path. Blended meshes cast no shadow.
    if (color.a < 0.999f) {
        _batches[lod].Transparent.push_back(inst);
    } else {
        _batches[lod].Opaque.push_back(inst);
        if (castShadows) {
            // A shadow shows no facets: one level coarser is enough.
            const Mesh coarse = LevelOfDetail(mesh, radius * 0.4f);
            Upload(coarse);
            _batches[coarse].ShadowCasters.push_back(inst);
        }
    }
    ++_stats.Instances;
}

// Shapes made of flat faces gain nothing from segments and come back unchanged. The others return
// a copy with fewer segments, which acts as its own key in the mesh and batch maps.
Mesh GlRenderer::LevelOfDetail(const Mesh& mesh, float radiusPixels) {
    if (mesh.Kind == MeshKind::Box || mesh.Kind == MeshKind::Plane || mesh.Kind == MeshKind::Quad) return mesh;
    // About one segment per 8 pixels of circumference, in halvings of the mesh's own count, never below 8.
    const float wanted = 2.0f * Mathf::PI * std::max(radiusPixels, 0.0f) / 8.0f;
    // A radius of 40 pixels wants 31.4 segments: 128 halves to 64 and then 32, and stops there
    // because 16 would be too few. The shadow version, at 0.4 of that radius, wants 12.6 and goes
    // on to 16.
    Mesh        lod    = mesh;
    while (lod.Segments / 2 >= 8 && static_cast<float>(lod.Segments / 2) >= wanted) lod.Segments /= 2;
    return lod;
}

// Vertices are copied, so the caller's array may go away afterwards. They form a plain triangle
// list, three per triangle.
void GlRenderer::SubmitEffect(const EffectVertex* vertices, int count, bool additive) {
    if (count <= 0) return;
    const int first = static_cast<int>(_effectVertices.size());
    _effectVertices.insert(_effectVertices.end(), vertices, vertices + count);
    // The new vertices lie directly behind the last command's, so extending its count is enough.
    // Six additive, six additive and three blended vertices give two commands: 12 from 0, then 3
    // from 12.
    if (!_effectCommands.empty() && _effectCommands.back().Additive == additive) {
        _effectCommands.back().Count += count;
        return;
    }
    _effectCommands.push_back({first, count, additive});
}

void GlRenderer::DrawWorld() {
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    glViewport(0, 0, _width, _height);
    // glClear obeys the scissor rectangle and the depth mask, so both are reset before clearing.
    // The shadow pass relies on the same two settings.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color bg = _view.Background;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Computed even without shadows, because DrawMeshes passes the matrix on regardless.
    ComputeLightMatrix();
    if (_lighting.ShadowStrength > 0.0f) DrawShadowPass();
    DrawMeshes();
    DrawEffects();
}

// Runs between the opaque and the blended meshes. It changes the program and culling, which
// DrawMeshes sets again afterwards.
void GlRenderer::DrawSky() {
    Program& p = _programs[SkyProgram];
    glUseProgram(p.Id);
    const Matrix4x4 inv = (_view.Projection * _view.View).inverse();
    glUniformMatrix4fv(p["uInvViewProj"], 1, GL_FALSE, inv.data());
    SetColor3(p["uSkyTop"], _lighting.SkyTop);
    SetColor3(p["uSkyHorizon"], _lighting.SkyHorizon);
    SetColor3(p["uSkyBottom"], _lighting.SkyBottom);
    // The lower bounds here and for the glow size keep zero or negative settings out of the
    // shader.
    glUniform1f(p["uExponent"], std::max(0.05f, _lighting.SkyExponent));
    // LightDirection is the way the light travels, so the sun lies opposite to it.
    const Vector3 toSun = -_lighting.LightDirection.normalized();
    glUniform3f(p["uSunDir"], toSun.x, toSun.y, toSun.z);
    SetColor3(p["uGlow"], _lighting.SkyGlow);
    glUniform1f(p["uGlowSize"], std::max(0.0005f, _lighting.SkyGlowSize));
    glUniform1f(p["uStars"], std::clamp(_lighting.SkyStars, 0.0f, 1.0f));
    // Only where the depth is still the cleared far plane.
    glEnable(GL_DEPTH_TEST);
    // LESS would reject the sky wherever its depth equals the cleared value.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Three vertices are drawn without attributes, but a core profile still demands a bound vertex
    // array.
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.DrawCalls;
    glDepthMask(GL_TRUE);
}

// Fits an orthographic light box around the part of the view frustum that gets shadows.
void GlRenderer::ComputeLightMatrix() {
    // The shadowed range reaches at least one unit past the near plane and never beyond the far
    // one. With near 0.3 and far 500, a ShadowDistance of 40 gives 40, and 0 gives 1.3.
    const float dist = std::min(_view.Far, std::max(_view.Near + 1.0f, _lighting.ShadowDistance));
    const float tanHalf = std::tan(_view.FieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector3 corners[8];
    int     n = 0;
    // Four corners at the near plane and four at the shadow distance; half the height grows with
    // distance, and the width follows from the aspect.
    for (float d : {_view.Near, dist}) {
        const float halfH = d * tanHalf, halfW = halfH * _view.Aspect;
        for (float sy : {-1.0f, 1.0f})
            for (float sx : {-1.0f, 1.0f})
                corners[n++] = _view.Position + _view.Forward * d + _view.Right * (sx * halfW) + _view.Up * (sy * halfH);
    }
    Vector3 dir = _lighting.LightDirection.normalized();
    // A unit vector has a squared length of 1, so anything under 0.5 means there was no usable
    // direction.
    if (dir.sqrMagnitude() < 0.5f) dir = Vector3::down;
    // For a nearly vertical light, world up is almost parallel to the view direction and cannot
    // define a rotation.
    const Vector3    up        = std::abs(dir.y) > 0.99f ? Vector3::forward : Vector3::up;
    const Quaternion rot       = Quaternion::LookRotation(dir, up);
    // The light's view sits at the world origin and only rotates, so the texel grid below stays
    // fixed in the world while the camera moves.
    const Matrix4x4  lightView = Matrix4x4::WorldToCamera(Vector3::zero, rot);
    Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (const Vector3& c : corners) {
        const Vector3 p = lightView.MultiplyPoint3x4(c);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // Snap to whole texels so the shadows do not shimmer as the camera moves.
    const float texel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(_shadowSize);
    // Rounds outwards so no corner falls outside. With texels of 0.05, a range of -3.12 to 3.12
    // becomes -3.15 to 3.15. The check avoids dividing by zero.
    if (texel > 0.0f) {
        lo.x = std::floor(lo.x / texel) * texel, lo.y = std::floor(lo.y / texel) * texel;
        hi.x = std::ceil(hi.x / texel) * texel, hi.y = std::ceil(hi.y / texel) * texel;
    }
    // Casters behind the visible part still throw shadows into it.
    _lightViewProj = Matrix4x4::Ortho(lo.x, std::max(hi.x, lo.x + 0.01f), lo.y, std::max(hi.y, lo.y + 0.01f), lo.z - 60.0f,
                                      std::max(hi.z, lo.z + 0.01f)) *
                     lightView;
}

// Renders depth from the light for the casters, and must finish before DrawMeshes samples the map.
void GlRenderer::DrawShadowPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE); // thin planes cast too
    Program& p = _programs[DepthProgram];
    glUseProgram(p.Id);
    glUniformMatrix4fv(p["uLightViewProj"], 1, GL_FALSE, _lightViewProj.data());
    for (auto& [mesh, batch] : _batches) DrawInstances(mesh, batch.ShadowCasters);
    // Target and viewport go back to the frame's, since DrawMeshes sets neither.
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    glViewport(0, 0, _width, _height);
}

// Opaque meshes come first, then the sky, then blended meshes. Blended ones write no depth, so a
// sky drawn after them would paint over them.
void GlRenderer::DrawMeshes() {
    Program& p = _programs[MeshProgram];
    glUseProgram(p.Id);
    const Matrix4x4 viewProj = _view.Projection * _view.View;
    glUniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, viewProj.data());
    glUniformMatrix4fv(p["uLightViewProj"], 1, GL_FALSE, _lightViewProj.data());
    const Vector3 dir = _lighting.LightDirection.normalized();
    glUniform3f(p["uLightDir"], dir.x, dir.y, dir.z);
    SetColor3(p["uLightColor"], _lighting.LightColor, _lighting.LightIntensity);
    SetColor3(p["uAmbient"], _lighting.Ambient);
    glUniform1f(p["uShadowStrength"], std::clamp(_lighting.ShadowStrength, 0.0f, 1.0f));
    SetColor3(p["uFogColor"], _lighting.FogColor);
    // With fog off both ends are sent as 0.
    glUniform2f(p["uFogRange"], _lighting.Fog ? _lighting.FogStart : 0.0f, _lighting.Fog ? _lighting.FogEnd : 0.0f);
    glUniform3f(p["uCameraPos"], _view.Position.x, _view.Position.y, _view.Position.z);
    glUniform1i(p["uShadowMap"], 1);
    // The shadow map stays on unit 1; unit 0 is made active again so that later texture binds do
    // not replace it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces are wound clockwise here, the reverse of GL's default; a mesh wound the other
    // way would show its inside.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (auto& [mesh, batch] : _batches) {
        DrawInstances(mesh, batch.Opaque);
    }
    if (_view.ClearToSky) {
        DrawSky();
        glUseProgram(p.Id);
        glEnable(GL_CULL_FACE);
    }

    // Blended ones after, far to near within a batch, without writing depth.
    glEnable(GL_BLEND);
    // Separate alpha factors keep the frame opaque: a source alpha of 0.25 over 1 gives 0.25 + 1 *
    // 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (auto& [mesh, batch] : _batches) {
        if (batch.Transparent.empty()) continue;
        const Vector3 eye = _view.Position;
        std::sort(batch.Transparent.begin(), batch.Transparent.end(), [&](const Instance& a, const Instance& b) {
            // The matrix is stored by columns, so elements 12 to 14 are the translation. Instances
            // are ordered by their origin, and squared distances suffice for comparing.
            const Vector3 pa(a.Model[12], a.Model[13], a.Model[14]), pb(b.Model[12], b.Model[13], b.Model[14]);
            return (pa - eye).sqrMagnitude() > (pb - eye).sqrMagnitude();
        });
        DrawInstances(mesh, batch.Transparent);
    }
    // Depth writing is restored, or the next depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Tests against the depth the meshes left but writes none, so effects hide behind walls and not
// behind each other. Nothing is sorted: overlapping blended effects appear in submission order.
void GlRenderer::DrawEffects() {
    if (_effectCommands.empty()) return;
    Program& p = _programs[EffectProgram];
    glUseProgram(p.Id);
    const Matrix4x4 viewProj = _view.Projection * _view.View;
    glUniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, viewProj.data());
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectVbo);
    const auto bytes = static_cast<GLsizeiptr>(_effectVertices.size() * sizeof(EffectVertex));
    // Capacity only grows, to twice what is needed, so a slowly rising count does not enlarge the
    // buffer every frame.
    if (static_cast<unsigned>(bytes) > _effectCapacity) {
        _effectCapacity = static_cast<unsigned>(bytes) * 2;
        glBufferData(GL_ARRAY_BUFFER, _effectCapacity, nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, _effectCapacity, nullptr, GL_STREAM_DRAW); // orphan last frame's
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _effectVertices.data());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Effect triangles are visible from both sides, whatever their winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const EffectCommand& c : _effectCommands) {
        // The frame stays opaque: alpha accumulates towards 1 whatever the colour blend.
        if (c.Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, c.First, c.Count);
        ++_stats.DrawCalls;
    }
    glDepthMask(GL_TRUE);
}

// ---- UI -----------------------------------------------------------------------------------------------

void GlRenderer::UiSetClip(const int* clip) {
    // Applies to what is submitted from now on, since commands take a copy. The four values go to
    // glScissor: left, bottom, width and height in pixels. Null turns clipping off.
    _uiScissor = clip != nullptr;
    if (clip) std::copy(clip, clip + 4, _uiClip);
}

void GlRenderer::UiQuad(const Rect& r, Color c, unsigned texture, Rect uv) {
    // Empty or fully transparent rectangles would change no pixel, and skipping them also avoids
    // breaking a batch.
    if (r.width <= 0.0f || r.height <= 0.0f || c.a <= 0.0f) return;
    // uv rows run from the top of the texture; screen y runs up, so the top edge takes uv.y.
    const UiVertex v[4] = {
        {r.xMin(), r.yMin(), uv.xMin(), uv.yMax(), c.r, c.g, c.b, c.a},
        {r.xMax(), r.yMin(), uv.xMax(), uv.yMax(), c.r, c.g, c.b, c.a},
        {r.xMax(), r.yMax(), uv.xMax(), uv.yMin(), c.r, c.g, c.b, c.a},
        {r.xMin(), r.yMax(), uv.xMin(), uv.yMin(), c.r, c.g, c.b, c.a},
    };
    // Two triangles sharing the diagonal from bottom left to top right.
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    UiTriangles(v, 4, idx, 6, texture);
}

// Appends to the frame's shared arrays. Indices count from the caller's own first vertex, and
// texture 0 stands for plain white.
void GlRenderer::UiTriangles(const UiVertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount,
                             unsigned texture) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // Replaced before the comparison below, so untextured pieces merge with one another.
    if (texture == 0) texture = _whiteTexture;
    _stats.UiTriangles += indexCount / 3;
    const auto base  = static_cast<std::uint32_t>(_uiVertices.size());
    const int  first = static_cast<int>(_uiIndices.size());
    _uiVertices.insert(_uiVertices.end(), vertices, vertices + vertexCount);
    // Shifts the indices to where the vertices landed: a second quad after four vertices turns 0 1
    // 2 0 2 3 into 4 5 6 4 6 7.
    for (int i = 0; i < indexCount; ++i) _uiIndices.push_back(base + indices[i]);
    if (!_uiCommands.empty()) {
        UiCommand& last = _uiCommands.back();
        // Only the last command may take more; joining an earlier one would change what lies on
        // top. Clip rectangles matter only while clipping is on.
        if (last.Texture == texture && last.Scissor == _uiScissor &&
            (!_uiScissor || std::equal(_uiClip, _uiClip + 4, last.Clip))) {
            last.Count += indexCount;
            return;
        }
    }
    UiCommand cmd{texture, first, indexCount, _uiScissor, {}};
    std::copy(_uiClip, _uiClip + 4, cmd.Clip);
    _uiCommands.push_back(cmd);
}

// Draws over whatever DrawWorld left, without clearing, so it has to come second.
void GlRenderer::DrawUi() {
    if (_uiCommands.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    glViewport(0, 0, _width, _height);
    Program& p = _programs[UiProgram];
    glUseProgram(p.Id);
    glUniform2f(p["uScreenSize"], static_cast<float>(_width), static_cast<float>(_height));
    glUniform1i(p["uTexture"], 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
    const auto vbytes = static_cast<unsigned>(_uiVertices.size() * sizeof(UiVertex));
    const auto ibytes = static_cast<unsigned>(_uiIndices.size() * sizeof(std::uint32_t));
    // Both buffers grow by doubling and get fresh storage each frame, which spares the driver
    // waiting for draws still reading the old contents.
    if (vbytes > _uiVboCapacity) _uiVboCapacity = vbytes * 2;
    if (ibytes > _uiIboCapacity) _uiIboCapacity = ibytes * 2;
    glBufferData(GL_ARRAY_BUFFER, _uiVboCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, _uiVertices.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, _uiIboCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, _uiIndices.data());

    // Without depth, submission order alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiCommand& c : _uiCommands) {
        if (c.Scissor) {
            glEnable(GL_SCISSOR_TEST);
            // A negative width or height is a GL error that would leave the previous scissor in
            // force; clamped to 0, the clip hides everything.
            glScissor(c.Clip[0], c.Clip[1], std::max(0, c.Clip[2]), std::max(0, c.Clip[3]));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, c.Texture);
        // The offset is in bytes, four per index: a command starting at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, c.Count, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.First) * 4));
        ++_stats.DrawCalls;
    }
    // Left on, the last clip would also cut later drawing and clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// ---- resources -------------------------------------------------------------------------------------------

unsigned GlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    // Checked before a texture name is made, so a bad call leaves nothing behind.
    if (width <= 0 || height <= 0 || rgba == nullptr)
        throw std::invalid_argument("GlRenderer: a texture needs a positive size and pixels, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The first row of pixels lands at v = 0, which is why UiQuad gives the top edge the smaller
    // v.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

// The shared white texture is protected because plain UI pieces depend on it. Queued commands hold
// only the name, so a texture must live until DrawUi has run.
void GlRenderer::DeleteTexture(unsigned texture) {
    if (texture != 0 && texture != _whiteTexture) glDeleteTextures(1, &texture);
}

// Reads the offscreen target, not the window, so it works before or after Present. The result is
// RGBA with the top row first.
std::vector<std::uint8_t> GlRenderer::ReadPixels() const {
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(_width) * _height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> out(bottomUp.size());
    // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from row 2.
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    for (int y = 0; y < _height; ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(_height - 1 - y) * row, row, out.data() + y * row);
    return out;
}

// ---- meshes --------------------------------------------------------------------------------------------

const GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    // The mesh description itself is the key, so equal descriptions share one GPU copy, kept until
    // the renderer is destroyed.
    auto it = _meshes.find(mesh);
    if (it != _meshes.end()) return it->second;

    const MeshData data = GenerateMesh(mesh);
    std::vector<float> interleaved;
    interleaved.reserve(data.Positions.size() * 6);
    for (std::size_t i = 0; i < data.Positions.size(); ++i) {
        // Position and normal alternate, six floats per vertex; a vertex without a normal gets one
        // pointing up.
        const Vector3 p = data.Positions[i], n = i < data.Normals.size() ? data.Normals[i] : Vector3::up;
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    GpuMesh gpu;
    gpu.IndexCount = static_cast<int>(data.Indices.size());
    const Bounds b    = mesh.LocalBounds();
    gpu.BoundsCenter  = b.center;
    // The sphere reaches the box's corners: extents of 0.5 on each axis give about 0.87.
    gpu.BoundsRadius  = b.extents.magnitude();
    glGenVertexArrays(1, &gpu.Vao);
    glGenBuffers(1, &gpu.Vbo);
    glGenBuffers(1, &gpu.Ibo);
    glBindVertexArray(gpu.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint32_t)), data.Indices.data(),
                 GL_STATIC_DRAW);
    // Must happen while this mesh's vertex array is bound, as that is where the instance layout is
    // recorded.
    BindInstanceAttributes();
    glBindVertexArray(0);
    return _meshes.emplace(mesh, gpu).first->second;
}

// Per-instance model matrix (locations 3..6), colour (7) and emission (8), from the shared buffer.
void GlRenderer::BindInstanceAttributes() {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // Six groups of four floats, 16 bytes apart: the matrix columns start at 0, the colour at 64
    // and the emission at 80. Instance has to keep that order without gaps.
    for (int i = 0; i < 6; ++i) {
        const GLuint loc = static_cast<GLuint>(3 + i);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(i * 4 * sizeof(float)));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
}

// Program, target and blend state are the caller's, which lets the shadow, opaque and blended
// passes share it. The mesh must have been uploaded, or at() throws.
void GlRenderer::DrawInstances(const Mesh& mesh, const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    const GpuMesh& gpu = _meshes.at(mesh);
    UploadInstances(instances);
    glBindVertexArray(gpu.Vao);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
    ++_stats.DrawCalls;
}

void GlRenderer::UploadInstances(const std::vector<Instance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const auto bytes = static_cast<unsigned>(instances.size() * sizeof(Instance));
    // Doubles with a floor of 64 KiB: a first need of 10000 bytes allocates 65536, one of 40000
    // allocates 80000.
    if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes * 2, 64u * 1024u);
    // The buffer is refilled for every batch in a frame. Fresh storage lets earlier draws keep
    // their data, and the vertex arrays stay valid because the buffer's name does not change.
    glBufferData(GL_ARRAY_BUFFER, _instanceCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

// Returns the bounding sphere's radius in pixels, or -1 when it lies wholly outside the view;
// SubmitMesh tests for the negative value.
float GlRenderer::ProjectedRadius(const GpuMesh& mesh, const Matrix4x4& model) const {
    const Vector3 c = model.MultiplyPoint3x4(mesh.BoundsCenter);
    // The longest matrix column is the largest axis scale, so the sphere still encloses a mesh
    // stretched unevenly.
    const float   s = std::max({model.GetColumn(0).magnitude(), model.GetColumn(1).magnitude(), model.GetColumn(2).magnitude()});
    const float   r = mesh.BoundsRadius * s;
    const Vector3 d = c - _view.Position;
    const float   z = Vector3::Dot(d, _view.Forward);
    if (z < _view.Near - r || z > _view.Far + r) return -1.0f;
    const float tanHalf = std::tan(_view.FieldOfView * 0.5f * Mathf::Deg2Rad);
    // Distance to the side planes, widened by the sphere's radius along each plane's normal.
    const float y = std::abs(Vector3::Dot(d, _view.Up)), x = std::abs(Vector3::Dot(d, _view.Right));
    // The slanted planes need more than r of slack: with a 90 degree field of view and z = 10, a
    // sphere of radius 1 passes up to 10 + 1.41.
    const float limitY = z * tanHalf + r * std::sqrt(1.0f + tanHalf * tanHalf);
    const float tanX   = tanHalf * _view.Aspect;
    const float limitX = z * tanX + r * std::sqrt(1.0f + tanX * tanX);
    if (y > limitY || x > limitX) return -1.0f;
    if (z <= r) return 1e6f; // around the camera: full detail
    // Half the view's height at depth z spans z * tanHalf units and half the pixels: radius 1 at
    // depth 10, 90 degrees and 1000 pixels gives 50.
    return r / (z * tanHalf) * static_cast<float>(_height) * 0.5f;
}

} // namespace engine
