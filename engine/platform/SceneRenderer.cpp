/*
 * Walks the active world and its UI each frame and turns what it finds into GlRenderer
 * submissions. DrawWorld sets up the camera's view and light, submits meshes, trails, particles
 * and images outside a canvas, then has GlRenderer draw them. SubmitUi goes through the UI draw
 * list, and images, text and labels build triangles in shared scratch buffers that FlushUi hands
 * over and empties. Text, plain rectangles and built-in sprites sample one font atlas texture,
 * while other sprites are uploaded on first use and cached by key. The GlRenderer must outlive
 * this object, whose destructor deletes textures through it.
 */
#include "engine/platform/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/platform/SpriteShapes.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderRegistry.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/render/TransformMatrix.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GeneratedSprites.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

// Splits an anchor into its column; VerticalOf takes the row. MiddleRight, for example, becomes
// Right here and Middle there. Anchors not listed fall through to the centre.
TextAlignH HorizontalOf(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return TextAlignH::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return TextAlignH::Right;
    default: return TextAlignH::Center;
    }
}

TextAlignV VerticalOf(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return TextAlignV::Top;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return TextAlignV::Bottom;
    default: return TextAlignV::Middle;
    }
}

// The built-in sprites live in the font's atlas, so they batch with text and plain rectangles.
std::map<std::string, ImagePixels> BuiltInSprites() {
    std::map<std::string, ImagePixels> images;
    for (std::string_view name : SpriteShapes::Names()) {
        // Make must yield a shape for each name in Names(), since the result is dereferenced
        // directly. The pixels are moved out, not copied.
        auto shape = SpriteShapes::Make(name);
        images.emplace(std::string(name), ImagePixels{shape->Width, shape->Height, std::move(shape->Rgba)});
    }
    return images;
}

// The uv pair is a mode switch for the effect shader, not a texture coordinate: (0, 0) gives flat
// colour, and v above 1.5 gives a round soft particle.
EffectVertex Ev(Vector3 p, float u, float v, Color c) { return {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a}; }

} // namespace

SceneRenderer::SceneRenderer(GlRenderer& gl) : _gl(gl), _font(FontAtlas::RegularPath, FontAtlas::BoldPath, BuiltInSprites()) {
    // The atlas, with the built-in sprites already packed in, is uploaded once here and its
    // texture name reused for the life of the object.
    _fontTexture = _gl.CreateTexture(_font.width(), _font.height(), _font.pixels().data());
}

SceneRenderer::~SceneRenderer() {
    _gl.DeleteTexture(_fontTexture);
    // Cached built-in sprites refer to the atlas texture, deleted just above, so they are skipped
    // to avoid deleting it twice.
    for (auto& [name, sprite] : _sprites)
        if (sprite.Texture != _fontTexture) _gl.DeleteTexture(sprite.Texture);
}

// ---- the world ------------------------------------------------------------------------------------------

