/*
 * Turns touches into button presses and queued clicks, at most once per frame number. Presses
 * persist between frames, keyed by finger, while the click queue is rebuilt on each pass. A pass
 * first drops stale presses, then applies each touch, refreshes tints and finally raises the
 * clicks.
 */
#include "engine/ui/UIInput.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputState.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UI.hpp"

namespace engine {

UIInput* UIInput::s_instance = nullptr;

UIInput::UIInput() {
    s_instance      = this;
    _processedFrame = Time::frameCount();
}

UIInput::~UIInput() {
    // A newer instance may have taken the pointer over, so only the current one clears it.
    if (s_instance == this) s_instance = nullptr;
}

UIInput& UIInput::Current() {
    // The UIInput constructor sets s_instance, which makes the dereference below valid.
    if (!s_instance) World::Current().AddSubsystem<UIInput>();
    return *s_instance;
}

// With frameCount() at 7 this handles frame 8; when Animate later asks for 8, the guard in
// ProcessFrame returns at once.
void UIInput::Process() { Current().ProcessFrame(Time::frameCount() + 1); }

void UIInput::Animate(float, float) { ProcessFrame(Time::frameCount()); }

void UIInput::AddCanvas(Canvas& canvas) { _canvases.push_back(&canvas); }

void UIInput::RemoveCanvas(Canvas& canvas) { std::erase(_canvases, &canvas); }

const std::vector<Canvas*>& UIInput::SortedCanvases() {
    // Insertion sort: the list is short and nearly always sorted already.
    for (std::size_t i = 1; i < _canvases.size(); ++i) {
        Canvas* item = _canvases[i];
        std::size_t j = i;
        auto before = [](const Canvas* a, const Canvas* b) {
            if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
            return a->sequence() < b->sequence();
        };
        // Strict comparison stops at the first canvas that does not sort after item: orders 0, 2,
        // 1 shift the 2 right and put the 1 in its place.
        while (j > 0 && before(item, _canvases[j - 1])) {
            _canvases[j] = _canvases[j - 1];
            --j;
        }
        _canvases[j] = item;
    }
    return _canvases;
}

void UIInput::ReleasePress(std::size_t index) {
    // A press whose finger slid off has already given back its AddPress, so removing it again
    // would unbalance the button's count.
    if (_presses[index].Inside)
        if (Button* button = _presses[index].Target.Get()) button->RemovePress();
    _presses.erase(_presses.begin() + static_cast<std::ptrdiff_t>(index));
}

void UIInput::ProcessFrame(std::uint64_t frame) {
    if (_processedFrame >= frame) return;
    _processedFrame = frame;
    InputState& input = InputState::Current();
    input.Prepare(frame);
    _clicks.clear();

    // Presses whose finger or button has gone.
    for (std::size_t i = _presses.size(); i-- > 0;) {
        // Walking backwards keeps the remaining indexes valid when ReleasePress erases an entry.
        Button* button = _presses[i].Target.Get();
        if (!button || button->isDestroyQueued() || !input.FindTouch(_presses[i].FingerId)) ReleasePress(i);
    }

    for (const Touch& touch : input.touches()) {
        std::size_t index = 0;
        while (index < _presses.size() && _presses[index].FingerId != touch.FingerId) ++index;
        const bool pressed = index < _presses.size();

        if (touch.Phase == TouchPhase::Began) {
            // A finger holds one press at most, so a repeated Began gives up the old one first.
            if (pressed) ReleasePress(index);
            Button* button = UI::ButtonAt(touch.Position);
            if (!button || !button->IsInteractable()) continue;
            button->AddPress();
            _presses.push_back({touch.FingerId, Ref<Button>(button), true});
            continue;
        }
        if (!pressed) continue;
        Press&  press  = _presses[index];
        Button* target = press.Target.Get();
        const bool over = UI::ButtonAt(touch.Position) == target;
        // The click is queued before ReleasePress, which erases the entry that press refers to.
        if (touch.Phase == TouchPhase::Ended && over && target->IsInteractable()) _clicks.push_back(press.Target);
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Cancelled) {
            ReleasePress(index);
            continue;
        }
        // Only a crossing of the button's edge changes the count; a finger staying inside adds
        // nothing.
        if (over != press.Inside) {
            press.Inside = over;
            if (over) target->AddPress();
            else target->RemovePress();
        }
    }

    RefreshTints();
    // Clicks last, when the UI's own state is settled: a handler may open or close windows.
    for (const Ref<Button>& click : _clicks)
        if (Button* button = click.Get()) button->Click();
    _clicks.clear();
}

// The list holds raw pointers, so a button must leave it before it is destroyed, or RefreshTints
// would follow a dangling one.
void UIInput::RemoveButton(Button& button) { std::erase(_buttons, &button); }

void UIInput::RefreshTints() {
    for (Button* button : _buttons) button->RefreshTint();
}

} // namespace engine
