/*
 * Describes the portal flash as a prefab whose build function makes a glowing sphere and starts
 * its animation at once. RegisterPortalTransition only hands that function to the resources under
 * PortalTransitionPath; the sphere and its tweens come into being when Build runs on a root.
 */
#include "content/levels/TransitionEffect.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/tween/Tweens.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Vector3;

// A white-blue flash that swells in the gate, swallows the runner and fades back into it.
void Build(engine::Entity& root) {
    engine::World& world = root.world();
    engine::Entity& glow = world.CreateEntity("Glow", &root.transform());
    glow.transform().SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
    glow.transform().SetLocalScale(Vector3(0.2f, 0.2f, 0.2f));
    auto material = engine::Material::Create(Color(0.85f, 0.95f, 1.0f), "PortalTransitionGlow");
    material->SetEmission(Color(0.7f, 0.85f, 1.0f));
    glow.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(1.0f), material);
    // The steps run one after another: 0.35 to swell, 0.5 held, 0.6 to shrink, 1.45 in total.
    // OutBack overshoots the target size before settling, and the smaller z keeps the flash flat
    // in the gate's depth.
    engine::Tweens::Sequence()
        .Append(engine::DOScale(glow.transform(), Vector3(1.5f, 1.5f, 0.35f), 0.35f).SetEase(engine::Ease::OutBack))
        .AppendInterval(0.5f)
        .Append(engine::DOScale(glow.transform(), 0.0f, 0.6f).SetEase(engine::Ease::InQuad));
}

} // namespace

void RegisterPortalTransition() {
    engine::Prefab prefab;
    prefab.Path  = PortalTransitionPath;
    prefab.Name  = "PortalTransition";
    prefab.Build = Build;
    engine::Resources::RegisterPrefab(std::move(prefab));
}

} // namespace content::levels
