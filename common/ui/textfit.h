// Forms grow to their texts. The pixel sizes a form is built with are minimums: a label, check
// box, radio button, push button or group box title whose text is wider than its room widens, and
// so does the form. In a form placed by coordinates the room is made by a vertical cut at the
// right edge of the control: what lies right of the cut moves right, what spans it (frames, the
// control itself) widens. A form with a layout takes its layout's minimum width. Column headings
// of lists and grids widen their sections. The form is also made wide enough for its title.
#pragma once

class QWidget;

namespace vek {

// The width a window needs for its title not to be cut in a title bar (its buttons included).
int TitleWidth(const QWidget* window);

// Widens the controls of form (and the form) until every text fits; only ever grows.
void GrowFormToTexts(QWidget* form);

}  // namespace vek
