/*
 * Writes a text DXF drawing through a DxfWriter, one group code and value at a time. InitDxfTables
 * fills the table contents, and the public routines write the HEADER, TABLES, an empty BLOCKS and
 * the ENTITIES sections from them. The caller sets the order: BeginDxfEntities leaves ENTITIES
 * open for the LINE, SOLID and TEXT writers, and EndDxfFile closes it. The unnamed helpers fix
 * each group's field width, decimals and code form so that every entry of a kind is laid out
 * alike.
 */
#include "view/viewdxf.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "common/realformat.h"

namespace vek {

namespace {
constexpr auto kPlain = DxfWriter::CodeForm::Plain;

// A real with the decimals it is written with in the tables (no field width).
void TableReal(DxfWriter& f, int code, double value, int decimals) {
  f.Fixed(code, value, 0, decimals);
}

void BeginTable(DxfWriter& f, const char* name, std::size_t count) {
  f.Text(0, "TABLE");
  f.Text(2, name);
  // The entry count goes in group 70, right-aligned in 6 characters, so three line types give the
  // value 3.
  f.Int(70, static_cast<std::int64_t>(count), 6);
}


// The start of a table entry: its type, its name and its flags.
void BeginEntry(DxfWriter& f, const char* type, const std::string& name, int flags) {
  f.Text(0, type);
  f.Text(2, name);
  f.Int(70, flags, 6);
}

// Dash lengths are written with 2 decimals, gaps with 3, as are the pattern lengths other than 0.
int ElementDecimals(double v) { return v < 0 ? 3 : 2; }

// Writes one point as the groups base, base+10 and base+20, with Z always 0. For example, base 11
// gives codes 11, 21 and 31.
void LinePoint(DxfWriter& f, int base, double x, double y) {
  f.Fixed(base, x, 8, 3, kPlain);
  f.Fixed(base + 10, y, 8, 5, kPlain);
  f.Fixed(base + 20, 0, 8, 3, kPlain);
}
}  // namespace

DxfTables InitDxfTables() {
  DxfTables t;
  t.layers = {{"0", 7, "CONTINUOUS"},          {"Phantuthanh", 1, "CONTINUOUS"},
              {"Phantusan", 3, "CONTINUOUS"},  {"Nut", 7, "CONTINUOUS"},
              {"Tennut", 1, "CONTINUOUS"},     {"TenThanh", 3, "CONTINUOUS"},
              {"Tensan", 3, "CONTINUOUS"},     {"Bieudo", 3, "CONTINUOUS"},
              {"Giatribieudo", 3, "CONTINUOUS"}, {"Kichthuoc", 3, "CONTINUOUS"}};
  // Each pattern length is the sum of its element sizes: HIDDEN is 0.25 + 0.125 = 0.375, and
  // CENTER is 1.25 + 0.25 + 0.25 + 0.25 = 2.0.
  t.lineTypes = {
      {"CONTINUOUS", "Solid line", 0.0, {}},
      {"HIDDEN", "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --", 0.375, {0.25, -0.125}},
      {"CENTER", "Center ____ _ ____ _ ____ _ ____ _ ____ _ ____", 2.0,
       {1.25, -0.25, 0.25, -0.25}}};
  t.textStyles = {{"ROMANS", "txt", "", 1.0},
                  {"ROMANC", "romanc", "vn1", 0.8},
                  {"ROMAND", "romand", "vnd", 0.75},
                  {"STANDARD", "romans", "vns", 0.75}};
  t.dimStyles = {{"DIM", 1.0, 1.5}};
  return t;
}

void WriteDxfHeader(DxfWriter& f) {
  f.Text(0, "SECTION", kPlain);
  f.Text(2, "HEADER", kPlain);
  f.Text(9, "$ACADVER", kPlain);
  f.Text(1, "AC1009", kPlain);
  f.Text(9, "$EXTMIN", kPlain);
  f.Fixed(10, 0.0, 0, 1, kPlain);
  f.Fixed(20, 0.0, 0, 1, kPlain);
  f.Int(30, 0, 0, kPlain);
  f.Text(9, "$EXTMAX", kPlain);
  f.Fixed(10, 420.0, 0, 1, kPlain);
  f.Fixed(20, 297.0, 0, 1, kPlain);
  f.Int(30, 0, 0, kPlain);
  f.Text(0, "ENDSEC", kPlain);
}

void WriteDxfTables(DxfWriter& f, const DxfTables& t) {
  f.Text(0, "SECTION");
  f.Text(2, "TABLES");

  BeginTable(f, "LTYPE", t.lineTypes.size());
  for (const auto& lt : t.lineTypes) {
    BeginEntry(f, "LTYPE", lt.name, 64);
    std::string description = lt.description;
    // A description shorter than 6 characters is padded on the left to 6, so "ab" is written as
    // four spaces followed by "ab". Longer ones are written as they are.
    if (description.size() < 6) description.insert(0, 6 - description.size(), ' ');
    f.Text(3, description);
    // Group 72 holds the alignment code 65, the character 'A'.
    f.Int(72, 65, 6);
    f.Int(73, static_cast<std::int64_t>(lt.elements.size()), 6);
    // A zero pattern length such as CONTINUOUS's is written with 1 decimal, as 0.0. Any other is
    // written with 3, so HIDDEN gives 0.375.
    TableReal(f, 40, lt.patternLength, lt.patternLength == 0 ? 1 : 3);
    for (double e : lt.elements) TableReal(f, 49, e, ElementDecimals(e));
  }
  f.Text(0, "ENDTAB");

  BeginTable(f, "LAYER", t.layers.size());
  for (const auto& l : t.layers) {
    BeginEntry(f, "LAYER", l.name, 64);
    f.Int(62, l.colour, 6);
    f.Text(6, l.lineType);
  }
  f.Text(0, "ENDTAB");

  BeginTable(f, "STYLE", t.textStyles.size());
  for (const auto& s : t.textStyles) {
    // Only a style whose font file is "romans" gets flag 64. In the initial tables that is
    // STANDARD; every other style gets 0.
    BeginEntry(f, "STYLE", s.name, s.fontFile == "romans" ? 64 : 0);
    TableReal(f, 40, 0.0, 1);
    TableReal(f, 41, s.widthFactor, 1);
    TableReal(f, 50, 0.0, 1);
    f.Int(71, 0, 6);
    TableReal(f, 42, 0.2, 1);
    f.Text(3, s.fontFile);
    f.Text(4, s.bigFont, kPlain);
  }
  f.Text(0, "ENDTAB");

  BeginTable(f, "DIMSTYLE", t.dimStyles.size());
  for (const auto& d : t.dimStyles) {
    f.Text(0, "DIMSTYLE");
    f.Text(2, d.name);
    f.Int(70, 0, 3, kPlain);
    for (int code = 3; code <= 7; ++code) f.Text(code, "", kPlain);
    const double reals[][2] = {{40, d.scale}, {41, d.arrowSize}, {42, 1.0}, {43, 0.5},
                               {44, 0.0},     {45, 0.0},         {46, 0.0}, {47, 0.0},
                               {48, 0.0},     {140, 2.5},        {141, 0.1}, {142, 0.0},
                               {143, 25.4},   {144, 1.0},        {145, 0.0}, {146, 0.04},
                               {147, 0.1}};
    for (const auto& r : reals) f.Fixed(static_cast<int>(r[0]), r[1], 0, 1, kPlain);
    for (int code = 71; code <= 78; ++code) f.Int(code, 0, 3, kPlain);
    for (int code = 170; code <= 175; ++code) f.Int(code, 0, 3, kPlain);
    // Groups 176 to 178 are the dimension line, extension line and text colours; 256 means
    // BYLAYER.
    for (int code = 176; code <= 178; ++code) f.Int(code, 256, 5, kPlain);
  }
  f.Text(0, "ENDTAB");
  f.Text(0, "ENDSEC");
}

void WriteDxfBlocks(DxfWriter& f) {
  f.Text(0, "SECTION");
  f.Text(2, "BLOCKS");
  f.Text(0, "ENDSEC");
}

void BeginDxfEntities(DxfWriter& f) {
  f.Text(0, "SECTION");
  f.Text(2, "ENTITIES");
}

namespace {
// An entity of corner points: LINE (two) or SOLID (four), corners with codes 10, 11, 12, 13.
void PointEntity(DxfWriter& f, const char* type, const std::string& layer,
                 std::initializer_list<std::pair<double, double>> corners) {
  // Both the LINE and SOLID routines go through this, so their layer and corner groups are laid
  // out alike. Corners take codes 10 upward in the order given.
  f.Text(0, type);
  f.Text(8, layer);
  int base = 10;
  for (const auto& [x, y] : corners) LinePoint(f, base++, x, y);
}
}  // namespace

void WriteDxfLine(DxfWriter& f, const std::string& layer, double x1, double y1, double x2,
                  double y2) {
  PointEntity(f, "LINE", layer, {{x1, y1}, {x2, y2}});
}

void WriteDxfSolid(DxfWriter& f, const std::string& layer, double x1, double y1, double x2,
                   double y2, double x3, double y3, double x4, double y4) {
  PointEntity(f, "SOLID", layer, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}

void WriteDxfText(DxfWriter& f, const std::string& layer, const std::string& text, double x,
                  double y, double height) {
  f.Text(0, "TEXT");
  f.Text(8, layer);
  // The alignment is 4, not the default, so the point is written twice. It goes once as the
  // insertion point (10/20/30) and again as the alignment point (11/21/31).
  f.Fixed(10, x, 5, 3, kPlain);
  f.Fixed(20, y, 5, 3, kPlain);
  f.Fixed(30, 0, 5, 3, kPlain);
  f.Fixed(40, height, 5, 3, kPlain);
  f.Text(1, text);
  f.Int(72, 4, 2, kPlain);
  f.Int(73, 0, 2, kPlain);
  f.Fixed(11, x, 5, 3, kPlain);
  f.Fixed(21, y, 5, 3, kPlain);
  f.Fixed(31, 0, 5, 3, kPlain);
}

void EndDxfFile(DxfWriter& f) {
  // This ENDSEC closes the ENTITIES section that BeginDxfEntities opened. EOF must come last.
  f.Text(0, "ENDSEC");
  f.Text(0, "EOF");
}

}  // namespace vek
