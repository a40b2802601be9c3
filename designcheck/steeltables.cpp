#include "designcheck/steeltables.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>
#include <utility>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/platform/files.h"
#include "common/realformat.h"
#include "common/steelgrades.h"
#include "common/units.h"
#include "common/runlog.h"
#include "common/textfile.h"
#include "common/thuvien.h"
#include "designcheck/errors.h"
#include "designcheck/toolkit.h"

namespace vek::dc {

// Filled by the Load functions: plate grades and rolled sections from index 1, the eccentricity
// grid over rows 0..22 and columns 0..27.
SteelTableSet SteelTables;

namespace {

// "" is the current folder; nothing means no work folder.
std::optional<std::string> gWorkFolder = std::string();
// The eccentricity table of SteelTables holds the file of this library step.
bool gEccentricityLoaded = false;

// Registered during static initialization so that ResetSteelTables runs with the other state
// resets; the flag itself is never read.
[[maybe_unused]] const bool kSteelTablesReset = RegisterStateReset(&ResetSteelTables);

// Each row is a section name followed by 15 values in the column order WriteRolledSectionFile
// prints: N, h, b, d, t, R, r, A, Jx, Wx, ix, Sx, Jy, Wy, iy.
const std::array<RolledSectionRow, kRolledSectionCount> kRolled = {{
    {"10", 9.46, 100, 55, 4.5, 7.2, 7, 2.5, 12, 198, 39.7, 4.06, 23, 17.9, 6.49, 1.22},
    {"12", 11.5, 120, 64, 4.8, 7.3, 7.5, 3, 14.7, 350, 58.4, 4.88, 33.7, 27.9, 8.72, 1.38},
    {"14", 13.7, 140, 73, 4.9, 7.5, 8, 3, 17.4, 572, 81.7, 5.73, 46.8, 41.9, 11.5, 1.55},
    {"16", 15.9, 160, 81, 5, 7.8, 8.5, 3.5, 20.2, 873, 109, 6.57, 62.3, 58.6, 14.5, 1.7},
    {"18", 18.4, 180, 90, 5.1, 8.1, 9, 3.5, 23.4, 1290, 143, 7.42, 81.4, 82.6, 18.4, 1.88},
    {"18a", 19.9, 180, 100, 5.1, 8.3, 9, 3.5, 25.4, 1430, 159, 7.51, 89.8, 114, 22.8, 2.12},
    {"20", 21, 200, 100, 5.2, 8.4, 9.5, 4, 26.8, 1840, 184, 8.28, 104, 114, 23.1, 2.07},
    {"20a", 22.7, 200, 110, 5.2, 8.6, 9.5, 4, 28.9, 2030, 203, 8.37, 114, 155, 28.2, 2.32},
    {"22", 24, 220, 110, 5.4, 8.7, 10, 4, 30.6, 2550, 232, 9.13, 131, 157, 28.6, 2.27},
    {"22a", 25.8, 220, 120, 5.4, 8.9, 10, 4, 32.8, 2790, 254, 9.22, 143, 206, 34.3, 2.5},
    {"24", 27.3, 240, 115, 5.6, 9.5, 10.5, 4, 34.8, 3460, 289, 9.97, 163, 198, 34.5, 2.37},
    {"24a", 29.4, 240, 125, 5.6, 9.8, 10.5, 4, 37.5, 3800, 317, 10.1, 178, 260, 41.6, 2.63},
    {"27", 31.5, 270, 125, 6, 9.8, 11, 4.5, 40.2, 5010, 371.9, 11.2, 210, 260, 41.6, 2.54},
    {"27a", 33.9, 270, 135, 6, 10.2, 11, 4.5, 43.2, 5500, 407, 11.3, 229, 337, 50, 2.8},
    {"30", 36.5, 300, 135, 6.5, 10.2, 12, 5, 46.5, 7080, 472, 12.3, 268, 337, 49.9, 2.69},
    {"30a", 39.2, 300, 145, 6.5, 10.7, 12, 5, 49.9, 7780, 518, 12.5, 292, 436, 60.1, 2.95},
    {"33", 42.2, 330, 140, 7, 11.2, 13, 5, 53.8, 9840, 597, 13.5, 339, 419, 59.9, 2.79},
    {"36", 48.6, 360, 145, 7.5, 12.3, 14, 6, 61.9, 13380, 743, 14.7, 423, 516, 71.1, 2.89},
    {"40", 57, 400, 155, 8.3, 13, 15, 6, 72.6, 19062, 953, 16.2, 545, 667, 86.1, 3.03},
    {"45", 66.5, 450, 160, 9, 14.2, 16, 7, 84.7, 27696, 1231, 18.1, 708, 808, 101, 3.09},
    {"50", 78.5, 500, 170, 10, 15.2, 17, 7, 100, 39727, 1589, 19.9, 919, 1043, 123, 3.23},
    {"55", 92.6, 550, 180, 11, 16.5, 18, 7, 118, 55962, 2035, 21.8, 1181, 1356, 151, 3.39},
    {"60", 108, 600, 190, 12, 17.8, 20, 8, 138, 76806, 2560, 23.6, 1491, 1725, 182, 3.54},
}};

// A damaged table file: its name, the line (0: the file as a whole) and what is wrong there.
[[noreturn]] void Damaged(const std::string& path, std::size_t lineNo, const std::string& what) {
  // Only the file name goes into the message, not the folder; the line label is added only for a
  // line above 0.
  std::string where = std::filesystem::path(path).filename().string();
  if (lineNo > 0) where += ", dòng " + std::to_string(lineNo);
  throw DamagedTableError(where + ": " + what);
}

// A value of a table: a finite positive number that single precision holds (the library keeps
// its tables in single precision).
double TableValue(std::string_view field, const std::string& path, std::size_t lineNo) {
  const auto v = ParseReal(field);
  // The negated comparison rejects NaN as well as zero and negatives, and the upper bound rejects
  // infinity and anything a float cannot hold: "0", "-1" and "1e39" all fail.
  if (!v || !(*v > 0) || *v > std::numeric_limits<float>::max())
    Damaged(path, lineNo, std::string(1, '"').append(field) + "\" không phải số dương");
  return *v;
}

void Commit(const TextFileWriter& w, const std::string& path) {
  // An empty reason means the write succeeded; any other text becomes a DesignIoError.
  const std::string why = w.Commit(path);
  if (!why.empty()) throw DesignIoError(why);
}

// Opens a table file: false when it cannot be opened; a folder by its name is an error, never an
// empty table.
bool OpenTable(TextFile& f, const std::string& path) {
  // Checked before opening so that a folder is an error rather than a false, which the callers
  // would take for a missing file and answer by writing the built-in table.
  if (LookAtName(path).holds == NameHolds::Folder)
    throw DesignIoError(path + " is a folder, not a file");
  return f.Open(path);
}

std::string Cells(const std::vector<std::pair<std::string, std::size_t>>& cells) {
  std::string line;
  // Each cell is padded on the left to its width and cells follow one another with no other
  // separator, giving right-aligned columns.
  for (const auto& [text, width] : cells) line += PadLeft(text, width);
  return line;
}

}  // namespace

// ---- Plate grades ----

const std::vector<PlateGradeRow>& BuiltInPlateGrades() {
  // Built once, on the first call, and shared by every later call.
  static const std::vector<PlateGradeRow> grades = [] {
    // The grades of the main program's table, in kG/cm2.
    const auto kg = [](double tm2) { return tm2 / units::kTonnesPerSquareMetreInKgPerSquareCm; };
    std::vector<PlateGradeRow> rows;
    // Every grade gets the same modulus, kSteelModulus, converted like the strengths.
    for (const TSteelGradeRow& g : kSteelGrades)
      rows.push_back({std::string(g.Name), kg(g.R), kg(g.Rc), kg(g.Ry), kg(kSteelModulus)});
    return rows;
  }();
  return grades;
}

namespace {

double BuiltInYieldStrength(const std::string& name) {
  for (const PlateGradeRow& g : BuiltInPlateGrades())
    if (g.Name == name) return g.Fy;
  // An unknown name gets kDefaultYieldStrength; this is how Library-layout files, which have no Fy
  // column, get a yield strength.
  return kDefaultYieldStrength;
}

}  // namespace

PlateTableLayout DetectPlateTableLayout(const std::string& headerLine,
                                        const std::string& firstDataLine) {
  bool hasE = false;
  // Header words are upper-cased, so "Fy" matches: the member header "MAC THEP Rkn Rc Fy E" gives
  // MemberProgram, the library header "MAC THEP Rkn Rc E" gives Library.
  for (std::uint8_t i = 1, n = SplitList(UpperAscii(headerLine), ' '); i <= n; ++i) {
    if (ListBuf[i] == "FY") return PlateTableLayout::MemberProgram;
    if (ListBuf[i] == "E") hasE = true;
  }
  if (hasE) return PlateTableLayout::Library;
  // With neither word in the header, a first data line of five or more words counts as
  // MemberProgram and a shorter one as Library; this line is not upper-cased, only counted.
  return SplitList(firstDataLine, ' ') >= 5 ? PlateTableLayout::MemberProgram
                                            : PlateTableLayout::Library;
}

bool ReadPlateGradeFile(const std::string& path, std::vector<PlateGradeRow>& rows,
                        PlateTableLayout* layoutFound) {
  TextFile f;
  if (!OpenTable(f, path)) return false;
  std::vector<std::string> lines;
  while (!f.Eof()) lines.push_back(f.ReadLine());
  while (!lines.empty() && Trimmed(lines.back()).empty()) lines.pop_back();  // blank end lines
  if (lines.size() <= 3) Damaged(path, 0, "không có mác thép nào");
  const PlateTableLayout layout = DetectPlateTableLayout(lines[1], Trimmed(lines[3]));
  const bool member = layout == PlateTableLayout::MemberProgram;
  const int fields = member ? 5 : 4;
  std::vector<PlateGradeRow> read;
  // Rows beyond kMaxPlateGrades are ignored; lineNo is the 1-based line of the file, as the damage
  // messages report it.
  for (std::size_t i = 3; i < lines.size() && read.size() < kMaxPlateGrades; ++i) {
    const std::size_t lineNo = i + 1;
    SplitHead(Trimmed(lines[i]), ' ', fields);
    for (int k = 1; k <= fields; ++k)
      if (HeadBuf[k].empty()) Damaged(path, lineNo, "thiếu giá trị");
    PlateGradeRow g;
    g.Name = HeadBuf[1];
    g.R = TableValue(HeadBuf[2], path, lineNo);
    g.Rc = TableValue(HeadBuf[3], path, lineNo);
    g.Fy = member ? TableValue(HeadBuf[4], path, lineNo) : BuiltInYieldStrength(g.Name);
    // E is the last field in both layouts: field 4 of the library layout, field 5 of the member
    // layout.
    g.E = TableValue(HeadBuf[fields], path, lineNo);
    read.push_back(std::move(g));
  }
  if (layoutFound) *layoutFound = layout;
  // `rows` is replaced only after every line has been read; a damaged line throws and leaves it as
  // it was.
  rows = std::move(read);
  return true;
}

void WritePlateGradeFile(const std::string& path, const std::vector<PlateGradeRow>& rows,
                         PlateTableLayout layout) {
  const bool member = layout == PlateTableLayout::MemberProgram;
  TextFileWriter w;
  w.Line("          CUONG DO TINH TOAN CUA THEP TAM");
  if (member) {
    w.Line(Cells({{"MAC THEP", 11}, {"Rkn", 10}, {"Rc", 10}, {"Fy", 10}, {"E", 15}}));
    w.Line(Cells({{"1", 11}, {"2", 10}, {"3", 10}, {"4", 10}, {"5", 15}}));
  } else {
    w.Line(Cells({{"MAC THEP", 11}, {"Rkn", 10}, {"Rc", 10}, {"E", 15}}));
    w.Line(Cells({{"1", 11}, {"2", 10}, {"3", 10}, {"4", 15}}));
  }
  for (const PlateGradeRow& g : rows) {
    if (member)
      w.Line(Cells({{g.Name, 11},
                    {FormatFixed(2, g.R), 10},
                    {FormatFixed(2, g.Rc), 10},
                    {FormatFixed(2, g.Fy), 10},
                    {FormatFixed(2, g.E), 15}}));
    else
      w.Line(Cells({{g.Name, 11},
                    {FormatFixed(2, g.R), 10},
                    {FormatFixed(2, g.Rc), 10},
                    {FormatFixed(2, g.E), 15}}));
  }
  Commit(w, path);
}

// ---- Rolled sections ----

const std::array<RolledSectionRow, kRolledSectionCount>& BuiltInRolledSections() { return kRolled; }

void WriteRolledSectionFile(const std::string& path) {
  static const char* const kHeads[16] = {"SH", "N",  "h",  "b",  "d",  "t",  "R",  "r",
                                         "A",  "Jx", "Wx", "ix", "Sx", "Jy", "Wy", "iy"};
  // Column 0 (the name) is 5 wide, column 9 (Jx) 12 and every other column 8.
  auto width = [](int column) -> std::size_t { return column == 0 ? 5 : column == 9 ? 12 : 8; };
  TextFileWriter w;
  w.Line("     THEP DAT DINH HINH MAT CAT CHU I");
  std::string heads, numbers;
  for (int c = 0; c < 16; ++c) {
    heads += PadLeft(kHeads[c], width(c));
    numbers += PadLeft(std::to_string(c + 1), width(c));
  }
  w.Line(heads);
  w.Line(numbers);
  for (const RolledSectionRow& s : kRolled) {
    const double v[15] = {s.N, s.h, s.b, s.d, s.t, s.R, s.r, s.A,
                          s.Jx, s.Wx, s.ix, s.Sx, s.Jy, s.Wy, s.iy};
    std::string line = PadLeft(s.Name, width(0));
    for (int c = 1; c < 16; ++c) line += PadLeft(FormatFixed(2, v[c - 1]), width(c));
    w.Line(line);
  }
  Commit(w, path);
}

// ---- Eccentric-compression table ----

namespace {

// Reads the table's values in free format across line ends, as a text file's read of numbers
// does; every value must be a finite positive number.
class RealReader {
 public:
  explicit RealReader(TextFile& f) : f_(f) {}
  // The next value; a file that ends first has rows missing.
  double Next() {
    // Blanks are skipped across line ends, so a value may sit on any later line; lineNo_ counts
    // the lines read, and 0 at the end of the file means the file was empty.
    for (;;) {
      while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
      if (pos_ < line_.size()) break;
      if (f_.Eof())
        Damaged(f_.Path(), lineNo_,
                lineNo_ == 0 ? "tệp rỗng"
                             : "bảng thiếu dòng (cần " + std::to_string(kEccentricityLines) +
                                   " dòng)");
      line_ = f_.ReadLine();
      pos_ = 0;
      ++lineNo_;
    }
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
    return TableValue(std::string_view(line_).substr(start, pos_ - start), f_.Path(), lineNo_);
  }
  // Goes on at the start of the next line.
  void NextLine() {
    // Dropping the rest of the current line means surplus values on a row are ignored and the next
    // row starts on a fresh line.
    line_.clear();
    pos_ = 0;
  }

