// The column-base detail dialog: the frame of the flagged base record's type (1 to 4), edit k
// showing value k + 1; inputs editable after "&Thay đổi", written back to ".con" on "&Đồng ý".
#pragma once
#include "view/connframes.h"

namespace vek {

class TfrmChitietLKMONG : public TConnDetailDialog {
  Q_OBJECT

 public:
  explicit TfrmChitietLKMONG(TReadDataConjunction& results, QWidget* parent = nullptr);
};

bool RunTfrmChitietLKMONG(QWidget* parent = nullptr);

}  // namespace vek