bool SceneRenderer::SetupView(const Camera* camera) {
    RenderView view;
    view.Aspect = static_cast<float>(_gl.width()) / static_cast<float>(_gl.height());
    // Without a camera the view is still set, to a dark background with no sky, so the frame
    // clears to something definite. The false result tells DrawWorld to submit nothing; the
    // lighting is left as it was.
    if (!camera) {
        view.View = view.Projection = Matrix4x4::identity;
        view.ClearToSky             = false;
        view.Background             = Color(0.08f, 0.08f, 0.1f);
        _gl.SetView(view);
        return false;
    }
    const Transform& t = camera->transform();
    view.View          = camera->worldToCameraMatrix();
    view.Projection    = Matrix4x4::Perspective(camera->fieldOfView(), view.Aspect, camera->nearClipPlane(), camera->farClipPlane());
    view.Position      = t.position();
    view.Forward       = t.forward();
    view.Right         = t.right();
    view.Up            = t.up();
    view.FieldOfView   = camera->fieldOfView();
    view.Near          = camera->nearClipPlane();
    view.Far           = camera->farClipPlane();
    view.Background    = camera->backgroundColor();

    RenderLighting  light;
    const SunLight  sun = RenderSettings::sun();
    light.LightDirection = sun.Direction;
    light.LightColor     = sun.Color;
    // Shadows are switched off by a strength of 0; otherwise RenderLighting's default strength is
    // kept.
    light.ShadowStrength = sun.Shadows ? light.ShadowStrength : 0.0f;
    light.Ambient        = RenderSettings::ambientLight();
    const auto sky       = RenderSettings::skybox();
    // The sky is drawn only if a skybox exists and the camera asks for it. The block below runs on
    // the skybox alone, so its fog and ambient light also apply to a camera that clears to a
    // colour.
    view.ClearToSky      = sky != nullptr && camera->clearFlags() == CameraClearFlags::Skybox;
    if (sky) {
        light.SkyTop     = sky->Top;
        light.SkyHorizon = sky->Horizon;
        light.SkyBottom  = sky->Bottom;
        light.SkyExponent = sky->Exponent;
        light.SkyGlow     = sky->Glow;
        light.SkyGlowSize = sky->GlowSize;
        light.SkyStars    = sky->Stars;
        light.Fog         = sky->Fog;
        // Fog takes the horizon colour so that distant meshes fade into the sky behind them.
        light.FogColor    = sky->Horizon;
        light.FogStart    = sky->FogStart;
        light.FogEnd      = sky->FogEnd;
        // Must come after the ambient light from RenderSettings, which this overrides when the
        // skybox has its own.
        if (sky->Ambient) light.Ambient = *sky->Ambient;
    }
    _gl.SetView(view);
    _gl.SetLighting(light);
    return true;
}

// GlRenderer::DrawWorld runs even without a main camera, so that the background still gets drawn.
void SceneRenderer::DrawWorld() {
    const Camera* camera = Camera::main();
    if (SetupView(camera)) {
        SubmitMeshes();
        _effects.clear();
        // Carries just the camera's position and axes for building camera-facing geometry. The
        // matrices are not filled in here; GlRenderer got the full view from SetupView.
        RenderView view;
        const Transform& t = camera->transform();
        view.Position = t.position(), view.Right = t.right(), view.Up = t.up(), view.Forward = t.forward();
        SubmitTrails(view);
        SubmitParticles(view);
        SubmitWorldImages();
    }
    _gl.DrawWorld();
}

void SceneRenderer::SubmitMeshes() {
    RenderRegistry* registry = RenderRegistry::Existing();
    // No registry means nothing to draw, and drawing does not create one.
    if (!registry) return;
    for (const MeshRenderer* r : registry->meshRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        const auto& material = r->sharedMaterial();
        // A renderer without a material is drawn white, lit and without emission.
        const Color color    = material ? material->color() : Color::white;
        const Color emission = material ? material->emission() : Color::black;
        const bool  unlit    = material && material->unlit();
        _gl.SubmitMesh(r->mesh(), LocalToWorldMatrix(r->transform()), color, emission, unlit, r->castShadows());
    }
}

