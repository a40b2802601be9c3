// The user-combination dialog of combination mode 3: combinations written out case by case, each
// entry with its factor, entering by algebraic sum or by SRSS, and the long-term case. The
// combinations are built in a working list; OK stores them and puts the model in mode 3.
#pragma once
#include <QString>

#include "common/ui/vekdialog.h"
#include "model/globalmodel.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vek {

using TUserCombinationList = decltype(TModel::UserCombinations);

// Line of combination k: k in 4, then per entry "n(f.ff)" (algebraic) or "n[f.ff]" (SRSS) in 11.
QString UserCombinationLine(int k, const Knhomtai& c);
// The entries box: "n,f.ff " per entry, an SRSS entry preceded by "*".
QString UserCombinationEntries(const Knhomtai& c);

class TfrmSlTohop : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmSlTohop(QWidget* parent = nullptr);

  QLineEdit* edttntdh;
  QLineEdit* edttth;
  QListWidget* lstht;
  QLineEdit* edhsth;
  QRadioButton* rdCDS;
  QRadioButton* RdSRSS;
  QPushButton* btThemtht;
  QPushButton* btXoatht;
  QPushButton* btXoathtAll;
  QLineEdit* eddstht;
  QLineEdit* edhs5;
  QPushButton* BtThem;
  QPushButton* btThaydoi;
  QPushButton* btXoa;
  QListWidget* lsdstohop;
  QPushButton* btDongy;
  QPushButton* btHuybo;
  QPushButton* BtnHelp;

  void btThemthtClick();
  void btXoathtClick();
  void btXoathtAllClick();
  void btThemClick();
  void btThaydoiClick();
  void BtXoaClick();
  void lsdstohopClick();
  void lsdstohopDblClick();
  void BtNhanClick();

  const TUserCombinationList& Combinations() const { return list_; }
  const Knhomtai& Current() const { return current_; }
  int LongTermCase() const { return longTerm_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CapnhatdsTohop();
  void nhtairach();
  bool ReadNumber(int& k);

  TUserCombinationList list_;
  Knhomtai current_;
  int longTerm_ = 0;
};

// Shows the dialog; on OK stores the combinations and the long-term case, sets the mode to 3 and
// returns true. CombinationCaseCount := LoadCaseCount when it opens. The caller (the menu
// command) marks the model modified.
bool RunTfrmSlTohop(QWidget* parent);

}  // namespace vek
