/*
 * Takes pointer input for the debug panel and draws it, either through Dear ImGui or as a plain
 * list of buttons. The pointer calls record state between frames; Submit draws from that state and
 * then invokes the actions whose names were queued in _pendingActions. In the fallback, PointerUp
 * tests the release against the rows stored by the last draw, while ImGui finds its clicks itself
 * during SubmitImGui. _panelRect, updated while drawing, decides whether a press belongs to the
 * panel or to the game.
 */
#include "engine/platform/DebugPanel.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/DebugActions.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/GlRenderer.hpp"
#include "engine/platform/SceneRenderer.hpp"

#if defined(ENGINE_WITH_IMGUI)
#include <imgui.h>
#endif

namespace engine {

#if defined(ENGINE_WITH_IMGUI)
struct DebugPanel::ImGuiState {
    ImGuiContext* Context     = nullptr;
    unsigned      FontTexture = 0;
};
#else
// Empty, but it completes the type, which the unique_ptr in the panel needs in order to destroy
// it.
struct DebugPanel::ImGuiState {};
#endif

DebugPanel::DebugPanel(GlRenderer& gl, SceneRenderer& scene) : _gl(gl), _scene(scene) {
#if defined(ENGINE_WITH_IMGUI)
    _imgui          = std::make_unique<ImGuiState>();
    _imgui->Context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_imgui->Context);
    ImGuiIO& io    = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini beside the game
    io.FontGlobalScale = 1.0f;
    unsigned char* pixels = nullptr;
    int            w = 0, h = 0;
    // Asking for the pixels also builds the font atlas, which must exist before the first
    // NewFrame. The texture number is stored as ImGui's texture id and comes back with the draw
    // commands in SubmitImGui.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    _imgui->FontTexture = _gl.CreateTexture(w, h, pixels);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(_imgui->FontTexture)));
    ImGui::StyleColorsDark();
#endif
}

// The font texture is deleted through _gl, so the renderer must outlive the panel.
DebugPanel::~DebugPanel() {
#if defined(ENGINE_WITH_IMGUI)
    if (_imgui) {
        _gl.DeleteTexture(_imgui->FontTexture);
        ImGui::DestroyContext(_imgui->Context);
    }
#endif
}

bool DebugPanel::usesImGui() {
#if defined(ENGINE_WITH_IMGUI)
    return true;
#else
    return false;
#endif
}

bool DebugPanel::PointerDown(const Vector2& position) {
    _pointer = position;
    if (!Covers(position)) return false;
    // The latch survives a PointerUp that arrives before the next draw, so that SubmitImGui still
    // sees the button down for one frame.
    _pointerDown = _pressLatched = true;
    return true;
}

void DebugPanel::PointerMove(const Vector2& position) { _pointer = position; }

// Claims the release only if the press began on the panel, wherever the pointer is now, so the
// game gets both halves of a click or neither. In the fallback the row under the release counts,
// not the one pressed.
bool DebugPanel::PointerUp(const Vector2& position) {
    _pointer = position;
    if (!_pointerDown) return false;
    _pointerDown = false;
    if (!usesImGui()) {
        // The rows date from the last draw and the action list may have changed length since,
        // hence both bounds.
        for (std::size_t i = 0; i < _rows.size() && i < DebugActions::All().size(); ++i)
            if (_rows[i].Contains(position)) _pendingActions.push_back(DebugActions::All()[i].Name);
    }
    return true;
}

void DebugPanel::Submit(float unscaledDelta) {
    if (!_visible) {
        // A hidden panel drops a press in progress, so a later release is not claimed.
        _pointerDown = _pressLatched = false;
        _panelRect   = {};
        return;
    }
    if (usesImGui())
        SubmitImGui(unscaledDelta);
    else
        SubmitFallback();
    RunPendingActions();
}

// Moves the queue into a local first, so an action that queues another does not disturb the loop;
// the newcomer waits for the next Submit.
void DebugPanel::RunPendingActions() {
    // Run after drawing: an action may change what the panel lists.
    auto actions = std::move(_pendingActions);
    _pendingActions.clear();
    for (const std::string& name : actions) DebugActions::Invoke(name);
}