// Camera-facing strips: each point is widened across the trail's direction and the view direction.
void SceneRenderer::SubmitTrails(const RenderView& view) {
    RenderRegistry* registry = RenderRegistry::Existing();
    if (!registry) return;
    const float now = Time::time();
    for (const TrailRenderer* trail : registry->trails()) {
        if (!trail->isActiveAndEnabled()) continue;
        const auto& pts = trail->points();
        if (pts.size() < 2) continue;
        std::vector<Vector3> left(pts.size()), right(pts.size());
        std::vector<Color>   colors(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // The direction at a point runs from its previous to its next neighbour, which smooths
            // the bends. The ends stand in for their missing neighbour: point 0 uses points 0 and
            // 1.
            const Vector3 prev = pts[i == 0 ? 0 : i - 1].Position, next = pts[std::min(i + 1, pts.size() - 1)].Position;
            Vector3       along = next - prev;
            // Neighbours in the same place give no direction, so the view direction stands in;
            // without it the cross product would have nothing to work on.
            if (along.sqrMagnitude() < 1e-12f) along = view.Forward;
            Vector3 side = Vector3::Cross(along, pts[i].Position - view.Position).normalized();
            // A unit vector has squared length 1, so a value under 0.5 means the cross product
            // collapsed, as when looking straight along the trail. The camera's right axis keeps
            // the strip from losing its width.
            if (side.sqrMagnitude() < 0.5f) side = view.Right;
            const float age   = now - pts[i].Time;
            const float half  = trail->WidthAt(age) * 0.5f;
            left[i]           = pts[i].Position - side * half;
            right[i]          = pts[i].Position + side * half;
            colors[i]         = trail->ColorAt(age);
        }
        // Each pair of neighbouring points makes one quad of two triangles, so 5 points give 4
        // quads. Both quads at a shared point use the same left and right corners, which leaves no
        // gap.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const EffectVertex quad[6] = {Ev(left[i], 0, 0, colors[i]),         Ev(right[i], 0, 0, colors[i]),
                                          Ev(right[i + 1], 0, 0, colors[i + 1]), Ev(left[i], 0, 0, colors[i]),
                                          Ev(right[i + 1], 0, 0, colors[i + 1]), Ev(left[i + 1], 0, 0, colors[i + 1])};
            _gl.SubmitEffect(quad, 6);
        }
    }
}

void SceneRenderer::SubmitParticles(const RenderView& view) {
    RenderRegistry* registry = RenderRegistry::Existing();
    if (!registry) return;
    _effects.clear();
    for (const ParticleSystem* system : registry->particleSystems()) {
        if (!system->isActiveAndEnabled()) continue;
        for (const Particle& p : system->particles()) {
            // Half the size along each camera axis: a particle of size 0.5 reaches 0.25 from its
            // centre each way and always faces the camera.
            const Vector3 r = view.Right * (p.Size * 0.5f), u = view.Up * (p.Size * 0.5f);
            const Color   c = p.Color;
            // uv (-1..1, 2..4) asks the effect shader for a round soft sprite.
            const EffectVertex a = Ev(p.Position - r - u, -1, 2, c), b = Ev(p.Position + r - u, 1, 2, c);
            const EffectVertex d = Ev(p.Position + r + u, 1, 4, c), e = Ev(p.Position - r + u, -1, 4, c);
            _effects.insert(_effects.end(), {a, b, d, a, d, e});
        }
    }
    // The particles of all systems go out in one submission, in registry order.
    _gl.SubmitEffect(_effects.data(), static_cast<int>(_effects.size()));
}

void SceneRenderer::SubmitWorldImages() {
    // Depth counts the RectTransforms from the image up to Root, the topmost one. The pointers are
    // borrowed from the world and used only within this call.
    struct Item {
        const Image*         Picture;
        const RectTransform* Root;
        int                  Depth;
    };
    std::vector<Item> items;
    for (const Image* image : World::Current().FindObjectsOfType<Image>()) {
        const RectTransform* root  = nullptr;
        int                  depth = 0;
        bool                 inCanvas = false;
        // Climbs to the top of the hierarchy, so root ends up as the last RectTransform met. A
        // Canvas anywhere on the way, including on the image's own entity, rules the image out
        // here.
        for (const Transform* t = &image->transform(); t; t = t->parent()) {
            if (t->entity().GetComponent<Canvas>()) {
                inCanvas = true;
                break;
            }
            if (const auto* rect = t->entity().GetComponent<RectTransform>()) root = rect, ++depth;
        }
        if (!inCanvas && root) items.push_back({image, root, depth});
    }
    if (items.empty()) return;
    // Parents before children within a bar.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.Depth < b.Depth; });
    _effects.clear();
    for (const Item& item : items) {
        _imageTriangles.clear();
        BuildImageTriangles(*item.Picture, item.Picture->rectTransform().GetScreenRect(), item.Picture->drawColor(), _imageTriangles);
        const Transform& place = item.Root->transform();
        for (const UIVertex& v : _imageTriangles) {
            // Triangles are built in the UI's screen space, taken back to the root's local plane,
            // then placed in the world by the root's transform. The whole bar thus moves and turns
            // as one. The uv of (0, 0) means flat colour; the sprite is not sampled.
            const Vector2 local = item.Root->ScreenToLocalPoint(v.Position);
            _effects.push_back(Ev(place.TransformPoint(Vector3(local.x, local.y, 0.0f)), 0, 0, v.Color));
        }
    }
    _gl.SubmitEffect(_effects.data(), static_cast<int>(_effects.size()));
}

