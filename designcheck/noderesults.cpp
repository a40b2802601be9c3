#include "designcheck/noderesults.h"

#include <string>

#include "common/platform/scratchfiles.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/reportformat.h"
#include "designcheck/resultrecords.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

constexpr int kDecimals = 4;

// Appends one node result record.
void AppendNodeRecord(std::string& out, std::uint16_t number, const double (&values)[6]) {
  TNodeResultRec r;
  r.Number = number;
  for (int i = 0; i < 6; ++i) r.Values[i] = values[i];
  rec::AppendRecord(out, r);
}

void WriteBytesOrFail(const std::string& path, const std::string& bytes) {
  const std::string reason = WriteScratchFile(path, bytes);
  if (!reason.empty()) throw DesignIoError("cannot write " + path + ": " + reason);
}

void CommitOrFail(const TextFileWriter& w, const std::string& path) {
  const std::string reason = w.Commit(path);
  if (!reason.empty()) throw DesignIoError("cannot write " + path + ": " + reason);
}

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// The title block: the title, the short rule and the two heading lines.
void TitleBlock(TextFileWriter& w, std::string_view title, std::string_view head1,
                std::string_view head2) {
  w.Line(Blanks(15) + std::string(title));
  w.Line(Blanks(29) + "-----");
  w.Line(head1);
  w.Line(head2);
}

std::string ValueCell(double v, std::size_t width) { return BlankFixedCell(v, kDecimals, width); }

std::string NameCell(const std::string& name) { return PadLeft(" " + name + ".", 15); }

std::string Number(long v) { return std::to_string(v); }

// Unit words of the headings.
std::string DisplacementUnit() { return LowerUnit(LengthUnitName(Lib.LengthUnitCode)); }
std::string ForceUnit() { return ForceUnitName(Lib.ForceUnitCode); }
std::string MomentUnit() { return MomentUnitName(Lib.ForceUnitCode, Lib.LengthUnitCode); }

int LoadCaseCount() { return Lib.SchemeLoadCaseCount; }

const Knut* CornerNode(std::size_t entry) {
  const std::uint16_t index = KnutIndexByNumber(Lib.CornerNodes[entry]);
  return index == 0 ? nullptr : &Lib.Nodes[index];
}

const KPhanLuc& ReactionOfCase(const Kpls& s, int k) {
  const std::size_t i = static_cast<std::size_t>(k);
  return s.Cases[i <= s.Cases.Count() ? i : 0];
}

// The three displacement cells: Dx, Dy in the model's length unit, Rz in radians.
std::string DisplacementCells(const Kcvi& d) {
  return ValueCell(d.Dx, 10) + ValueCell(d.Dy, 10) + ValueCell(d.Rz, 10);
}

// The three reaction cells of a plane frame: F1, F3 and M2 in the model's units.
std::string ReactionCells(const KPhanLuc& r) {
  return ValueCell(r.F1, 10) + ValueCell(r.F3, 10) + ValueCell(r.M2, 10);
}

}  // namespace

void WriteDisplacementRecordFiles() {
  const double cm = units::LengthConversionFactor(Lib.LengthUnitCode, units::kLengthCM);
  for (int i = 1; i <= LoadCaseCount(); ++i) {
    std::string bytes;
    for (std::size_t e = 1; e <= Lib.CornerNodes.Count(); ++e) {
      const Knut* node = CornerNode(e);
      if (!node) continue;  // a number the node list lacks has no record
      const Kcvi& d = node->Cases[static_cast<std::size_t>(i)];
      const double values[6] = {d.Dx * cm, 0, d.Dy * cm, 0, d.Rz, 0};
      AppendNodeRecord(bytes, Lib.CornerNodes[e], values);
    }
    WriteBytesOrFail(CompanionPath(".c" + std::to_string(i)), bytes);
  }
}

void WriteDisplacementReport() {
  TextFileWriter w;
  const std::string u = DisplacementUnit();
  TitleBlock(w, "VEK     - KET QUA CHUYEN VI NUT.", "Ten    TH       Dx        Dy        Rz",
             "nut   TAI" + PadLeft(u, 9) + PadLeft(u, 10) + PadLeft("radian", 10));
  for (std::size_t e = 1; e <= Lib.CornerNodes.Count(); ++e) {
    if (const Knut* node = CornerNode(e)) {
      for (int k = 1; k <= LoadCaseCount(); ++k) {
        const std::string head = k == 1 ? PadLeft(Number(Lib.CornerNodes[e]), 4) : Blanks(4);
        w.Line(head + PadLeft(Number(k), 4) +
               DisplacementCells(node->Cases[static_cast<std::size_t>(k)]));
      }
    }
    w.Line();
  }
  CommitOrFail(w, CompanionPath(".cvi"));
}

