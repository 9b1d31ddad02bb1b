#pragma once
// The text of a written NC program shown over the drawing window, as the
// contour and the class NC commands show their programs.
#include <functional>
#include <string>

#include "platform/colorref.h"

namespace platform {
class DrawContext;
}

// Draws the text of the NC file page by page over the view's window; show
// puts what was drawn on the screen before each pause and question.
void ShowNcFile(platform::DrawContext* dc, const std::string& path, COLORREF background,
                const std::string& font, const std::function<void()>& show = {});