// ---- the UI ---------------------------------------------------------------------------------------------

void SceneRenderer::SubmitUi() {
    UI::BuildDrawList(_drawList);
    for (const UIDrawItem& item : _drawList) {
        if (!item.Graphic) continue;
        // The kind decides the cast, and whatever is not an Image is treated as Text. A further
        // GraphicKind would need its own branch.
        if (item.Graphic->kind() == GraphicKind::Image)
            SubmitImage(static_cast<const Image&>(*item.Graphic), item);
        else
            SubmitText(static_cast<const Text&>(*item.Graphic), item);
    }
}

// Empties the buffers after handing them over. Code that fills them counts its indices from 0, so
// each shape must be flushed before the next one starts.
void SceneRenderer::FlushUi(unsigned texture) {
    _gl.UiTriangles(_vertices.data(), static_cast<int>(_vertices.size()), _indices.data(), static_cast<int>(_indices.size()),
                    texture);
    _vertices.clear();
    _indices.clear();
}

void SceneRenderer::SubmitImage(const Image& image, const UIDrawItem& item) {
    const Rect& r = item.ScreenRect;
    const Color c = item.Color;
    if (c.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    const SpriteTexture sprite = ResolveSprite(image.sprite());

    // Only Simple images are sliced; other types need the triangles that BuildImageTriangles makes
    // for them.
    if (sprite.Sliced && image.type() == ImageType::Simple) {
        // Nine slices: the corners keep their size however the rect stretches.
        const float border = std::min({r.width * 0.5f, r.height * 0.5f, 32.0f * item.PixelsPerUnit});
        const float xs[4] = {r.xMin(), r.xMin() + border, r.xMax() - border, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + border, r.yMax() - border, r.yMax()};
        // Corners take the outer quarter of the sprite on each side, and the middle half
        // stretches.
        const float us[4] = {0.0f, 0.25f, 0.75f, 1.0f};
        const float vs[4] = {1.0f, 0.75f, 0.25f, 0.0f}; // texture rows run from the top
        const Rect& uv    = sprite.Uv;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                _vertices.push_back({xs[i], ys[j], uv.x + us[i] * uv.width, uv.y + vs[j] * uv.height, c.r, c.g, c.b, c.a});
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // The 16 vertices form rows of 4, so k + 4 lies directly above k. Cell i = 2, j =
                // 1 has k = 6 and uses 6, 7, 11 and 6, 11, 10.
                const auto k = static_cast<std::uint32_t>(j * 4 + i);
                _indices.insert(_indices.end(), {k, k + 1, k + 5, k, k + 5, k + 4});
            }
        FlushUi(sprite.Texture);
        return;
    }

    _imageTriangles.clear();
    BuildImageTriangles(image, r, c, _imageTriangles);
    // Texture 0 means no sprite was resolved. Such images sample the centre of the atlas's white
    // patch, away from its edges, where linear filtering could mix in neighbouring texels.
    const bool plain = sprite.Texture == 0;
    const Rect white = _font.whiteUv();
    const Rect& uv   = sprite.Uv;
    for (const UIVertex& v : _imageTriangles) {
        // Sprite uv runs upwards; texture rows run from the top.
        const float u  = plain ? white.center().x : uv.x + v.Uv.x * uv.width;
        // For a sprite at uv.y 0.5 with height 0.25, its top edge (v = 1) maps to 0.5 and its
        // bottom edge (v = 0) to 0.75.
        const float tv = plain ? white.center().y : uv.y + (1.0f - v.Uv.y) * uv.height;
        // Vertices are not shared between triangles here, so each index is simply the vertex's own
        // position.
        _indices.push_back(static_cast<std::uint32_t>(_vertices.size()));
        _vertices.push_back({v.Position.x, v.Position.y, u, tv, v.Color.r, v.Color.g, v.Color.b, v.Color.a});
    }
    FlushUi(plain ? _fontTexture : sprite.Texture);
}

