/*
 * Computes child positions for the row, column and grid layouts. ApplyLayout fetches the element's
 * rect and hands it to ApplyLayoutIn, which counts the children taking part, measures the space
 * they need, shifts the whole by the alignment and sends each child through PlaceChild. Positions
 * are worked out with y downwards from the top-left corner, and PlaceChild alone turns them into
 * anchored positions.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Calls fn(child, index) for the children that take part: active, with a RectTransform.
template <class Fn>
int ForEachLaidChild(const Transform& parent, Fn fn) {
    int index = 0;
    for (Transform* t : parent.children()) {
        if (!t->entity().activeSelf()) continue;
        auto* rect = t->entity().GetComponent<RectTransform>();
        if (!rect) continue;
        // Only children that take part use up an index, so a hidden one leaves no hole in a grid.
        fn(*rect, index++);
    }
    return index;
}

// A child's size from its own anchors and sizeDelta, without asking for its frame (which would
// come back here to lay it out).
Vector2 OwnSize(const RectTransform& child, const Rect& parentRect) {
    // A child stretched from anchor 0 to 1 with sizeDelta -20 in a 400 wide parent is 380 wide.
    // PlaceChild later makes the anchors coincide, after which sizeDelta alone is the size.
    return parentRect.size() * (child.anchorMax() - child.anchorMin()) + child.sizeDelta();
}

} // namespace

void LayoutGroup::Awake() {
    if (!GetComponent<RectTransform>()) entity().AddComponent<RectTransform>();
}

void LayoutGroup::ApplyLayout() {
    if (auto* rect = GetComponent<RectTransform>()) ApplyLayoutIn(rect->rect());
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float width, float height) {
    const Vector2 pivot = child.pivot();
    child.SetAnchors(Vector2(0, 1), Vector2(0, 1));
    child.SetSizeDelta(Vector2(width, height));
    // The anchored position locates the pivot, with y upwards. A 100 x 40 child at (10, 20) with a
    // centred pivot gets (60, -40).
    child.SetAnchoredPosition(Vector2(x + pivot.x * width, -y - (1.0f - pivot.y) * height));
}

Vector2 LayoutGroup::AlignmentFactors() const {
    // Relies on the alignments being numbered row by row, three to a row: index 5 gives column 2
    // and row 1, so (1, 0.5).
    const int index = static_cast<int>(_childAlignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void HorizontalOrVerticalLayoutGroup::ApplyLayoutIn(const Rect& own) {
    const RectOffset& pad    = padding();
    const float       innerW = own.width - pad.Left - pad.Right;
    const float       innerH = own.height - pad.Top - pad.Bottom;
    const Vector2     align  = AlignmentFactors();

    int count = ForEachLaidChild(transform(), [](RectTransform&, int) {});
    // Also keeps the division by count below from dividing by zero.
    if (count == 0) return;
    const float gaps = _spacing * static_cast<float>(count - 1);
    // With 320 units inside, spacing 10 and three children, the gaps take 20 and each child's
    // share is 100.
    const float shared = ((_vertical ? innerH : innerW) - gaps) / static_cast<float>(count);

    auto sizeOf = [&](const RectTransform& child) {
        Vector2 size = OwnSize(child, own);
        if (_vertical) {
            if (_childControlWidth) size.x = innerW;
            if (_childControlHeight) size.y = shared;
        } else {
            if (_childControlWidth) size.x = shared;
            if (_childControlHeight) size.y = innerH;
        }
        return size;
    };

    float total = gaps;
    ForEachLaidChild(transform(), [&](RectTransform& child, int) {
        const Vector2 size = sizeOf(child);
        total += _vertical ? size.y : size.x;
    });

    // The unused length is split by the alignment: 120 left over at 0.5 moves the first child in
    // by 60. If the children are too long the value is negative, and they overflow on the side or
    // sides away from the alignment.
    float along = (_vertical ? pad.Top + (innerH - total) * align.y : pad.Left + (innerW - total) * align.x);
    ForEachLaidChild(transform(), [&](RectTransform& child, int) {
        const Vector2 size = sizeOf(child);
        if (_vertical) {
            PlaceChild(child, pad.Left + (innerW - size.x) * align.x, along, size.x, size.y);
            along += size.y + _spacing;
        } else {
            PlaceChild(child, along, pad.Top + (innerH - size.y) * align.y, size.x, size.y);
            along += size.x + _spacing;
        }
    });
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
    if (constraint != GridConstraint::Flexible && count < 1)
        throw std::invalid_argument("A grid's fixed column or row count must be at least 1, got " + std::to_string(count));
    _constraint      = constraint;
    // Flexible accepts any count, but at least 1 is stored.
    _constraintCount = count < 1 ? 1 : count;
}

void GridLayoutGroup::ApplyLayoutIn(const Rect& own) {
    const RectOffset& pad    = padding();
    const float       innerW = own.width - pad.Left - pad.Right;
    const float       innerH = own.height - pad.Top - pad.Bottom;
    const Vector2     align  = AlignmentFactors();

    const int count = ForEachLaidChild(transform(), [](RectTransform&, int) {});
    if (count == 0) return;
    int columns = 1;
    switch (_constraint) {
    case GridConstraint::Flexible: {
        const float step = _cellSize.x + _spacing.x;
        // One spacing is added because the last column has none after it: 320 wide with cells of
        // 100 and spacing 10 gives 330 / 110 = 3. The small addition stops rounding from losing a
        // column that fits exactly. A step that is not positive puts all children in one row.
        columns = step > 0.0f ? static_cast<int>(std::floor((innerW + _spacing.x) / step + 1e-4f)) : count;
        break;
    }
    case GridConstraint::FixedColumnCount: columns = _constraintCount; break;
    // Rounds up: 7 children in 3 rows need 3 columns.
    case GridConstraint::FixedRowCount: columns = (count + _constraintCount - 1) / _constraintCount; break;
    }
    // No more columns than children, so that alignment works on the occupied width, and at least
    // one for the divisions below.
    columns = Mathf::Clamp(columns, 1, count);
    const int rows = (count + columns - 1) / columns;

    const float blockW = static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _spacing.x;
    const float blockH = static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _spacing.y;
    const float left   = pad.Left + (innerW - blockW) * align.x;
    const float top    = pad.Top + (innerH - blockH) * align.y;
    ForEachLaidChild(transform(), [&](RectTransform& child, int i) {
        const int column = i % columns, row = i / columns;
        PlaceChild(child, left + static_cast<float>(column) * (_cellSize.x + _spacing.x),
                   top + static_cast<float>(row) * (_cellSize.y + _spacing.y), _cellSize.x, _cellSize.y);
    });
}

} // namespace engine
