/*
 * Queues texts by pixel place and draws a queue when asked or when another drawing touches its
 * box. show either empties all queues and draws at once, or prunes the queue at its place and
 * appends. Flushing clears the texts but keeps the place for reuse.
 */
#include "contour/BlockStateDisplay.h"

void BlockStateDisplay::show(int x, int y, const std::string& text)
{
    const int advance = m_dc->asciiCellAdvance(text);
    if (advance == 0 || m_dc->bkMode() != platform::BackgroundMode::Opaque) {
        flush();
        m_dc->textOut(x, y, text);
        return;
    }
    // The boxes of held texts depend on the old cell height, so they are drawn before it changes.
    if (m_cellHeight < 0 || !(m_dc->font() == m_font)) {
        flush();
        m_font = m_dc->font();
        m_cellHeight = m_dc->textExtent(" ").y;
    }
    const int width = advance * static_cast<int>(text.size());
    Place* at = nullptr;
    for (Place& p : m_places) {
        if (p.x == x && p.y == y)
            at = &p;
        else if (overlaps(p, x, y, x + width - 1, y + m_cellHeight - 1))
            flush(p);
    }
    if (at == nullptr)
        at = &m_places.emplace_back(Place{x, y, {}});
    // Widths stay strictly falling, which overlaps relies on: with 80 and 48 held, a text of 56
    // drops the 48 and leaves 80, 56.
    while (!at->held.empty() && at->held.back().width <= width)
        at->held.pop_back();
    at->held.push_back({text, width});
}

void BlockStateDisplay::beforeDrawing(int left, int top, int right, int bottom)
{
    for (Place& p : m_places) {
        if (overlaps(p, left, top, right, bottom))
            flush(p);
    }
}

void BlockStateDisplay::flush()
{
    for (Place& p : m_places)
        flush(p);
}

bool BlockStateDisplay::overlaps(const Place& place, int left, int top, int right, int bottom) const
{
    if (place.held.empty())
        return false;
    // The first held text is the widest.
    return left < place.x + place.held.front().width && right >= place.x &&
           top < place.y + m_cellHeight && bottom >= place.y;
}

void BlockStateDisplay::flush(Place& place)
{
    for (const Held& h : place.held)
        m_dc->textOut(place.x, place.y, h.text);
    place.held.clear();
}
