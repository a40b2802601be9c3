// The SRSS dialogs of the naming dialog: groups of wind cases (kinds 4, 5) or of earthquake cases
// (kinds 12, 13) combined by the square root of the sum of squares, each with its SRSS factor. One
// design for two sets of data; each dialog edits a working list of its groups and commits it to
// the model's groups on its own OK, whatever the naming dialog does afterwards. The groups live
// in memory only.
#pragma once
#include <string>
#include <vector>

#include <QString>

#include "common/ui/vekdialog.h"
#include "model/globalmodel.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vek {

// Line of group i: i in 2, the factor in 5 and the member numbers in "(...)" in 10.
QString SrssGroupLine(int i, const TSrssGroup& g);

class SrssGroupDialog : public VekDialog {
  Q_OBJECT

 public:
  // defs: the naming dialog's working copy, entry i - 1 for case i.
  SrssGroupDialog(bool quake, const std::vector<TLoadCaseDef>& defs, QWidget* parent);

  QListWidget* lstCandidates;  // "lsthtg" / "lsthtdd": the case numbers offered
  QPushButton* btThemtht;
  QPushButton* btXoatht;
  QLineEdit* eddstht;
  QLineEdit* edhsth;
  QLineEdit* edttth;
  QPushButton* BtThem;
  QPushButton* btThaydoi;
  QPushButton* btXoa;
  QListWidget* lsTomTat;
  QPushButton* btDongy;
  QPushButton* btHuybo;
  QPushButton* BtnHelp;

  void btThemthtClick();
  void btXoathtClick();
  void eddsthtDblClick();
  void BtThemClick();
  void btThaydoiClick();
  void btXoaClick();
  void lsTomTatClick();
  void btDongyClick();

  const TSrssGroupTable& Groups() const { return groups_; }
  const TSrssGroup& Current() const { return current_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CapnhatDS();
  void CapnhatST();
  bool ReadGroupNumber(int& n);
  bool ReadFactor(double& f);

  bool quake_;
  TSrssGroupTable groups_;
  TSrssGroup current_;
};

class TfrmSlGioSRSS : public SrssGroupDialog {
  Q_OBJECT
 public:
  TfrmSlGioSRSS(const std::vector<TLoadCaseDef>& defs, QWidget* parent = nullptr)
      : SrssGroupDialog(false, defs, parent) {}
};

class TfrmSlDDSRSS : public SrssGroupDialog {
  Q_OBJECT
 public:
  TfrmSlDDSRSS(const std::vector<TLoadCaseDef>& defs, QWidget* parent = nullptr)
      : SrssGroupDialog(true, defs, parent) {}
};

}  // namespace vek
