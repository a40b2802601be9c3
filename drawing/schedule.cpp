#include "drawing/schedule.h"

#include <cmath>
#include <string>

#include "common/realformat.h"
#include "common/units.h"
#include "drawing/angletable.h"
#include "drawing/detailframe.h"
#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"
#include "drawing/primitives.h"

namespace vek::dwg {

// The least preparation of the faying surfaces that gives a friction factor (the code's table of
// both surfaces treated alike, without a protective coat): 0.25 untreated, 0.35 wire-brushed,
// 0.42 flame-cleaned, 0.50 grit-blasted with a friction glue, 0.58 grit- or shot-blasted.
std::string FayingSurfacePreparation(double mu) {
  if (mu <= 0.25 + 1e-9) return "không gia công";
  if (mu <= 0.35 + 1e-9) return "làm sạch bằng bàn chải sắt, không sơn";
  if (mu <= 0.42 + 1e-9) return "làm sạch bằng ngọn lửa, không sơn";
  if (mu <= 0.50 + 1e-9) return "phun cát hoặc bi kim loại, phủ keo ma sát";
  if (mu <= 0.58 + 1e-9) return "phun cát thạch anh hoặc bi kim loại, không sơn";
  return "xử lý đạt hệ số ma sát trên theo thí nghiệm";
}

namespace {

const std::string kCellTextLayer = "TextBTK";
// The mark of a row of a detail whose joint did not pass, in the first column.
constexpr const char* kFailedRowMark = "KĐ";

enum class RowKind { WeldedPlate, FlatPlate, Rolled, Bolt, Other };

RowKind KindOf(const kieu_pt_thongke& r) {
  if (r.ShapeText.empty()) return r.Area == 0 ? RowKind::WeldedPlate : RowKind::FlatPlate;
  switch (r.ShapeText.front()) {
    case 'L': case 'l': case 'I': case 'i': return RowKind::Rolled;
    case 'B': case 'b': return RowKind::Bolt;
    default: return RowKind::Other;
  }
}

// Square millimetres to the square metre.
constexpr double kSquareMmPerSquareMetre =
    units::kMillimetresPerMetre * units::kMillimetresPerMetre;

double SegmentMass(const Doan_dam& s) {
  const double length = std::hypot(s.X2 - s.X1, s.Y2 - s.Y1);
  return (s.tf1 * s.bf1 + s.tf2 * s.bf2 + (s.h1 + s.h2) / 2 * s.tw) * units::kSteelKgPerCubicMetre * length;
}

// One cell of the table: its frame and, when there is one, its text at the centre.
class Table {
 public:
  Table(TVDRAW4* ctl, double x, double h) : ctl_(ctl), x_(x), h_(h) {}
  void Cell(double x1, double x2, double yt, double yb, const std::string& text) const {
    DrawRectangle(ctl_, Dwg().Layer(1), x_ + x1, yt, x_ + x2, yb);
    if (!text.empty()) Text((x1 + x2) / 2, (yt + yb) / 2, text);
  }
  void Text(double xc, double yc, const std::string& text, double height = 0) const {
    DrawTextCentred(ctl_, kCellTextLayer, text, x_ + xc, yc, height > 0 ? height : h_, 0);
  }

