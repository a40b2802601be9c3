/*
 * Reads the crane runway tables file into CraneTables. ReadCraneTablesFromBytes scans the lines,
 * and a heading line opens a table. RowReader hands out that table's rows until the end marker,
 * ParseKeyTokens splits each row into per-key values, and RowReader converts them, throwing
 * CraneTableError with the file name and line. Each table keeps one values vector across all its
 * rows, which is how a row may leave out its first key. ReadCraneTables and CraneTableCapacities
 * load from a path and build on the byte reader.
 */
#include "common/cranetables.h"

#include <algorithm>
#include <climits>

#include "common/realformat.h"
#include "common/textfile.h"

namespace vek::cranebeam {
namespace {

constexpr std::string_view kCraneHeading = "TU 5 DEN 250 TAN";
constexpr std::string_view kRailHeading = "CAC LOAI RAY";
constexpr std::string_view kPlateHeading = "CHIEU DAY BAN THEP";
constexpr std::string_view kSteelHeading = "CUONG DO THEP";
constexpr std::string_view kTableEnd = "KET THUC BANG";

// Reads the rows of one table and converts their values; knows the file name and the line number
// for its messages.
class RowReader {
 public:
  // Holds references to the file and the name, so it must not outlive either. lineNo_ counts every
  // line taken through NextRow or NextLine, so it is the 1-based number of the line just read.
  RowReader(TextFile& file, const std::string& name) : file_(file), name_(name) {}

  // The next row of the open table, false at "KET THUC BANG" or at the end of the file (the
  // file's last line is a row too).
  bool NextRow(std::string& line) {
    if (file_.Eof()) return false;
    line = file_.ReadLine();
    ++lineNo_;
    // The end-marker line is consumed, so the caller's heading scan resumes on the line after it.
    return line != kTableEnd;
  }
  bool NextLine(std::string& line) {
    if (file_.Eof()) return false;
    line = file_.ReadLine();
    ++lineNo_;
    return true;
  }

  [[noreturn]] void Fail(const std::string& key, const std::string& value) const {
    throw CraneTableError(name_ + ", line " + std::to_string(lineNo_) + ": the value of " + key +
                          " (\"" + value + "\") is not a valid number");
  }

  double Real(const std::string& key, const std::string& value) const {
    const auto v = ParseReal(value);
    if (!v) Fail(key, value);
    return *v;
  }
  int Integer(const std::string& key, const std::string& value) const {
    const auto v = ParseInt(value);
    // The parsed value is range-checked before the narrowing cast, so a value such as 3000000000
    // is reported instead of wrapped.
    if (!v || *v < INT_MIN || *v > INT_MAX) Fail(key, value);
    return static_cast<int>(*v);
  }

 private:
  TextFile& file_;
  const std::string& name_;
  int lineNo_ = 0;
};

const std::vector<std::string> kCraneKeys = {"SUCTRUC", "NHIP", "B",   "K",   "RAY", "P1",
                                             "P2",      "D",    "GXC", "GCT", "N0",  "D1"};
const std::vector<std::string> kRailKeys = {"LOAI", "P/M", "H", "B",  "b", "b1",
                                            "a",    "d",   "A", "JX", "JY"};
const std::vector<std::string> kPlateKeys = {"D"};
const std::vector<std::string> kSteelKeys = {"LOAI", "R", "RC", "REMD", "RGT", "RGH", "E"};

}  // namespace

void ParseKeyTokens(std::string_view line, const std::vector<std::string>& keys,
                    std::vector<std::string>& values) {
  // Existing entries survive the resize, so values[0] keeps the previous row's first-key value,
  // while every other key without a token in this row ends up empty.
  values.resize(keys.size());
  for (std::size_t k = 1; k < values.size(); ++k) values[k].clear();

  // A token sets the first key whose name it starts with, followed directly by '='; tokens naming
  // no key are ignored. With keys {"B","K"}, "B=55" sets values[0] to "55", and "BX=1" matches
  // nothing.
  auto take = [&](const std::string& token) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::string& key = keys[k];
      if (token.size() > key.size() && token.compare(0, key.size(), key) == 0 &&
          token[key.size()] == '=') {
        values[k] = token.substr(key.size() + 1);
        return;
      }
    }
  };

  // The blank that ends a token counts as the first of the next pair. In "  A=1  B=2" the two
  // leading blanks open "A=1", its ending blank plus one more open "B=2", and the last character
  // closes it. In "A=1 B=2" the single blank leaves "B=2" skipped, and text at the very start of a
  // line is never a token.
  int blanks = 0;
  bool inToken = false;
  std::string token;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // At the last character the token takes even a blank and the loop ends, so the call after the
    // loop hands the final token to take.
    const bool lastChar = i + 1 == line.size();
    if (inToken) {
      if (c != ' ' || lastChar) {
        token += c;
        continue;
      }
      take(token);
      token.clear();
      inToken = false;
      blanks = 1;
      continue;
    }
    if (c == ' ') {
      if (++blanks == 2) {
        inToken = true;
        blanks = 0;
      }
    } else {
      blanks = 0;
    }
  }
  if (inToken) take(token);
}

