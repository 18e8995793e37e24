#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class RectTransform;

// The root of a screen-space UI: its rect covers the whole window and it scales its content from
// the reference resolution (1080 x 1920, portrait) to the window like a scale-with-screen-size
// scaler: scale = 2 ^ lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight), so match 0 fits the
// width and 1 the height. Canvases draw in ascending sortingOrder (creation order between equals);
// a disabled canvas (component or entity) is neither drawn nor hit. A canvas placed under another
// canvas is an ordinary element of its parent whose enabled flag hides its subtree.
class Canvas : public Component {
    Vector2       _referenceResolution = Vector2(1080.0f, 1920.0f);
    float         _matchWidthOrHeight  = 0.0f;
    int           _sortingOrder        = 0;
    std::uint64_t _sequence            = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    static constexpr float ReferenceWidth  = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    const Vector2& referenceResolution() const { return _referenceResolution; }
    // Throws std::invalid_argument for a size that is not positive.
    void           SetReferenceResolution(const Vector2& resolution);
    float          matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void           SetMatchWidthOrHeight(float match); // clamped to 0..1
    int            sortingOrder() const { return _sortingOrder; }
    void           SetSortingOrder(int order) { _sortingOrder = order; }

    float   scaleFactor() const; // screen pixels per canvas unit
    Vector2 canvasSize() const;  // the window in canvas units
    bool    isRootCanvas() const;
    // Drawn and hit: active, enabled, and every canvas above it too.
    bool    isVisible() const;
    std::uint64_t sequence() const { return _sequence; }
    RectTransform& rectTransform() const;
};

// Fades and blocks a UI subtree: alpha multiplies the colour of every graphic below it;
// interactable = false turns its buttons non-interactable; blocksRaycasts = false makes its graphics
// invisible to hit tests. Groups multiply down the hierarchy.
class CanvasGroup : public Component {
    float _alpha          = 1.0f;
    bool  _interactable   = true;
    bool  _blocksRaycasts = true;

public:
    float alpha() const { return _alpha; }
    void  SetAlpha(float alpha);
    bool  interactable() const { return _interactable; }
    void  SetInteractable(bool interactable) { _interactable = interactable; }
    bool  blocksRaycasts() const { return _blocksRaycasts; }
    void  SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
};

} // namespace engine