 private:
  TVDRAW4* ctl_;
  double x_, h_;
};

}  // namespace

double RoundBarMassPerMetre(double d) {
  return 24661.502330679876 * (d / 2000) * (d / 2000);
}

double AngleMassPerMetre(const std::string& Name) {
  if (Name.empty() || (Name.front() != 'L' && Name.front() != 'l')) return 0;
  FillAngleSectionTable();
  const std::string size = Name.substr(1);
  for (const TDThep& row : AngleSections())
    if (row.Name == size) return row.Mass() / 10;
  return 0;
}

void SegmentMasses(int Variant, double& Total) {
  if (Variant != 1) return;
  const DrawingModel& m = Dwg();
  double sum = 0;
  for (const Doan_dam& s : m.RafterSegments) sum += SegmentMass(s);
  for (const Doan_cot& s : m.ColumnSegments) sum += SegmentMass(s);
  Total = sum;
}

ListedSteel ListSteel() {
  DrawingModel& m = Dwg();
  ListedSteel out;
  const int n = m.ScheduleRowCount > 0 ? m.ScheduleRowCount : 0;
  if (n > 0) m.ScheduleRow(n);  // every row to be listed exists
  for (int i = 1; i <= n; ++i) {
    kieu_pt_thongke& r = m.ScheduleRow(i);
    r.RowNumber = static_cast<std::uint16_t>(i);
    r.Thickness *= units::kMillimetresPerMetre;
    r.WidthStart *= units::kMillimetresPerMetre;
    r.WidthEnd *= units::kMillimetresPerMetre;
    r.Length *= units::kMillimetresPerMetre;
  }
  for (int i = 1; i <= n; ++i) {
    kieu_pt_thongke& r = m.ScheduleRow(i);
    const double t = r.Thickness, b1 = r.WidthStart, b2 = r.WidthEnd, L = r.Length;
    const double q = r.Quantity;
    ListedSteel::Row row;
    row.number = std::to_string(r.RowNumber);
    row.failed = r.Failed;
    row.quantity = std::to_string(r.Quantity);
    out.anyFailed = out.anyFailed || r.Failed;
    switch (KindOf(r)) {
      case RowKind::WeldedPlate:
        row.shape = std::string(1, '-').append(FormatShort(t)) + "x" + PlateWidthText(b1, b2, 4) +
                    "x" + FormatSig(L, 5, 0);
        row.measure = FormatSig((b1 + b2) * L / (2 * kSquareMmPerSquareMetre), 8, 3);
        row.totalMeasure = FormatSig((b1 + b2) * L * q / (2 * kSquareMmPerSquareMetre), 8, 3);
        // mm3 by T/m3 in kg: 1e9 mm3 to the m3, 1000 kg to the tonne.
        r.UnitMass =
            (b1 + b2) * L * t * units::kSteelUnitWeight /
            (2 * kSquareMmPerSquareMetre * units::kMillimetresPerMetre / units::kKgPerTonne);
        row.unitMass = FormatSig(r.UnitMass, 6, 3);
        row.totalMass = FormatSig(q * r.UnitMass, 8, 3);
        out.plates += q * r.UnitMass;
        break;
      case RowKind::FlatPlate:
        row.shape = "d=" + FormatShort(t);
        row.measure = FormatSig(r.Area, 8, 3);
        row.totalMeasure = FormatSig(q * r.Area, 8, 3);
        r.UnitMass = r.Area * t * units::kSteelKgPerCubicMetre / units::kMillimetresPerMetre;
        row.unitMass = FormatSig(r.UnitMass, 6, 3);
        row.totalMass = FormatSig(q * r.UnitMass, 8, 3);
        out.flats += q * r.UnitMass;
        break;
      case RowKind::Rolled:
      case RowKind::Bolt:
        row.shape = r.ShapeText;
        row.measure = FormatSig(L / units::kMillimetresPerMetre, 6, 3);
        row.totalMeasure = FormatSig(q * L / units::kMillimetresPerMetre, 8, 3);
        r.UnitMass = L * r.MassPerMetre / units::kMillimetresPerMetre;
        row.unitMass = FormatSig(r.UnitMass, 8, 4);
        row.totalMass = FormatSig(q * r.UnitMass, 8, 4);
        (KindOf(r) == RowKind::Rolled ? out.rolled : out.bolts) += q * r.UnitMass;
        break;
      case RowKind::Other:
        row.shape = r.ShapeText;
        row.massed = false;
        break;
    }
    out.rows.push_back(std::move(row));
  }
  SegmentMasses(m.FrameVariant, out.plates);
  return out;
}

void DrawSteelSchedule(TVDRAW4* ctl, const ListedSteel& steel, double X, double Y, double H) {
  const DrawingModel& m = Dwg();
  const int n = static_cast<int>(steel.rows.size());
  SetCurrentTextStyle(ctl, "ArialH");
  const Table table(ctl, X, H);
  table.Text(100, Y + 3 * H, "Bảng thống kê thép", 2 * H);

  const double yh = Y - 10, yb = Y - 20, ym = Y - 10;
  table.Cell(0, 10, Y, yb, "C.K");
  table.Cell(10, 20, Y, yb, "S.H");
  table.Cell(20, 70, Y, yb, "H.Dạng - K.Thước");
  table.Cell(70, 110, Y, yb, "");
  table.Text(90, ym + H, "Diện tích (M2)");
  table.Text(90, ym - H, "Chiều dài (M)");
  table.Cell(110, 130, Y, yb, "S.Lượng");
  table.Cell(130, 150, Y, yb, "");
  table.Text(140, ym + H, "Tổng.CD");
  table.Text(140, ym - H, "(M)");
  table.Cell(150, 200, Y, yh, "T.Lượng(Kg)");
  table.Cell(150, 170, yh, yb, "Đơn");
  table.Cell(170, 200, yh, yb, "Tổng");

  SetCurrentTextStyle(ctl, "Arial");
  for (int i = 1; i <= n; ++i) {
    const ListedSteel::Row& r = steel.rows[static_cast<std::size_t>(i - 1)];
    const double yt = Y - 10.0 * (i + 1), yr = yt - 10;
    table.Cell(10, 20, yt, yr, r.number);
    if (r.failed) table.Text(5, (yt + yr) / 2, kFailedRowMark);
    table.Cell(110, 130, yt, yr, r.quantity);
    table.Cell(20, 70, yt, yr, r.shape);
    if (!r.massed) continue;
    table.Cell(70, 110, yt, yr, r.measure);
    table.Cell(130, 150, yt, yr, r.totalMeasure);
    table.Cell(150, 170, yt, yr, r.unitMass);
    table.Cell(170, 200, yt, yr, r.totalMass);
  }

  SetCurrentTextStyle(ctl, "ArialH");
  const std::string totals[] = {
      "Trọng lượng thép tấm : " + FormatSig(steel.plates, 8, 3) + " Kg.",
      "Trọng lượng thép bản : " + FormatSig(steel.flats, 8, 3) + " Kg .",
      "Trọng lượng thép hình : " + FormatSig(steel.rolled, 8, 3) + " Kg .",
      // A bolt's mass is its shank's, the nominal diameter over the listed length: the line says
      // that its head, nut and washers are not counted.
      "Trọng lượng thép bulông (thân, chưa kể đầu, đai ốc, vòng đệm) : " +
          FormatSig(steel.bolts, 8, 3) + " Kg .",
      "Trọng lượng thép toàn kết cấu :" + FormatSig(steel.Total() / units::kKgPerTonne, 8, 2) +
          " Tấn."};
  for (int j = 0; j < 5; ++j) {
    const double yt = Y - 10.0 * (n + 2 + j);
    table.Cell(10, 200, yt, yt - 10, totals[j]);
  }
  int lines = n + 7;
  if (steel.anyFailed) {
    const double yt = Y - 10.0 * lines++;
    table.Cell(10, 200, yt, yt - 10,
               std::string(kFailedRowMark) + ": thuộc chi tiết KHÔNG ĐẠT, không chế tạo");
  }
  // Friction-grip bolts are ordered and tightened by their class, pretension and faying surface:
  // the pretension the joints were designed with, f_hb A_bn, and the friction factor.
  if (m.BoltKind == 3 && !m.FrictionBoltDiameters.empty()) {
    std::string text = "BU LONG CĐC " + m.BoltClass + ": lực căng trước";
    bool first = true;
    for (const int d : m.FrictionBoltDiameters) {
      text.append(first ? " M" : ", M").append(std::to_string(d)).append(" ");
      text.append(FormatRealTrimmed(
          std::nearbyint(m.BoltTensionStrength * BoltNetArea(d) / units::kNewtonsPerKilonewton)));
      text.append(" kN");
      first = false;
    }
    text.append("; mặt tiếp xúc hệ số ma sát ").append(FormatRealTrimmed(m.BoltFriction));
    const double yt = Y - 10.0 * lines++;
    table.Cell(10, 200, yt, yt - 10, text);
    // How the faying surfaces are prepared for that factor, on the line under it.
    const double yp = Y - 10.0 * lines++;
    table.Cell(10, 200, yp, yp - 10,
               "mặt tiếp xúc (ma sát " + FormatRealTrimmed(m.BoltFriction) +
                   "): " + FayingSurfacePreparation(m.BoltFriction));
  }
  DrawRectangle(ctl, m.Layer(1), X, Y, X + 10, Y - 10.0 * lines);
  SetCurrentColour(ctl, 0);
  SetCurrentTextStyle(ctl, "Arial");
}

void DrawSteelSchedule(TVDRAW4* ctl, double X, double Y, double H) {
  DrawSteelSchedule(ctl, ListSteel(), X, Y, H);
}

}  // namespace vek::dwg
