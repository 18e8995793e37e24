#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

// Counted per frame so tests and the stats overlay can see what a frame costs.
struct RenderStats {
    int DrawCalls = 0;
    int Instances = 0; // meshes drawn after culling
    int Culled    = 0;
    int UiTriangles = 0;
};

// Light and sky for one frame, in the renderer's plain terms.
struct RenderLighting {
    Vector3 LightDirection = Vector3(0.35f, -0.8f, 0.45f); // where the light travels
    Color   LightColor     = Color(1.0f, 0.96f, 0.9f);
    float   LightIntensity = 1.0f;
    Color   Ambient        = Color(0.42f, 0.45f, 0.5f);
    float   ShadowStrength = 0.6f;
    float   ShadowDistance = 45.0f;
    Color   SkyTop         = Color(0.33f, 0.55f, 0.85f);
    Color   SkyHorizon     = Color(0.75f, 0.85f, 0.95f);
    Color   SkyBottom      = Color(0.45f, 0.45f, 0.5f);
    float   SkyExponent    = 0.6f;
    Color   SkyGlow        = Color::black;
    float   SkyGlowSize    = 0.08f;
    float   SkyStars       = 0.0f;
    bool    Fog            = false;
    Color   FogColor       = Color(0.75f, 0.85f, 0.95f);
    float   FogStart       = 30.0f;
    float   FogEnd         = 80.0f;
};

// One perspective view of the world.
struct RenderView {
    Matrix4x4 View;
    Matrix4x4 Projection;
    Vector3   Position;
    Vector3   Forward;
    Vector3   Right;
    Vector3   Up;
    float     FieldOfView = 60.0f; // vertical, degrees
    float     Aspect      = 1.0f;
    float     Near        = 0.3f;
    float     Far         = 1000.0f;
    bool      ClearToSky  = true;
    Color     Background  = Color::black;
};

// A vertex of CPU-built effect geometry (trails, particles, bars), already in world space.
struct EffectVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// A vertex of screen-space geometry, in pixels from the bottom-left.
struct UiVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

// The OpenGL side of drawing: programs, uploaded meshes, the shadow map, instancing and the dynamic
// buffers for effects and UI. Needs a current GL 3.3 core (or GLES 3.0) context for its whole life.
// Knows nothing of entities: the scene renderer feeds it.
class GlRenderer {
    struct Instance {
        float Model[16];
        float Color[4];
        float Emission[4]; // rgb, w = unlit
    };
    struct GpuMesh {
        unsigned Vao = 0, Vbo = 0, Ibo = 0;
        int      IndexCount = 0;
        Vector3  BoundsCenter;
        float    BoundsRadius = 0.0f;
    };
    struct Batch {
        std::vector<Instance> Opaque;
        std::vector<Instance> Transparent;   // never cast
        std::vector<Instance> ShadowCasters; // drawn into the shadow map only
    };
    struct UiCommand {
        unsigned Texture;
        int      First, Count;
        bool     Scissor;
        int      Clip[4];
    };
    struct EffectCommand {
        int  First, Count;
        bool Additive;
    };
    struct Program;

    std::unique_ptr<Program[]>                   _programs;
    std::unordered_map<Mesh, GpuMesh, MeshHash> _meshes;
    std::unordered_map<Mesh, Batch, MeshHash>   _batches;
    unsigned _instanceVbo = 0, _instanceCapacity = 0;
    unsigned _emptyVao = 0;
    unsigned _shadowFbo = 0, _shadowTexture = 0;
    int      _shadowSize = 1024;
    unsigned _effectVao = 0, _effectVbo = 0, _effectCapacity = 0;
    unsigned _uiVao = 0, _uiVbo = 0, _uiIbo = 0, _uiVboCapacity = 0, _uiIboCapacity = 0;
    unsigned _whiteTexture = 0;
    unsigned _frameFbo = 0, _frameColor = 0, _frameDepth = 0;
    int      _frameWidth = 0, _frameHeight = 0;
    std::vector<EffectVertex>  _effectVertices;
    std::vector<EffectCommand> _effectCommands;
    std::vector<UiVertex>      _uiVertices;
    std::vector<std::uint32_t> _uiIndices;
    std::vector<UiCommand>     _uiCommands;
    bool        _uiScissor = false;
    int         _uiClip[4] = {};
    int         _width = 1, _height = 1;
    RenderView     _view;
    RenderLighting _lighting;
    Matrix4x4      _lightViewProj;
    RenderStats    _stats;

public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&)            = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // ---- a frame: Begin, submit, then DrawWorld and DrawUi, in that order
    void BeginFrame(int drawableWidth, int drawableHeight);
    void SetView(const RenderView& view) { _view = view; }
    void SetLighting(const RenderLighting& lighting) { _lighting = lighting; }

    // A mesh instance; batched by mesh, drawn instanced. Alpha below 1 draws blended after the opaque ones.
    // Curved meshes far away are drawn (and cast shadows) with fewer segments: the vertex work is what
    // a software rasteriser pays for most.
    void SubmitMesh(const Mesh& mesh, const Matrix4x4& model, Color color, Color emission = Color::black, bool unlit = false,
                    bool castShadows = true);
    // World-space triangles, three vertices each.
    void SubmitEffect(const EffectVertex* vertices, int count, bool additive = false);
    // Sky, shadow pass, meshes, then effects.
    void DrawWorld();

    // Screen-space quads and triangles; texture 0 means plain colour.
    void UiQuad(const Rect& pixels, Color color, unsigned texture = 0, Rect uv = Rect(0, 0, 1, 1));
    void UiTriangles(const UiVertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount, unsigned texture);
    void UiSetClip(const int* clipXywh); // nullptr clears
    void DrawUi();
    // Copies the finished frame to the window's framebuffer (scaled when the sizes differ).
    void Present(int windowFramebufferWidth, int windowFramebufferHeight);

    // ---- resources
    // RGBA8, rows from the top; linear filtering. Returns the GL texture name.
    unsigned CreateTexture(int width, int height, const std::uint8_t* rgba);
    void     DeleteTexture(unsigned texture);
    unsigned whiteTexture() const { return _whiteTexture; }

    // ---- read back
    // The frame drawn so far (it is drawn off-screen, so this works for hidden or covered windows too)
    // as RGBA8 rows from the top.
    std::vector<std::uint8_t> ReadPixels() const;
    int                       width() const { return _width; }
    int                       height() const { return _height; }
    const RenderStats&        stats() const { return _stats; }
    std::size_t               uploadedMeshCount() const { return _meshes.size(); }

    // The level of detail for a mesh seen `radiusPixels` big: fewer segments for small curved meshes.
    static Mesh LevelOfDetail(const Mesh& mesh, float radiusPixels);

private:
    const GpuMesh& Upload(const Mesh& mesh);
    void           EnsureFrameTarget();
    void           DrawSky();
    void           ComputeLightMatrix();
    void           DrawShadowPass();
    void           DrawMeshes();
    void           DrawEffects();
    void           UploadInstances(const std::vector<Instance>& instances);
    void           DrawInstances(const Mesh& mesh, const std::vector<Instance>& instances);
    void           BindInstanceAttributes();
    // Negative when the bounding sphere lies outside the view, else its radius in pixels.
    float          ProjectedRadius(const GpuMesh& mesh, const Matrix4x4& model) const;
};

} // namespace engine
