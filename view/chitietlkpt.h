// The member-connection detail dialog: the frame of the flagged record's connection type (1 to
// 21) with its values; inputs editable after "&Thay đổi", written back to ".con" on "&Đồng ý".
#pragma once
#include "view/connframes.h"

namespace vek {

class TfrmChitietLKPT : public TConnDetailDialog {
  Q_OBJECT

 public:
  explicit TfrmChitietLKPT(TReadDataConjunction& results, QWidget* parent = nullptr);
};

// Shows the dialog over the connection results of the results mode (nothing without them).
bool RunTfrmChitietLKPT(QWidget* parent = nullptr);

}  // namespace vek
