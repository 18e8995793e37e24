#pragma once
#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine {

// Where text sits in its rect, by row (upper, middle, lower) and column (left, centre, right).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// A label drawn by the renderer's font (DejaVu Sans). fontSize is in canvas units, so text scales
// with the canvas. With wrap, lines break at spaces to fit the rect's width; with bestFit, the
// renderer shrinks the size (down to minFontSize) until the text fits the rect.
class Text : public Graphic {
    std::string _text;
    int         _fontSize    = 40;
    TextAnchor  _alignment   = TextAnchor::MiddleCenter;
    bool        _bold        = false;
    bool        _wrap        = true;
    bool        _bestFit     = false;
    int         _minFontSize = 10;
    float       _lineSpacing = 1.0f;

public:
    Text() : Graphic(GraphicKind::Text) {}
    explicit Text(std::string text, int fontSize = 40) : Graphic(GraphicKind::Text), _text(std::move(text)) {
        SetFontSize(fontSize);
    }

    const std::string& text() const { return _text; }
    void               SetText(std::string text) { _text = std::move(text); }
    int                fontSize() const { return _fontSize; }
    void               SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    TextAnchor         alignment() const { return _alignment; }
    void               SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool               bold() const { return _bold; }
    void               SetBold(bool bold) { _bold = bold; }
    bool               wrap() const { return _wrap; }
    void               SetWrap(bool wrap) { _wrap = wrap; }
    bool               bestFit() const { return _bestFit; }
    int                minFontSize() const { return _minFontSize; }
    void               SetBestFit(bool bestFit, int minFontSize = 10) { _bestFit = bestFit; _minFontSize = minFontSize < 1 ? 1 : minFontSize; }
    float              lineSpacing() const { return _lineSpacing; }
    void               SetLineSpacing(float spacing) { _lineSpacing = spacing; }
};

} // namespace engine
