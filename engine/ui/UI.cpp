/*
 * Answers drawing, hit-test and button queries with one shared depth-first walk over the visible
 * root canvases. WalkAll takes the canvases in sorted order and Walk hands each element's frame
 * and inherited group state to the query's callback. A layout group is applied after its own
 * element's callback but before its children's frames are computed, so every walk also refreshes
 * layouts. Without an existing UIInput there are no canvases to visit, and the queries return
 * null, false or an empty list.
 */
#include "engine/ui/UI.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputState.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIInput.hpp"

namespace engine {

namespace {

// What holds for a node of the walk from the groups above it.
struct Inherited {
    // Multiplied down the tree: a group at 0.5 inside another at 0.5 leaves 0.25.
    float Alpha          = 1.0f;
    bool  BlocksRaycasts = true;
};

// Walks one root canvas in draw order, laying out groups before their children. fn(entity, frame,
// inherited) is called for every active entity that has a RectTransform.
template <class Fn>
void Walk(Entity& entity, const RectTransform::Frame& parentFrame, Inherited inherited, bool isRoot, Fn& fn) {
    // Returning here drops the whole subtree, not just this entity.
    if (!entity.activeInHierarchy() || entity.isDestroyQueued()) return;
    if (!isRoot) {
        // A disabled nested canvas hides everything below it; the root's visibility was already
        // tested by WalkAll.
        if (const auto* nested = entity.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    }
    // An entity without a RectTransform passes its parent's frame on unchanged, and a CanvasGroup
    // on it has no effect.
    RectTransform::Frame frame = parentFrame;
    if (auto* rect = entity.GetComponent<RectTransform>()) {
        // The root's frame arrives finished from ScreenFrame, so placing it again by its anchors
        // would be wrong.
        if (!isRoot) frame = rect->ChildFrame(parentFrame);
        if (const auto* group = entity.GetComponent<CanvasGroup>(); group && group->enabled()) {
            // This is the call's own copy, so the change reaches descendants but not siblings.
            inherited.Alpha *= group->alpha();
            // Once a group turns raycasts off, no group further down can turn them on again.
            inherited.BlocksRaycasts = inherited.BlocksRaycasts && group->blocksRaycasts();
        }
        fn(entity, frame, inherited);
        if (auto* layout = entity.GetComponent<LayoutGroup>(); layout && layout->isActiveAndEnabled())
            layout->ApplyLayoutIn(frame.LocalRect);
    }
    const auto& children = entity.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) Walk(children[i]->entity(), frame, inherited, false, fn);
}

// Every visible root canvas, in draw order.
template <class Fn>
void WalkAll(Fn fn) {
    UIInput* ui = UIInput::Existing();
    if (!ui) return;
    for (Canvas* canvas : ui->SortedCanvases()) {
        if (!canvas->isRootCanvas() || !canvas->isVisible()) continue;
        const RectTransform::Frame root = canvas->rectTransform().ScreenFrame();
        Walk(canvas->entity(), root, Inherited{}, true, fn);
    }
}

Rect ScreenBounds() {
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

} // namespace

void UI::ApplyLayouts() {
    // The callback is empty because the walk itself applies the layouts.
    WalkAll([](Entity&, const RectTransform::Frame&, const Inherited&) {});
}

Graphic* UI::Raycast(const Vector2& point) {
    Graphic* top = nullptr;
    WalkAll([&](Entity& entity, const RectTransform::Frame& frame, const Inherited& inherited) {
        if (!inherited.BlocksRaycasts || !entity.GetComponent<Graphic>()) return;
        for (const auto& component : entity.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->isActiveAndEnabled() || !graphic->raycastTarget()) continue;
            // Later hits overwrite earlier ones, and the walk follows draw order, so the last one
            // left is the top-most. Alpha is not tested: a fully transparent target still catches
            // the point.
            if (frame.ScreenRect().Contains(point)) top = graphic;
        }
    });
    return top;
}

Button* UI::ButtonAt(const Vector2& point) {
    Graphic* graphic = Raycast(point);
    if (!graphic) return nullptr;
    for (Transform* t = &graphic->transform(); t; t = t->parent()) {
        // The climb starts at the graphic's own entity and passes over inactive or disabled
        // buttons, so an enabled one higher up can still be found.
        if (auto* button = t->entity().GetComponent<Button>(); button && button->isActiveAndEnabled()) return button;
    }
    return nullptr;
}

bool UI::IsPointerOverUI(int fingerId) {
    InputState& input = InputState::Current();
    // Brings the input state up to date before the touch is looked up; a finger without a current
    // touch gives false.
    input.PrepareCurrent();
    const Touch* touch = input.FindTouch(fingerId);
    return touch && Raycast(touch->Position) != nullptr;
}

std::vector<Button*> UI::VisibleButtons() {
    std::vector<Button*> out;
    const Rect           screen = ScreenBounds();
    // Group state is ignored here, so a button that is faded out, blocks no raycasts or lies
    // beneath another graphic is still listed.
    WalkAll([&](Entity& entity, const RectTransform::Frame& frame, const Inherited&) {
        auto* button = entity.GetComponent<Button>();
        if (!button || !button->isActiveAndEnabled()) return;
        const Rect r = frame.ScreenRect();
        if (r.width > 0.0f && r.height > 0.0f && r.Overlaps(screen)) out.push_back(button);
    });
    return out;
}

void UI::BuildDrawList(std::vector<UIDrawItem>& out) {
    out.clear();
    WalkAll([&](Entity& entity, const RectTransform::Frame& frame, const Inherited& inherited) {
        if (!entity.GetComponent<Graphic>()) return; // a remembered answer: most elements hold no graphic
        // An entity may hold several graphics; each gets its own item with the same rect, in
        // component order.
        for (const auto& component : entity.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            UIDrawItem item;
            item.Graphic       = graphic;
            item.ScreenRect    = frame.ScreenRect();
            item.Color         = graphic->color() * graphic->tint();
            // Group alpha scales only the alpha channel: 0.8 under a group at 0.5 becomes 0.4.
            item.Color.a      *= inherited.Alpha;
            // Mirrored elements have a negative scale, but a font size needs a positive one.
            item.PixelsPerUnit = Mathf::Abs(frame.Scale.y);
            out.push_back(item);
        }
    });
}

void UI::VisibleCanvases(std::vector<Canvas*>& out) {
    out.clear();
    UIInput* ui = UIInput::Existing();
    if (!ui) return;
    // Applies WalkAll's canvas filter without the walk, so no layout group is applied from here.
    for (Canvas* canvas : ui->SortedCanvases())
        if (canvas->isRootCanvas() && canvas->isVisible()) out.push_back(canvas);
}

} // namespace engine
