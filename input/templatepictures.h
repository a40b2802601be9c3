// The pictures of the two portal-frame templates: a schematic elevation of one bay, with the
// lettered dimensions (L, L1, A, B, C, D) for the template dialogs, or without them for the
// buttons of the template chooser.
#pragma once
#include <QPixmap>

namespace vek {

enum class FrameTemplate {
  SideSpans,  // a main span L with a side span L1 on each side
  Gable,      // a gable frame of span L
};

// The picture, width × height pixels on a white ground.
QPixmap FrameTemplatePicture(FrameTemplate kind, int width, int height, bool dimensions);

}  // namespace vek
