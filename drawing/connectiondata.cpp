/*
 * Reads the connection drawing data file into the drawing model, one pass per reader function.
 * Each pass opens the file itself, reads past a four-line header, then walks records made of one
 * head line and kDataLines data lines. Every record is read to its end, even when unused, so the
 * next head line is found. Head values are looked up by field name through the jointrecord tables
 * rather than fixed columns.
 */
#include "drawing/connectiondata.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/jointrecord.h"
#include "common/realformat.h"
#include "drawing/errors.h"
#include "drawing/inputfile.h"
#include "drawing/numberline.h"

namespace vek::dwg {
namespace {

// Data lines per record after its head line; every skip must consume exactly this many or the
// following head line would be parsed from a data line.
constexpr int kDataLines = 4;

// Opens the file, reads past its first three lines and converts line 4, the number of
// connections, as a plain integer.
int OpenAtConnections(InputFile& f, const std::string& path) {
  f = InputFile(path);
  for (int i = 0; i < 3; ++i) f.Next();
  const std::string line = f.Next();
  const std::optional<std::int64_t> count = ParseInt(InputFile::Trimmed(line));
  // The range check keeps the cast below from truncating: a count such as 3000000000 parses but is
  // rejected here.
  if (!count || *count < INT32_MIN || *count > INT32_MAX)
    throw DrawingConversionError(f.Where() + ": the number of connections '" + line +
                                 "' is not an integer");
  return static_cast<int>(*count);
}

// A value of a record's head line by the name of its field (jointrecord::kLkeHead).
double HeadValue(const NumberValues& head, std::string_view field) {
  return head[jointrecord::LkeHeadPlace(field)];
}

void SkipDataLines(InputFile& f) {
  for (int i = 0; i < kDataLines; ++i) f.Next();
}

}  // namespace

void ReadCraneBracketRows(DrawingModel& m, const std::string& path) {
  InputFile f;
  const int count = OpenAtConnections(f, path);
  m.CraneBracketRows.clear();
  // A file that ends early gives nothing more: its missing lines would read as empty.
  for (int i = 0; i < count && !f.AtEnd(); ++i) {
    const NumberValues head = ParseNumberLine(f.Next());
    const int code = RoundToInt(HeadValue(head, "code"), f.Where() + " type code");
    // Only codes 20 and 21 yield bracket rows; other records are read past whole to stay in step.
    if (code != 20 && code != 21) {
      SkipDataLines(f);
      continue;
    }
    const NumberValues l1 = ParseNumberLine(f.Next());
    const NumberValues l2 = ParseNumberLine(f.Next());
    f.Next();
    f.Next();
    // A value of lines 1 and 2 by the name of its field (common/jointrecord.h).
    const auto at = [&](std::string_view field) {
      const std::optional<jointrecord::LkePlace> p = jointrecord::LkePlaceOf(code, field);
      if (!p || p->line > 2)
        throw std::logic_error("type " + std::to_string(code) + " has no field '" +
                               std::string(field) + "' on lines 1 and 2");
      return (p->line == 1 ? l1 : l2)[p->index];
    };
    CraneBracketRow row{};
    row[0] = RoundToInt(HeadValue(head, "node"), f.Where() + " connection number");
    // The column depth the bracket stands out from: the column it is welded to, under it (its
    // inner depth and flange), as the calculation takes it.
    row[2] = 2 * at("tL") + at("hL");
    // Example: tL 12 and hL 300 give 2*12+300 = 324; for type 21 this becomes 162.
    if (code == 21) row[2] /= 2;
    // row[1] is the depth plus p, and row[3] is that value less e, so both follow the halving
    // above.
    row[1] = row[2] + at("p");
    row[3] = row[1] - at("e");
    row[4] = at("d") + at("r");
    row[5] = at("d");
    row[6] = at("hb");
    row[7] = at("bb");
    m.CraneBracketRows.push_back(row);
  }
}

void ReadConnectionRecords(DrawingModel& m, const std::string& path) {
  InputFile f(path);
  f.Next();
  const NumberValues global = ParseNumberLine(f.Next());
  m.WeldHeight1 = RoundToInt(global[1], f.Where() + " weld height 1");
  m.WeldHeight2 = RoundToInt(global[2], f.Where() + " weld height 2");
  m.StartingWeldHeight = m.WeldHeight1;
  f.Next();
  m.ConnectionCount = RoundUpToInt(ParseNumberLine(f.Next())[1], f.Where() + " connections");
  m.Details = DetailRecords();
  for (int i = 0; i < m.ConnectionCount && !f.AtEnd(); ++i) {
    const NumberValues head = ParseNumberLine(f.Next());
    DetailHeader header;
    header.TypeCode = RoundUpToInt(HeadValue(head, "code"), f.Where() + " type code");
    if (!IsStoredTypeCode(header.TypeCode)) {
      SkipDataLines(f);
      continue;
    }
    header.ConnectionNumber =
        RoundUpToInt(HeadValue(head, "node"), f.Where() + " connection number");
    header.DetailMark = RoundUpToInt(HeadValue(head, "mark"), f.Where() + " detail mark");
    header.WeldLeg = RoundUpToInt(HeadValue(head, "hf"), f.Where() + " weld leg");
    header.Status = RoundUpToInt(HeadValue(head, "status"), f.Where() + " status");
    header.K1000 = RoundUpToInt(HeadValue(head, "k1000"), f.Where() + " utilisation");
    // The web weld leg is read only when this count check finds the field present; otherwise the
    // header keeps its default.
    if (head.count >= jointrecord::LkeHeadPlace("hfWeb"))
      header.WebWeldLeg = RoundUpToInt(HeadValue(head, "hfWeb"), f.Where() + " web weld leg");
    DetailDataLines lines{};
    for (int k = 1; k <= kDataLines; ++k) {
      const std::string line = f.Next();
      // Every data line is read, but only those the type uses are parsed; the rest stay
      // default-constructed.
      if (ParsesDataLine(header.TypeCode, k))
        lines[static_cast<std::size_t>(k - 1)] = ParseNumberLine(line);
    }
    StoreDetailRecord(m.Details, header, lines);
  }
}

void ReadConnectionMaps(DrawingModel& m, const std::string& path) {
  InputFile f;
  const int count = OpenAtConnections(f, path);
  for (int i = 0; i < count && !f.AtEnd(); ++i) {
    const NumberValues head = ParseNumberLine(f.Next());
    const int number = RoundToInt(HeadValue(head, "node"), f.Where() + " connection number");
    // A connection number that appears twice keeps the later record's code and mark.
    m.TypeByConnection[number] = RoundToInt(HeadValue(head, "code"), f.Where() + " type code");
    m.MarkByConnection[number] = RoundToInt(HeadValue(head, "mark"), f.Where() + " detail mark");
    SkipDataLines(f);
  }
}

}  // namespace vek::dwg