void DebugPanel::SubmitFallback() {
    const auto& actions = DebugActions::All();
    const float w = static_cast<float>(_gl.width()), h = static_cast<float>(_gl.height());
    const float scale = std::clamp(std::min(w, h) / 540.0f, 0.75f, 3.0f);
    // At 1920 x 1080 the scale is 2, so a row is 68 high, the padding 16 and the panel 600 wide.
    // Five actions plus the header make it 48 + 6 * 68 = 456 high.
    const float rowH = 34.0f * scale, pad = 8.0f * scale, panelW = std::min(w - 2 * pad, 300.0f * scale);
    const float panelH = pad * 3 + rowH * static_cast<float>(actions.size() + 1);
    _panelRect = Rect(w - panelW - pad, h - panelH - pad, panelW, panelH);
    _scene.SubmitRect(_panelRect, Color(0.08f, 0.09f, 0.12f, 0.88f));

    TextStyle title;
    title.Size   = 18.0f * scale;
    title.Bold   = true;
    title.AlignH = TextAlignH::Left;
    char header[96];
    std::snprintf(header, sizeof header, "Debug options   x%.2f   %.1f ms", Time::timeScale(), Time::unscaledDeltaTime() * 1000.0f);
    _scene.SubmitLabel(header, Rect(_panelRect.x + pad, _panelRect.yMax() - pad - rowH, panelW - 2 * pad, rowH), title, Color::white);

    TextStyle label = title;
    label.Bold      = false;
    label.Size      = 16.0f * scale;
    label.AlignH    = TextAlignH::Center;
    _rows.clear();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // A rect is placed by its bottom edge and the header takes the first slot, hence i + 2.
        // Rows are stored in action order, since PointerUp pairs them by index.
        const Rect row(_panelRect.x + pad, _panelRect.yMax() - pad * 2 - rowH * static_cast<float>(i + 2), panelW - 2 * pad, rowH - pad * 0.5f);
        const bool hot = _pointerDown && row.Contains(_pointer);
        _scene.SubmitRect(row, hot ? Color(0.35f, 0.45f, 0.7f) : Color(0.2f, 0.25f, 0.35f));
        _scene.SubmitLabel(actions[i].Name, row, label, Color::white);
        _rows.push_back(row);
    }
    _pressLatched = false;
}

#if defined(ENGINE_WITH_IMGUI)
void DebugPanel::SubmitImGui(float unscaledDelta) {
    ImGui::SetCurrentContext(_imgui->Context);
    ImGuiIO& io     = ImGui::GetIO();
    const float w = static_cast<float>(_gl.width()), h = static_cast<float>(_gl.height());
    io.DisplaySize  = ImVec2(w, h);
    // ImGui insists on a time step above zero, so a zero delta is raised to a tiny one.
    io.DeltaTime    = std::max(unscaledDelta, 1e-4f);
    io.MousePos     = ImVec2(_pointer.x, h - _pointer.y); // ImGui measures from the top
    io.MouseDown[0] = _pointerDown || _pressLatched;
    _pressLatched   = false;
    const float scale = std::clamp(std::min(w, h) / 540.0f, 1.0f, 3.0f);
    io.FontGlobalScale = scale;

    ImGui::NewFrame();
    // The pivot (1, 0) pins the window's top right corner 10 pixels from the edges. It applies
    // only at first use, so the window can be dragged afterwards.
    ImGui::SetNextWindowPos(ImVec2(w - 10.0f, 10.0f), ImGuiCond_FirstUseEver, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(280.0f * scale, 0.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug options (F1)")) {
        ImGui::Text("%.1f ms  frame %llu", Time::unscaledDeltaTime() * 1000.0f, static_cast<unsigned long long>(Time::frameCount()));
        float timeScale = Time::timeScale();
        if (ImGui::SliderFloat("time scale", &timeScale, 0.0f, 4.0f)) Time::SetTimeScale(timeScale);
        ImGui::Separator();
        for (const auto& action : DebugActions::All())
            if (ImGui::Button(action.Name.c_str(), ImVec2(-1.0f, 0.0f))) _pendingActions.push_back(action.Name);
        const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        // Turns ImGui's top-left corner into our bottom-left one: with h 1080, a window at y 10
        // and 300 high starts at 770.
        _panelRect = Rect(pos.x, h - pos.y - size.y, size.x, size.y);
    }
    // ImGui wants End after every Begin, even one that returned false.
    ImGui::End();
    ImGui::Render();

    const ImDrawData* data = ImGui::GetDrawData();
    std::vector<UiVertex>      vertices;
    std::vector<std::uint32_t> indices;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        vertices.clear();
        for (const ImDrawVert& v : list->VtxBuffer) {
            const auto c = v.col; // ABGR bytes
            vertices.push_back({v.pos.x, h - v.pos.y, v.uv.x, v.uv.y, (c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f,
                                ((c >> 16) & 0xFF) / 255.0f, ((c >> 24) & 0xFF) / 255.0f});
        }
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            // ImGui gives left, top, right, bottom; the renderer gets x, bottom, width, height.
            // With h 1080, (100, 10, 380, 310) becomes {100, 770, 280, 300}.
            const int clip[4] = {static_cast<int>(cmd.ClipRect.x), static_cast<int>(h - cmd.ClipRect.w),
                                 static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            indices.assign(list->IdxBuffer.Data + cmd.IdxOffset, list->IdxBuffer.Data + cmd.IdxOffset + cmd.ElemCount);
            // Indices count from the command's own first vertex, but the whole list's vertices are
            // passed: with an offset of 100, index 3 becomes 103.
            for (auto& i : indices) i += cmd.VtxOffset;
            _gl.UiSetClip(clip);
            _gl.UiTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
                            static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
        }
    }
    // Lifts the clip so that UI drawn later is not cut to the last command's area.
    _gl.UiSetClip(nullptr);
}
#else
// Submit names this function in both builds, so it needs a body here too, though usesImGui() keeps
// it from being called.
void DebugPanel::SubmitImGui(float) {}
#endif

} // namespace engine
