#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Subsystem.hpp"

namespace engine {

class Button;
class Canvas;

// Turns the frame's touches into button presses and clicks: a touch that begins over a button
// presses it; when it ends over the same interactable button, the button's OnClick is raised; a
// touch that ends elsewhere, or is cancelled, clicks nothing. Hold time does not matter.
// Process() runs once per frame: the platform calls it right after feeding the frame's input, before
// the frame runs, so game Updates already see the results; when nobody did, the World runs it in
// its animation phase (after Update and routines, before LateUpdate), which is what headless tests see.
// It also keeps the buttons' tints in step with their state.
class UIInput : public Subsystem {
    struct Press {
        int         FingerId;
        Ref<Button> Target;
        bool        Inside; // the finger is over its button: the button shows pressed
    };
    std::vector<Press>       _presses;
    std::vector<Ref<Button>> _clicks;    // scratch, reused
    std::vector<Canvas*>     _canvases;  // enabled canvases
    std::vector<Button*>     _buttons;   // enabled buttons
    std::uint64_t        _processedFrame = 0;
    std::uint64_t        _nextSequence   = 1;

    static UIInput* s_instance;

public:
    UIInput();
    ~UIInput() override;

    static UIInput& Current();
    static UIInput* Existing() { return s_instance; }

    // Called by the platform between frames, after feeding input for the next frame.
    static void Process();

    void Animate(float deltaTime, float unscaledDelta) override;

    // Canvas registry (used by Canvas).
    const std::vector<Canvas*>& canvases() const { return _canvases; }
    // The canvases in draw order: ascending sortingOrder, then creation order.
    const std::vector<Canvas*>& SortedCanvases();
    void                        AddCanvas(Canvas& canvas);
    void                        RemoveCanvas(Canvas& canvas);
    std::uint64_t               NextSequence() { return _nextSequence++; }
    void                        AddButton(Button& button) { _buttons.push_back(&button); }
    void                        RemoveButton(Button& button);

    // Processes the given frame's touches once (the platform's and the fallback's way in).
    void ProcessFrame(std::uint64_t frame);

private:
    void RefreshTints();
    void ReleasePress(std::size_t index);
};

} // namespace engine
