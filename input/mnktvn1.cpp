/*
 * Builds the steel check-type form on top of SteelTypeForm. The constructor adds five section
 * edits to BuiltUpGrid and gives the three factor rows to Finish. ShowEntry fills the edits from
 * the entry being edited in CheckDefsWork, and StoreEntry reads them back into a TKTraThep that
 * Store files under its name. UpdateBuiltUpControls ties the five section edits to IsBuiltUp.
 */
#include "input/mnktvn1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "common/ui/rangededit.h"
#include "model/modelranges.h"

namespace vek {

TfrmKTVN1::TfrmKTVN1(QWidget* parent, bool adding, std::uint16_t editIndex)
    : SteelTypeForm(parent, adding, editIndex,
                    {"frmKTVN1", "#9854:Kiểm tra cấu kiện thép", "#14104:Tên kiểu kiểm tra",
                     "Label3", "Label4"}) {
  FormParts parts(this);
  WidthLabel = parts.Label("Label5", "#14110:Chiều rộng tiết diện");
  Width = parts.Edit("Ed_ChieuRongDam", 70, "0.5");
  StartDepthLabel = parts.Label("Label6", "#14111:Chiều cao tiết diện đầu phần tử");
  StartDepth = parts.Edit("Ed_ChieuCaoDauPTDam", 70, "1");
  EndDepthLabel = parts.Label("Label7", "#14112:Chiều cao tiết diện cuối phần tử");
  EndDepth = parts.Edit("Ed_ChieuCaoCuoiPTDam", 70, "1");
  WebLabel = parts.Label("Label8", "#14113:Chiều dày bản bụng");
  WebThickness = parts.Edit("ed_ChieuDayBanBungDam", 70, "0.01");
  FlangeLabel = parts.Label("Label9", "#14114:Chiều dày bản cánh");
  FlangeThickness = parts.Edit("Ed_ChieuDayBanCanhDam", 70, "0.01");
  // BuiltUpGrid rows are filled from 1 down, in this order: width, start height, end height, web,
  // flange.
  int row = 1;
  for (auto [label, edit] : {std::pair{WidthLabel, Width}, {StartDepthLabel, StartDepth},
                             {EndDepthLabel, EndDepth}, {WebLabel, WebThickness},
                             {FlangeLabel, FlangeThickness}})
    AddLabelledRow(BuiltUpGrid(), row++, 0, label, edit);
  Finish({{ConditionLabel, ConditionFactor},
          {InPlaneLabel, InPlaneFactor},
          {OutOfPlaneLabel, OutOfPlaneFactor}});
  // The section's dimensions in the model's length unit.
  for (QLabel* label : {WidthLabel, StartDepthLabel, EndDepthLabel, WebLabel, FlangeLabel})
    AppendUnit(label, LengthUnitSuffix(Model()));
}

void TfrmKTVN1::UpdateBuiltUpControls() {
  for (QLineEdit* e : {Width, StartDepth, EndDepth, WebThickness, FlangeThickness})
    SetControlEnabled(e, IsBuiltUp());
}

void TfrmKTVN1::ShowEntry() {
  const TKTraThep* d = EditedEntry(Model().CheckDefsWork);
  // With no entry to edit, or when ShowCommon declines it, the five section edits keep the texts
  // they already hold.
  if (!d || !ShowCommon(*d)) return;
  StartDepth->setText(RealQ(d->H1TD));
  EndDepth->setText(RealQ(d->H2TD));
  Width->setText(RealQ(d->BTD));
  WebThickness->setText(RealQ(d->DBUNG));
  FlangeThickness->setText(RealQ(d->DCANH));
}

bool TfrmKTVN1::StoreEntry() {
  auto& work = Model().CheckDefsWork;
  TKTraThep d;
  std::string name;
  // StartEntry prepares d and its name for CheckDefsWork. A false from it or from ReadCommon ends
  // StoreEntry with false, and nothing is stored.
  if (!StartEntry(work, NewCheckType(), d, name) || !ReadCommon(d, {})) return false;
  // Only a built-up section sets KTD and reads the five sizes. Otherwise d keeps what StartEntry
  // and ReadCommon gave it, and the section edits are not read.
  if (IsBuiltUp()) {
    d.KTD = "ITH";
    // A plate of no size makes no section: every size must be above zero; a thickness is a
    // plate's.
    const FieldRange size = InModelUnits(ranges::kPlateSize, Model());
    // Both ranges are converted to the model's length unit, the same unit the labels show.
    const FieldRange thickness = InModelUnits(ranges::kPlateThicknessLength, Model());
    // The first edit outside its range makes StoreEntry return false before Store, so none of d
    // reaches CheckDefsWork.
    if (!ReadEditsInRange({{Width, &d.BTD, size}, {StartDepth, &d.H1TD, size},
                           {EndDepth, &d.H2TD, size}, {WebThickness, &d.DBUNG, thickness},
                           {FlangeThickness, &d.DCANH, thickness}}))
      return false;
  }
  return Store(work, d, name);
}

}  // namespace vek
