#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

class RectTransform;

struct RectOffset {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// Places the active children of its element (in sibling order) inside its rect, less the padding,
// by overwriting their anchors (to the top-left corner) and positions. Layouts are applied by the UI
// before every hit test and draw list (UI::ApplyLayouts), and whenever a child's screen rect is asked for.
class LayoutGroup : public Component {
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;

protected:
    void Awake() override; // adds a RectTransform when the entity has none

public:
    const RectOffset& padding() const { return _padding; }
    void              SetPadding(const RectOffset& padding) { _padding = padding; }
    TextAnchor        childAlignment() const { return _childAlignment; }
    void              SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }

    // Lays the children out in this element's current rect.
    void         ApplyLayout();
    // The same with the rect already known (canvas units, relative to the pivot).
    virtual void ApplyLayoutIn(const Rect& ownRect) = 0;

protected:
    // Puts a child's rect at (x, y) from the parent's top-left corner (y downwards), size w x h.
    static void PlaceChild(RectTransform& child, float x, float y, float width, float height);
    // 0, 0.5 or 1 for the alignment's column and row (row 0 = upper).
    Vector2 AlignmentFactors() const;
};

// Children one after another, left to right (horizontal) or top to bottom (vertical), spacing
// apart. They keep their own sizes unless childControlWidth / childControlHeight is set: then the
// group sizes them - sharing the length evenly along its axis, filling the padded rect across it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    bool  _vertical;
    float _spacing            = 0.0f;
    bool  _childControlWidth  = false;
    bool  _childControlHeight = false;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

public:
    float spacing() const { return _spacing; }
    void  SetSpacing(float spacing) { _spacing = spacing; }
    bool  childControlWidth() const { return _childControlWidth; }
    bool  childControlHeight() const { return _childControlHeight; }
    void  SetChildControl(bool width, bool height) { _childControlWidth = width; _childControlHeight = height; }

    void ApplyLayoutIn(const Rect& ownRect) override;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of one size, filled row by row from the top-left corner; as many columns as fit
// the padded width (Flexible), or a fixed number of columns or rows. The block of cells is placed by
// the child alignment.
class GridLayoutGroup : public LayoutGroup {
    Vector2        _cellSize        = Vector2(100.0f, 100.0f);
    Vector2        _spacing         = Vector2(0.0f, 0.0f);
    GridConstraint _constraint      = GridConstraint::Flexible;
    int            _constraintCount = 2;

public:
    const Vector2& cellSize() const { return _cellSize; }
    void           SetCellSize(const Vector2& size) { _cellSize = size; }
    const Vector2& spacing() const { return _spacing; }
    void           SetSpacing(const Vector2& spacing) { _spacing = spacing; }
    GridConstraint constraint() const { return _constraint; }
    int            constraintCount() const { return _constraintCount; }
    // Throws std::invalid_argument for a fixed count below 1.
    void           SetConstraint(GridConstraint constraint, int count = 2);

    void ApplyLayoutIn(const Rect& ownRect) override;
};

} // namespace engine
