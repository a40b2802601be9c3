// The solver's text output ".OUT" and its log ".LOG".
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sapsolver/sapanalysis.h"
#include "platform/sapsolver/sapmodel.h"

namespace sapsolver {

// A real in 16 characters: 8 significant digits, upper-case exponent ("   1.0000000E+01").
// -0 is written as 0.
void AppendReal16(std::string& out, double x);
// The same without the leading blanks.
std::string FormatReal(double x);

// Receives the ".OUT" text piece by piece.
using OutSink = std::function<void(std::string_view)>;

// The ".OUT" text (CR LF line ends): banner, joint displacements, frame element forces,
// reactions; given to `sink` in order, in pieces of up to about a megabyte formatted in
// parallel.
void WriteOut(const Model& model, const Results& results, const OutSink& sink);

// The whole ".OUT" text at once.
std::string FormatOut(const Model& model, const Results& results);

// The log lines of a successful analysis: counts, the notes of the reading and of the analysis,
// one CHECK line per case.
std::vector<std::string> SummaryLines(const Model& model, const Results& results);

}  // namespace sapsolver
