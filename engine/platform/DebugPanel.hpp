#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class GlRenderer;
class SceneRenderer;

// The debug options panel of development builds (F1): a button per registered DebugActions entry
// and the time scale. Drawn with Dear ImGui through our renderer where ImGui is linked, otherwise as a
// plain list of our own buttons. Pointer positions are pixels from the bottom-left.
class DebugPanel {
    struct ImGuiState;
    GlRenderer&                 _gl;
    SceneRenderer&              _scene;
    std::unique_ptr<ImGuiState> _imgui;
    bool                        _visible     = false;
    Vector2                     _pointer;
    bool                        _pointerDown = false;
    bool                        _pressLatched = false; // a press and release between two frames still clicks
    Rect                        _panelRect;
    std::vector<Rect>           _rows;                 // the fallback's action buttons
    std::vector<std::string>    _pendingActions;

public:
    DebugPanel(GlRenderer& gl, SceneRenderer& scene);
    ~DebugPanel();
    DebugPanel(const DebugPanel&)            = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    static bool usesImGui();

    bool visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    void Toggle() { _visible = !_visible; }

    // True when the panel takes the pointer (so the game does not see it).
    bool PointerDown(const Vector2& position);
    void PointerMove(const Vector2& position);
    bool PointerUp(const Vector2& position);
    bool Covers(const Vector2& position) const { return _visible && _panelRect.Contains(position); }

    // Lays out and submits the panel's UI for this frame; runs the actions clicked since the last one.
    void Submit(float unscaledDelta);

private:
    void SubmitImGui(float unscaledDelta);
    void SubmitFallback();
    void RunPendingActions();
};

} // namespace engine
