#pragma once
class DrawingWindow;

// "選択図形周長": the total NC length of the selected, unmasked figures
// and their number in a message box; the length also becomes the text of
// the text tool, ready to be placed. The selection stays as it is.
void OnSelectionPerimeter(DrawingWindow& view);
