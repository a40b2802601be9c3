// What one connection detail is drawn with. The sheet makes one for each detail it draws and
// hands it to the detail's routine: the drawing control, the sheet it draws into (its records,
// layers, scale, the counters of marks and views and the schedule rows it fills), the joint's
// head line and the weld legs the detail's "Hh=" texts give. The detail writes back what the
// sheet flags it by: where its title mark stands and, where its record cannot be built, why.
#pragma once
#include <optional>
#include <string>

#include "abi/vdrawlib.h"
#include "common/jointfailure.h"
#include "drawing/detailrecords.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

struct DrawingModel;

// The legs of a detail's welds (whole mm).
struct DetailLegs {
  // The joint's own leg where its head line gives one; else the sheet's weld heights 1 and 2 (an
  // older file), `first` on a flange's or a face's "D= Hh=" texts, `second` on the notes of
  // plates and members welded all round.
  int first = 0, second = 0;
  // The member's web welds' own leg where it differs from the flange leg, else 0.
  int web = 0;
  // The leg of a member's web welds to its own flanges (a column's, the member a post is bolted
  // under): the frame's starting leg as the file gives it, else the sheet's weld height 1.
  int starting = 0;
};

// The legs of a detail of the head h on the sheet (h null: the sheet's own).
DetailLegs LegsOnSheet(const DrawingModel& sheet, const DetailHeader* h);

// Why a detail cannot be built as its record gives it: its anchor holes stand `edge` mm from an
// edge of `plate` (the base plate or the anchor chair), nearer than LeastEdgeAcross of their
// diameter dh allows (negative: off the plate).
struct HoleEdgeMisfit {
  JointPart plate = JointPart::BasePlate;
  double dh = 0, edge = 0;
  bool operator==(const HoleEdgeMisfit&) const = default;
};
// As the flag of the sheet says it, in whole millimetres a shop can measure (the edge there
// rounded down, the edge needed up): "LỖ NEO %%c106 CÁCH MÉP BẢN ĐẾ -15 < 159".
std::string MisfitText(const HoleEdgeMisfit& m);

class DetailContext {
 public:
  // A detail of the head h (null: a detail drawn for itself, with the sheet's legs) drawn with
  // ctl into the sheet at the reference point (X, Y).
  DetailContext(TVDRAW4* ctl, DrawingModel& sheet, const DetailHeader* h, double X, double Y);

  TVDRAW4* const ctl;
  // Written through by every detail, a const context's as well: its counters and schedule rows.
  DrawingModel& sheet;
  const DetailHeader* const head;
  const DetailLegs legs;

  // The sheet's units, texts and layers as the details draw with them: a record length (mm) in
  // drawing units at the detail scale, the member stub of the side views (400 mm) in drawing
  // units, the text height, and layers 1 (outline) and 7 (axis) of the sheet's layer names.
  double U(double mm) const;
  double StubLength() const;
  double TextHeight() const;
  const std::string& OutlineLayer() const;
  const std::string& AxisLayer7() const;

  // The title mark, circled with radius r at (x, y): the sheet's flag stands beside it.
  void NoteTitleMark(double x, double y, double r) const;
  // The record cannot be built as it stands: the flag names why after the calculation's verdict.
  void NoteMisfit(const HoleEdgeMisfit& m) const { misfit_ = m; }

  double TitleX() const { return titleX_; }
  double TitleY() const { return titleY_; }
  double TitleRadius() const { return titleR_; }
  const std::optional<HoleEdgeMisfit>& Misfit() const { return misfit_; }
  // The first schedule row the detail may have marked.
  int FirstRow() const { return firstRow_; }

 private:
  // What the detail writes back while it draws.
  mutable double titleX_, titleY_, titleR_;
  mutable std::optional<HoleEdgeMisfit> misfit_;
  int firstRow_;
};

}  // namespace vek::dwg