void SceneRenderer::SubmitText(const Text& text, const UIDrawItem& item) {
    if (text.text().empty() || item.Color.a <= 0.0f) return;
    TextStyle style;
    // Font sizes are in UI units and the layout works in pixels: size 24 at 1.5 pixels per unit
    // becomes 36.
    style.Size        = static_cast<float>(text.fontSize()) * item.PixelsPerUnit;
    style.Bold        = text.bold();
    style.AlignH      = HorizontalOf(text.alignment());
    style.AlignV      = VerticalOf(text.alignment());
    style.Wrap        = text.wrap();
    style.LineSpacing = text.lineSpacing();
    // Comes last because FitSize is given the finished style. The minimum size is scaled to pixels
    // like the size itself.
    if (text.bestFit())
        style.Size = _font.FitSize(text.text(), style, item.ScreenRect, static_cast<float>(text.minFontSize()) * item.PixelsPerUnit);
    _font.Layout(text.text(), style, item.ScreenRect, item.Color, _vertices, _indices);
    FlushUi(_fontTexture);
}

void SceneRenderer::SubmitLabel(std::string_view text, const Rect& rect, const TextStyle& style, Color color) {
    _font.Layout(text, style, rect, color, _vertices, _indices);
    FlushUi(_fontTexture);
}

// Goes straight to UiQuad without touching the scratch buffers, so it needs no flush.
void SceneRenderer::SubmitRect(const Rect& rect, Color color) { _gl.UiQuad(rect, color, _fontTexture, _font.whiteUv()); }

SceneRenderer::SpriteTexture SceneRenderer::ResolveSprite(const Sprite& sprite) {
    if (sprite.empty()) return {};
    // A texture path takes precedence over the name, so generated sprites are looked up only when
    // there is no path. Version 0 means no generated sprite has this name, and the font atlas is
    // tried instead.
    const std::uint64_t generated = sprite.TexturePath.empty() ? GeneratedSprites::Version(sprite.Name) : 0;
    // A generated sprite's version is part of its key, so new pixels under the same name are uploaded.
    const std::string key = !sprite.TexturePath.empty() ? "file:" + sprite.TexturePath
                            : generated != 0           ? "generated:" + std::to_string(generated) + ":" + sprite.Name
                                                       : sprite.Name;
    // The prefixes keep a file, a generated sprite and a built-in one of the same name apart.
    auto it = _sprites.find(key);
    if (it != _sprites.end()) return it->second;

    SpriteTexture result;
    if (generated != 0) {
        const SpritePixels* pixels = GeneratedSprites::Find(sprite.Name);
        result.Texture             = _gl.CreateTexture(pixels->Width, pixels->Height, pixels->Rgba.data());
    } else if (!sprite.TexturePath.empty()) {
        const std::filesystem::path path = Resources::assetRoot() / sprite.TexturePath;
        try {
            const ImagePixels image = ImageFile::Load(path);
            result.Texture          = _gl.CreateTexture(image.Width, image.Height, image.Rgba.data());
        } catch (const std::exception& e) {
            // A failed load does not stop the frame; result stays at its default.
            Log::Warning(std::string("UI: ") + e.what() + "; drawing a plain rectangle");
        }
    } else if (const Rect* uv = _font.imageUv(sprite.Name)) {
        result.Texture = _fontTexture;
        result.Uv      = *uv;
        result.Sliced  = SpriteShapes::IsSliced(sprite.Name);
    } else {
        Log::Warning("UI: there is no built-in sprite named \"" + sprite.Name + "\"; drawing a plain rectangle");
    }
    // Failures are cached too, so a missing sprite is logged once rather than every frame, and a
    // file that appears later is not picked up. Textures of earlier generated versions stay cached
    // until the destructor runs.
    _sprites.emplace(key, result);
    return result;
}

} // namespace engine
