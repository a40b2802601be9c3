#include "run/framedrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/platform/scratchfiles.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/units.h"
#include "model/membersizes.h"

namespace vek {

namespace {

std::string R(Extended x) { return FormatRealTrimmed(static_cast<double>(x)); }

// One segment of the file: its two end sections (the start's flanges, the end's flanges and web)
// and its two end points.
struct Segment {
  TFrameSec start, end;
  TJoint from, to;
  std::string columnName;  // columns only
  std::string columnValue;
};

TJoint JointOf(const TTructure& model, std::int32_t number) {
  TJoint j;
  FindJoint(model, number, j);
  return j;
}

// Column names are the axis labels when there is a column member and every one has a label on
// its first element.
bool ColumnsNamedByAxes(const TTructure& model) {
  bool any = false;
  for (const TTotalFrame& member : model.Members) {
    if (member.Kind != "C") continue;
    any = true;
    if (member.ChainElements.empty() || member.ChainElements.front().AxisLabel.empty()) return false;
  }
  return any;
}

std::string ColumnValue(const TTotalFrame& member) {
  if (member.ChainElements.empty() || member.ChainElements.front().AxisAlignment.empty()) return "1";
  return member.ChainElements.front().AxisAlignment;
}

// The model's length unit as the rounding takes it: 0 M, 1 CM, 2 MM.
int LengthUnitOf(const TTructure& model) { return model.LengthUnit <= 2 ? model.LengthUnit : 0; }

std::string Bytes(const std::vector<Segment>& rafters, const std::vector<Segment>& columns,
                  int roundUnit) {
  // Whole centimetres up in the model's length unit (roundUnit 0 M, 1 CM, 2 MM), by the rule of
  // the member size file, so that a member is drawn on the depth its connections were sized for
  // and never below the depth it was checked at.
  auto rounded = [roundUnit](Extended v) {
    const double mmPerUnit =
        units::MillimetresPerUnit(units::kLengthUnits[static_cast<std::size_t>(roundUnit)].factor);
    return static_cast<Extended>(RoundSectionSizeMm(static_cast<double>(v) * mmPerUnit) /
                                 mmPerUnit);
  };
  auto sectionLine = [&](const Segment& s) {
    return "TH " + R(rounded(s.start.Depth)) + " " + R(rounded(s.end.Depth)) + " " +
           R(s.start.FlangeThickness) + " " + R(rounded(s.start.FlangeWidth)) + " " +
           R(s.end.FlangeThickness) + " " + R(rounded(s.end.FlangeWidth)) + " " +
           R(s.end.WebThickness);
  };
  auto pointLine = [](const Segment& s) {
    return R(s.from.Coords[0]) + " " + R(s.from.Coords[2]) + " " + R(s.to.Coords[0]) + " " +
           R(s.to.Coords[2]);
  };
  TextFileWriter w;
  w.Line("TEP TIN SO LIEU VE KHUNG");
  w.Line(std::to_string(rafters.size()) + " " + std::to_string(columns.size()));
  for (const Segment& s : rafters) {
    w.Line("Nhip");
    w.Line(sectionLine(s));
    w.Line(pointLine(s));
  }
  for (const Segment& s : columns) {
    w.Line("COT " + s.columnName + " " + s.columnValue);
    w.Line(sectionLine(s));
    w.Line(pointLine(s));
  }
  return w.Bytes();
}

void Write(const std::string& bytes, const std::string& fileName) {
  const std::string why = WriteScratchFile(fileName, bytes);
  if (!why.empty())
    throw TextFileError("cannot write the frame drawing data " + fileName + ": " + why);
}

}  // namespace

std::string CheckFrameDrawingBytes(const TTructure& model) {
  std::vector<Segment> rafters, columns;
  const bool byAxes = ColumnsNamedByAxes(model);
  int number = 0;
  for (const TTotalFrame& member : model.Members) {
    const bool column = member.Kind == "C";
    if (!column && member.Kind != "B") continue;
    for (const TFrame& bar : member.ChainBars) {
      Segment s;
      s.start = bar.StartSection;
      s.end = bar.EndSection;
      // Flanges and web of the whole bar are those of its start section.
      s.end.FlangeThickness = bar.StartSection.FlangeThickness;
      s.end.FlangeWidth = bar.StartSection.FlangeWidth;
      s.end.WebThickness = bar.StartSection.WebThickness;
      s.from = JointOf(model, bar.StartJoint);
      s.to = JointOf(model, bar.EndJoint);
      if (column) {
        ++number;
        s.columnName = byAxes ? member.ChainElements.front().AxisLabel : std::to_string(number);
        s.columnValue = ColumnValue(member);
        columns.push_back(s);
      } else {
        rafters.push_back(s);
      }
    }
  }
  return Bytes(rafters, columns, LengthUnitOf(model));
}

std::string FrameDrawingBytes(const TTructure& model) {
  std::vector<Segment> rafters, columns;
  const bool byAxes = ColumnsNamedByAxes(model);
  int number = 0;
  for (const TTotalFrame& member : model.Members) {
    const bool column = member.Kind == "C";
    if ((!column && member.Kind != "B") || member.ChainElements.empty()) continue;
    const TFrame& first = member.ChainElements.front();
    const TFrame& last = member.ChainElements.back();
    Segment whole;
    whole.start = first.StartSection;
    whole.end = last.EndSection;
    whole.from = JointOf(model, first.StartJoint);
    whole.to = JointOf(model, last.EndJoint);
    if (column) {
      ++number;
      whole.columnName = byAxes ? first.AxisLabel : std::to_string(number);
      whole.columnValue = ColumnValue(member);
    }
    std::vector<Segment>& list = column ? columns : rafters;
    std::int32_t changes = 0;
    for (const TFrame& e : member.ChainElements) changes = std::max(changes, e.SectionChangeCount);
    const auto k = static_cast<std::size_t>(member.GeomIndexA);
    const bool broken = changes >= 2 && member.GeomFlagA1 == 1 && member.GeomFlagA2 == 1 &&
                        member.GeomIndexA >= 0 && k < member.Stations.size() &&
                        k < member.Profile.size() && member.Stations.back().Along != 0;
    if (!broken) {
      list.push_back(whole);
      continue;
    }
    const Extended ratio = member.Stations[k].Along / member.Stations.back().Along;
    TJoint breakPoint;
    for (std::size_t c = 0; c < 3; ++c)
      breakPoint.Coords[c] = whole.from.Coords[c] + (whole.to.Coords[c] - whole.from.Coords[c]) * ratio;
    Segment one = whole, two = whole;
    one.end = first.StartSection;
    one.end.Depth = member.Profile[k].Across;
    one.to = breakPoint;
    two.start = one.end;
    two.from = breakPoint;
    list.push_back(one);
    list.push_back(two);
  }
  return Bytes(rafters, columns, LengthUnitOf(model));
}

void WriteCheckFrameDrawingFile(const TTructure& model, const std::string& fileName) {
  Write(CheckFrameDrawingBytes(model), fileName);
}

void WriteFrameDrawingFile(const TTructure& model, const std::string& fileName) {
  Write(FrameDrawingBytes(model), fileName);
}

}  // namespace vek
