// The load-group dialog of combination mode 2: five groups of load cases (long-term, independent,
// exclusive, simultaneous and special live loads), each member with its own factors, the switch
// of the special combination and the sets of groups that never act together. It edits a working
// copy of LoadGroups; OK stores it and puts the model in mode 2.
#pragma once
#include <array>
#include <optional>
#include <string>

#include <QString>

#include "common/ui/vekdialog.h"
#include "model/loadrecords.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vek {

// The never-together set typed as group codes separated by ","; nullopt when the entry is
// refused: fewer than 2 or more than 5 fields, a field that is no integer, a code outside 2..5
// (5 only with the special combination on), a group named twice, or a set of `sets` (other than
// the one at position `skip`, 0-based; -1 for none) that has at least as many groups and begins
// with the same codes. The codes come back in ascending order.
std::optional<TNeverTogetherSet> ParseNeverTogetherSet(
    const std::string& text, bool special,
    const decltype(TLoadGroupTable::NeverTogether)& sets, int skip);

class TfrmSlNhomtai : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmSlNhomtai(QWidget* parent = nullptr);

  QListWidget* lsthtct;
  // By group code 1..5 (entry 0 unused): lstinhtai, lshoattaiDL, lshoattaiXK, lshoattaiDT,
  // lshoattaiDB and their ">>" and "<<" buttons.
  std::array<QListWidget*, 6> groupLists{};
  std::array<QPushButton*, 6> addButtons{};
  std::array<QPushButton*, 6> removeButtons{};
  QLineEdit* edhs1;
  QLineEdit* edhs2;
  QLineEdit* edhs3;
  QLineEdit* edhs4;
  QCheckBox* chTHDB;
  QLineEdit* edDsntXK;
  QListWidget* lsDSNTXK;
  QPushButton* BtThem;
  QPushButton* btThaydoi;
  QPushButton* btXoa;
  QPushButton* btDongy;
  QPushButton* btHuybo;
  QPushButton* BtnHelp;

  void AddToGroup(int code);       // ">>" of a group
  void RemoveFromGroup(int code);  // "<<" of a group
  void GroupLineClick(int code);
  void chTHDBClick();
  void btThemClick();
  void btThaydoiClick();
  void BtXoaClick();
  void lsDSNTXKClick();

  const TLoadGroupTable& Table() const { return table_; }

 private:
  void RebuildGroup(int code);
  void RebuildSets();
  void EnableSpecial();
  // The group code (0 for none) and the position of case n; group 5 only with the switch on.
  int TimVitriTHT(int n, int& position) const;

  TLoadGroupTable table_;
};

// Shows the dialog; on OK stores the groups, sets the mode to 2 and returns true.
// CombinationCaseCount := LoadCaseCount when it opens. The caller (the menu command) marks the
// model modified.
bool RunTfrmSlNhomtai(QWidget* parent);

}  // namespace vek