void WriteCombinedDisplacementReport() {
  TextFileWriter w;
  const std::string u = DisplacementUnit();
  TitleBlock(w, "VEK2000- KET QUA TO HOP CHUYEN VI NUT.",
             "Ten   CV        Dx        Dy        Rz             To",
             "nut   TH" + PadLeft(u, 10) + PadLeft(u, 10) + PadLeft("radian", 10) +
                 PadLeft("hop", 15));
  static const char* const kLabels[6] = {"Dx", "", "Dy", "", "Rz", ""};
  for (std::size_t e = 1; e <= Lib.CornerNodes.Count(); ++e) {
    const Knut* node = CornerNode(e);
    if (!node) continue;
    w.Line(Number(Lib.CornerNodes[e]) + " (" + FormatFixed(3, node->X) + "," +
           FormatFixed(3, node->Z) + ")");
    for (int x = kDxMax; x <= kRzMin; ++x) {
      const Kcvi& d = node->Extremes[static_cast<std::size_t>(x)];
      w.Line(PadLeft(kLabels[x - 1], 8) + DisplacementCells(d) + NameCell(d.Name));
    }
  }
  w.Line("-----");
  w.Line("TONG HOP");
  const auto& x = Lib.DisplacementExtremes;
  const auto values = [&](int dx, int dy, int rz) {
    return ValueCell(x[static_cast<std::size_t>(dx)].Dx, 8) +
           ValueCell(x[static_cast<std::size_t>(dy)].Dy, 10) +
           ValueCell(x[static_cast<std::size_t>(rz)].Rz, 10);
  };
  // A node number right-aligned, with a blank before it however long it is.
  const auto node = [&](int k, std::size_t width) {
    return PadLeft(std::string(1, ' ').append(Number(x[static_cast<std::size_t>(k)].Node)), width);
  };
  const auto nodes = [&node](int dx, int dy, int rz) {
    return node(dx, 8) + node(dy, 10) + node(rz, 10);
  };
  w.Line(PadLeft("1.LON NHAT", 10) + values(kDxMax, kDyMax, kRzMax));
  w.Line(PadLeft("TEN NUT", 10) + nodes(kDxMax, kDyMax, kRzMax));
  w.Line(PadLeft("2.NHO NHAT", 10) + values(kDxMin, kDyMin, kRzMin));
  w.Line(PadLeft("TEN NUT", 10) + nodes(kDxMin, kDyMin, kRzMin));
  CommitOrFail(w, CompanionPath(".thc"));
}

void WriteReactionFiles() {
  for (int i = 1; i <= LoadCaseCount(); ++i) {
    std::string bytes;
    for (std::size_t j = 1; j <= Lib.Supports.Count(); ++j) {
      const Kpls& s = Lib.Supports[j];
      const KPhanLuc& r = ReactionOfCase(s, i);
      const double values[6] = {r.F1, r.F2, r.F3, r.M1, r.M2, r.M3};
      AppendNodeRecord(bytes, s.Node, values);
    }
    WriteBytesOrFail(CompanionPath(".pl" + std::to_string(i)), bytes);
  }

  TextFileWriter w;
  const std::string f = ForceUnit();
  TitleBlock(w, "VEK  - KET QUA PHAN LUC NUT.", "Ten    TH       FX        FZ        MY",
             "nut   TAI" + PadLeft(f, 9) + PadLeft(f, 10) + PadLeft(MomentUnit(), 10));
  for (std::size_t j = 1; j <= Lib.Supports.Count(); ++j) {
    const Kpls& s = Lib.Supports[j];
    for (int k = 1; k <= LoadCaseCount(); ++k) {
      const std::string head = k == 1 ? PadLeft(Number(s.Node), 4) : Blanks(4);
      w.Line(head + PadLeft(Number(k), 4) + ReactionCells(ReactionOfCase(s, k)));
    }
    w.Line();
  }
  CommitOrFail(w, CompanionPath(".pl"));
}

void WriteCombinedReactionReport() {
  TextFileWriter w;
  const std::string f = ForceUnit();
  TitleBlock(w, "VEK- KET QUA TO HOP PHAN LUC NUT.",
             "Ten   PL        Fx        Fy        Mz             To",
             "nut   TH" + PadLeft(f, 10) + PadLeft(f, 10) + PadLeft(MomentUnit(), 10) +
                 PadLeft("hop", 15));
  static const char* const kLabels[6] = {"Fx", "", "Fy", "", "Mz", ""};
  for (std::size_t j = 1; j <= Lib.Supports.Count(); ++j) {
    const Kpls& s = Lib.Supports[j];
    w.Line(Number(s.Node));
    for (int x = kF1Max; x <= kM2Min; ++x) {
      const KPhanLuc& r = s.Extremes[static_cast<std::size_t>(x)];
      w.Line(PadLeft(kLabels[x - 1], 8) + ReactionCells(r) + NameCell(r.Name));
    }
  }
  CommitOrFail(w, CompanionPath(".thp"));
}

}  // namespace vek::dc