void ReadCraneTablesFromBytes(std::string bytes, const std::string& name, CraneTables& tables) {
  // The tables are cleared first; when a value throws, they keep the rows converted before it.
  tables = CraneTables{};
  TextFile file;
  file.OpenFromBytes(std::move(bytes), name);
  RowReader rows(file, name);

  // The values of each table's keys; the first key's value carries over from row to row.
  std::vector<std::string> craneValues, railValues, plateValues, steelValues;
  std::string line;
  while (rows.NextLine(line)) {
    if (line == kCraneHeading) {
      double previous = 0;
      while (rows.NextRow(line)) {
        ParseKeyTokens(line, kCraneKeys, craneValues);
        const auto& v = craneValues;
        const double capacity = rows.Real("SUCTRUC", v[0]);
        // previous restarts at 0 under each crane heading. A new capacity record starts at the
        // first crane row or whenever the capacity differs from the row before, so rows share a
        // record only when they are consecutive.
        if (tables.Cranes.empty() || capacity != previous) {
          tables.Cranes.emplace_back();
          tables.Cranes.back().SUCTRUC = capacity;
        }
        previous = capacity;
        CraneSpanRow s;
        s.NHIP = rows.Real("NHIP", v[1]);
        // The file gives these lengths in mm and they are stored in cm: B=5500 gives 550. D1 is
        // optional and stays 0 when its token is absent.
        s.B = rows.Real("B", v[2]) / 10;
        s.K = rows.Real("K", v[3]) / 10;
        s.RAY = v[4];
        s.P1 = rows.Real("P1", v[5]);
        s.P2 = rows.Real("P2", v[6]);
        s.D = rows.Real("D", v[7]) / 10;
        s.GXC = rows.Real("GXC", v[8]);
        s.GCT = rows.Real("GCT", v[9]);
        s.N0 = rows.Integer("N0", v[10]);
        if (!v[11].empty()) s.D1 = rows.Real("D1", v[11]) / 10;
        tables.Cranes.back().Spans.push_back(s);
      }
    } else if (line == kRailHeading) {
      while (rows.NextRow(line)) {
        ParseKeyTokens(line, kRailKeys, railValues);
        const auto& v = railValues;
        TTraRay r;
        r.LOAI = v[0];
        r.PM = v[1];
        r.H = rows.Integer("H", v[2]);
        r.B = rows.Integer("B", v[3]);
        r.b = rows.Integer("b", v[4]);
        r.b1 = rows.Integer("b1", v[5]);
        r.a = rows.Integer("a", v[6]);
        r.d = rows.Integer("d", v[7]);
        r.A = rows.Real("A", v[8]);
        r.JX = rows.Real("JX", v[9]);
        r.JY = rows.Real("JY", v[10]);
        tables.Rails.push_back(r);
      }
    } else if (line == kPlateHeading) {
      while (rows.NextRow(line)) {
        ParseKeyTokens(line, kPlateKeys, plateValues);
        const int mm = rows.Integer("D", plateValues[0]);
        // Thicknesses are kept in tenths of a millimetre, so D=12 gives 120. The upper bound keeps
        // that multiplication inside int, and zero or negative thicknesses are reported as
        // invalid.
        if (mm <= 0 || mm > INT_MAX / 10) rows.Fail("D", plateValues[0]);
        tables.Plates.push_back(mm * 10);
      }
    } else if (line == kSteelHeading) {
      while (rows.NextRow(line)) {
        ParseKeyTokens(line, kSteelKeys, steelValues);
        const auto& v = steelValues;
        TThep t;
        t.LOAI = v[0];
        t.R = rows.Real("R", v[1]);
        t.RC = rows.Real("RC", v[2]);
        t.REMD = rows.Real("REMD", v[3]);
        t.RGT = rows.Real("RGT", v[4]);
        t.RGH = rows.Real("RGH", v[5]);
        t.E = rows.Real("E", v[6]);
        tables.Steels.push_back(t);
      }
    }
  }
}

void ReadCraneTables(const std::string& path, CraneTables& tables) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) throw CraneTableError("cannot read the crane tables " + path);
  ReadCraneTablesFromBytes(std::move(bytes), path, tables);
}

std::vector<double> CraneTableCapacities(const std::string& path) {
  CraneTables tables;
  ReadCraneTables(path, tables);
  std::vector<double> capacities;
  // Capacities are compared exactly and kept in first-appearance order. A capacity whose rows
  // stand in two separate runs gives two TTraCT records but only one entry here.
  for (const TTraCT& crane : tables.Cranes)
    if (std::find(capacities.begin(), capacities.end(), crane.SUCTRUC) == capacities.end())
      capacities.push_back(crane.SUCTRUC);
  return capacities;
}

}  // namespace vek::cranebeam
