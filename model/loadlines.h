// The load lines of the model file's load section (TAITRONG): the sub-block keywords of a case
// block and the load key with its numbers.
#pragma once
#include <array>
#include <string_view>

#include "model/loadrecords.h"

namespace vek {

// The sub-block a line of a case block opens: 1 TAINUT (nodal loads and prescribed
// displacements), 2 TAITHANH (bar loads), 3 TRUYENTAISAN and 4 TAITAM (read over), -1 none.
int LoadBlockKind(std::string_view line);

// The kind of a load line and its numbers. The kind is that of the first key of the order TL, F1,
// F2, F3, M1, M2, M3, FX, FY, FZ, MX, MY, MZ, QD, QT, Q1, Q2, Q3, QX, QY, QZ, F, CV, G1, G2, G3,
// GX, GY, GZ, DMAX1, DMAX2, T1X, T1-X, T2X, T2-X that occurs anywhere in the line (0 for none);
// the numbers are the first eight items of the text after the first "=" up to the next blank,
// split at "," (missing or empty ones 0). ModelReadError (invalid load) for an item that is not
// a number.
TBarLoadKind ReadLoadKeyValues(std::string_view line, std::array<double, 8>& values);

}  // namespace vek
