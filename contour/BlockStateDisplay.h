#pragma once
// The state texts of the back-plot at the window's top left. A plot shows
// its state after every block, far more often than the screen shows a
// frame, and drawing text is the dearest part of a block. So the texts
// are held back and drawn only when they can be seen (the plot draws them
// before each frame or pause and at its end) or when something else is
// about to be drawn where they stand: the picture ends exactly as if each
// had been drawn at once. A held text that a later one at the same place
// covers whole (an opaque cell at least as wide, in a font whose plain
// ASCII characters ink only their own cells) is dropped unseen. Any other
// text is drawn at once, after the texts held.
//
// The context's font, colours and background mode are taken as they are
// when a held text is drawn: keep them while texts are held.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/drawcontext.h"

class BlockStateDisplay {
public:
    explicit BlockStateDisplay(platform::DrawContext* dc) : m_dc(dc) {}

    platform::DrawContext* context() const { return m_dc; }
    // The text with the top left of its cell at (x, y).
    void show(int x, int y, const std::string& text);
    // Something is about to be drawn within the pixel box (edges
    // included): the texts held there are drawn first.
    void beforeDrawing(int left, int top, int right, int bottom);
    // Draws every held text.
    void flush();

private:
    struct Held {
        std::string text;
        int width;
    };
    // The texts held at one place, each narrower than the one before and
    // drawn after it.
    struct Place {
        int x, y;
        std::vector<Held> held;
    };
    bool overlaps(const Place& place, int left, int top, int right, int bottom) const;
    void flush(Place& place);

    platform::DrawContext* m_dc;
    std::vector<Place> m_places;
    platform::Font m_font;
    int m_cellHeight = -1;
};
