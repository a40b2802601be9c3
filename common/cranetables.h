// The crane tables file of the crane runway beam library, "bangtra/CAU TRUC.txt" beside the
// program: the crane catalogue (one record per capacity with its span rows), the rail types, the
// plate thicknesses and the steel grades. The library sizes its beams from it; the run reads the
// capacities it offers, so that a model whose crane it lacks is refused before anything is analysed.
//
// Layout: 8-bit text, one item a line. A line that is exactly one of the headings "TU 5 DEN 250
// TAN", "CAC LOAI RAY", "CHIEU DAY BAN THEP" or "CUONG DO THEP" opens that table; its rows follow
// up to the line "KET THUC BANG" (or the end of the file). Lines outside a table are ignored, so
// comments and the tables may stand in any order. A row is a list of KEY=value tokens, each after
// a run of two blanks (see ParseKeyTokens). Numbers are written with '.'.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vek::cranebeam {

// A table file that cannot be read, or a value in it that is not a number.
class CraneTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One span row of a crane. Lengths in cm (the file gives mm, spans in m), loads and weights in
// tonnes as the file gives them.
struct CraneSpanRow {
  double NHIP = 0;        // crane span, m
  double B = 0;           // crane width (leading wheel of one crane to that of the next), cm
  double K = 0;           // wheel base, cm
  std::string RAY;        // rail type name
  double P1 = 0, P2 = 0;  // wheel loads, t (the larger is the design wheel load)
  double GCT = 0;         // crane weight, t
  double GXC = 0;         // trolley weight, t
  int N0 = 0;             // wheels of one crane on one rail: 2, 4 or 8
  double D = 0;           // first wheel spacing inside a bogie, cm
  double D1 = 0;          // second wheel spacing inside a bogie, cm (0 when not given)
};

// One crane capacity with its span rows in file order.
struct TTraCT {
  double SUCTRUC = 0;  // capacity, t
  std::vector<CraneSpanRow> Spans;
  int LastSpan() const { return static_cast<int>(Spans.size()) - 1; }
};

// One rail type.
struct TTraRay {
  std::string LOAI;  // rail type name
  std::string PM;    // mass per metre, as written (key "P/M")
  int H = 0, B = 0, b = 0, b1 = 0, a = 0, d = 0;
  double A = 0;
  double JX = 0;  // moment of inertia, cm4 (spreads a wheel load over the web)
  double JY = 0;
};

// One steel grade (kG/cm2). Kept for reference; the design takes its steel from the caller.
struct TThep {
  std::string LOAI;
  double R = 0, E = 0, RC = 0, REMD = 0, RGT = 0, RGH = 0;
};

struct CraneTables {
  std::vector<TTraCT> Cranes;
  std::vector<TTraRay> Rails;
  // Plate thicknesses in file order, in tenths of a millimetre (the file gives whole millimetres),
  // so that thicknesses are compared exactly.
  std::vector<int> Plates;
  std::vector<TThep> Steels;
};

inline constexpr const char* kCraneTablesFile = "bangtra/CAU TRUC.txt";

// Rebuilds the tables from the file. Throws CraneTableError when the file cannot be read or a
// value is not a number (the message names the file and the line).
void ReadCraneTables(const std::string& path, CraneTables& tables);

// The same from the file's bytes (8-bit text); name is used in messages.
void ReadCraneTablesFromBytes(std::string bytes, const std::string& name, CraneTables& tables);

// The capacities of the crane table (t), each once, in file order. Throws CraneTableError as
// ReadCraneTables.
std::vector<double> CraneTableCapacities(const std::string& path);

// Splits one table row into its tokens and sets the values of the listed keys. A token starts
// after a run of two blanks (a word after a single or a triple blank is skipped) and ends at the
// next blank; a token "KEY=value" sets that key's value. Every value except the first key's is
// emptied first: the first key keeps its value from the row before, so a row may leave it out.
void ParseKeyTokens(std::string_view line, const std::vector<std::string>& keys,
                    std::vector<std::string>& values);

}  // namespace vek::cranebeam