 private:
  // The heads and one line per row of the table.
  static constexpr int kEccentricityLines = 22;
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
  TextFile& f_;
  std::string line_;
  std::size_t pos_ = 0;
  std::size_t lineNo_ = 0;
};

}  // namespace

bool ReadEccentricityFile(const std::string& path, EccentricityGrid& grid) {
  TextFile f;
  if (!OpenTable(f, path)) return false;
  EccentricityGrid read{};
  RealReader in(f);
  // The first line holds the 26 heads in columns 2..27; row 1 column 1 and all of row and column 0
  // stay 0.
  for (int j = 2; j <= 27; ++j) read[1][j] = in.Next();
  for (int i = 2; i <= 22; ++i) {
    in.NextLine();
    for (int j = 2; j <= 27; ++j) read[i][j] = in.Next();
    // On each row line the key of the row comes after its 26 values and goes into column 1.
    read[i][1] = in.Next();
  }
  // The grid is assigned only once every value has been read, so a damaged file leaves the
  // caller's grid untouched.
  grid = read;
  return true;
}

void WriteEccentricityFile(const std::string& path, const EccentricityGrid& grid) {
  // Three decimals in cells 8 wide, in the same order the reader expects, so a written file reads
  // back with values rounded to 0.001.
  auto cell = [](double v) { return PadLeft(FormatFixed(3, v), 8); };
  TextFileWriter w;
  std::string line;
  for (int j = 2; j <= 27; ++j) line += cell(grid[1][j]);
  w.Line(line);
  for (int i = 2; i <= 22; ++i) {
    line.clear();
    for (int j = 2; j <= 27; ++j) line += cell(grid[i][j]);
    line += cell(grid[i][1]);
    w.Line(line);
  }
  Commit(w, path);
}

// ---- The library's tables ----

void SetWorkFolder(std::optional<std::string> folder) {
  gWorkFolder = std::move(folder);
  // A new folder may hold another eccentricity file, so the next UseEccentricityTable reads again;
  // plate grades are not reloaded here.
  gEccentricityLoaded = false;
}

std::optional<std::string> WorkFile(std::string_view name) {
  if (!gWorkFolder) return std::nullopt;
  return JoinPath(*gWorkFolder, name);
}

std::string DamagedTableText(const DamagedTableError& e) {
  return std::string(e.what()) + "; dùng và ghi lại bảng mặc định.";
}

bool ReadTableOrReport(const std::function<bool()>& read,
                       const std::function<void(const std::string&)>& report) {
  try {
    return read();
  } catch (const DamagedTableError& e) {
    report(DamagedTableText(e));
    return false;
  }
}

namespace {

// A damaged table in the run log: one plain line.
void LogDamagedTable(const std::string& text) { AddRunReportLine(3, " + " + text); }

}  // namespace

void LoadPlateGrades() {
  std::vector<PlateGradeRow> rows;
  const auto file = WorkFile(kPlateGradeFile);
  const bool read =
      file && ReadTableOrReport([&] { return ReadPlateGradeFile(*file, rows); }, LogDamagedTable);
  if (!read) {
    rows = BuiltInPlateGrades();
    // The rewrite always uses the Library layout, so a member-layout file that was damaged loses
    // its Fy column when it is replaced.
    if (file) WritePlateGradeFile(*file, rows, PlateTableLayout::Library);
  }
  SteelTables.PlateGrades = {};
  SteelTables.PlateGradeCount = static_cast<std::uint8_t>(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    KThep& g = SteelTables.PlateGrades[i + 1];
    g.Name = rows[i].Name;
    g.R = static_cast<float>(rows[i].R);
    // R2 is 0 for grades read from a file and a copy of R for the built-in grades.
    g.R2 = read ? 0.0f : g.R;
    g.Rc = static_cast<float>(rows[i].Rc);
    g.E = static_cast<float>(rows[i].E);
  }
}

void LoadRolledSections() {
  for (int i = 0; i < kRolledSectionCount; ++i) {
    const RolledSectionRow& s = kRolled[i];
    auto f = [](double v) { return static_cast<float>(v); };
    SteelTables.RolledSections[i + 1] = {std::string(s.Name), f(s.N),  f(s.h),  f(s.b),
                                         f(s.d),  f(s.t),  f(s.R),  f(s.r),  f(s.A),
                                         f(s.Jx), f(s.Wx), f(s.ix), f(s.Sx), f(s.Jy),
                                         f(s.Wy), f(s.iy)};
  }
  // The rolled section file is only written, on each call when a work folder is set; the tables
  // always come from kRolled.
  if (const auto file = WorkFile(kRolledSectionFile)) WriteRolledSectionFile(*file);
}

void LoadEccentricityTable() {
  EccentricityGrid grid;
  const auto file = WorkFile(kEccentricityFile);
  if (!file ||
      !ReadTableOrReport([&] { return ReadEccentricityFile(*file, grid); }, LogDamagedTable)) {
    grid = BuiltInEccentricityTable();
    if (file) WriteEccentricityFile(*file, grid);
  }
  // Row 0 and column 0 are copied too, so the whole grid is replaced, not only the cells that were
  // read.
  for (int i = 0; i <= 22; ++i)
    for (int j = 0; j <= 27; ++j) SteelTables.Eccentricity[i][j] = static_cast<float>(grid[i][j]);
  // Set after a fallback as well, so a missing or damaged file is not read again until the flag is
  // cleared.
  gEccentricityLoaded = true;
}

void UseEccentricityTable() {
  if (!gEccentricityLoaded) LoadEccentricityTable();
}

void ForgetEccentricityTable() { gEccentricityLoaded = false; }

void ResetSteelTables() {
  SteelTables = SteelTableSet{};
  // Back to the empty folder, which means the current folder, not to no work folder at all.
  gWorkFolder = std::string();
  gEccentricityLoaded = false;
}

}  // namespace vek::dc
