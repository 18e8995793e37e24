#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/platform/FontAtlas.hpp"
#include "engine/platform/GlRenderer.hpp"
#include "engine/ui/UI.hpp"
#include "engine/ui/UIGeometry.hpp"

namespace engine {

class Camera;
class Image;
class Text;
struct Sprite;

// Reads the current World's render and UI components and hands them to the GL renderer: the main
// camera's view with sky, sun and shadows, mesh renderers batched by mesh, trails as ribbons,
// particles as billboards, world-space images, then every visible canvas (images, sprites, fills, text).
// World-space images (health bars above characters) are Images under no Canvas: the topmost
// RectTransform of such a tree is placed by its Transform, one UI unit being one unit of its local
// space (so a bar 100 units wide under a scale of 0.01 is one world unit wide); they draw in flat
// colour, fills included, and face along their Transform.
class SceneRenderer {
    struct SpriteTexture {
        unsigned Texture = 0; // 0: none, a plain rectangle
        Rect     Uv      = Rect(0, 0, 1, 1);
        bool     Sliced  = false;
    };

    GlRenderer&                                    _gl;
    FontAtlas                                      _font;
    unsigned                                       _fontTexture = 0;
    std::unordered_map<std::string, SpriteTexture> _sprites;
    std::vector<UIDrawItem>                        _drawList;
    std::vector<UIVertex>                          _imageTriangles;
    std::vector<UiVertex>                          _vertices;
    std::vector<std::uint32_t>                     _indices;
    std::vector<EffectVertex>                      _effects;

public:
    explicit SceneRenderer(GlRenderer& gl);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&)            = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Submits and draws the 3D world (sky, shadows, meshes, effects) of the current World.
    void DrawWorld();
    // Submits every visible canvas; GlRenderer::DrawUi draws them with whatever else was added.
    void SubmitUi();
    // A label outside any canvas (stats, the debug panel's fallback), in pixels from the bottom-left.
    void SubmitLabel(std::string_view text, const Rect& rect, const TextStyle& style, Color color);
    void SubmitRect(const Rect& rect, Color color);

    const FontAtlas& font() const { return _font; }

private:
    bool          SetupView(const Camera* camera);
    void          SubmitMeshes();
    void          SubmitTrails(const RenderView& view);
    void          SubmitParticles(const RenderView& view);
    void          SubmitWorldImages();
    void          SubmitImage(const Image& image, const UIDrawItem& item);
    void          SubmitText(const Text& text, const UIDrawItem& item);
    SpriteTexture ResolveSprite(const Sprite& sprite);
    void          FlushUi(unsigned texture);
};

} // namespace engine
