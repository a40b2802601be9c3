// The design input ".tat": what the design-check library needs of every element besides the
// solver's results: material values, design or check problem and code, per element its member
// kind, design or check settings and effective-length factors, the elements of every bar and the
// joints that are nodes of the model itself. Lines end with CR LF; reals in the general real
// format.
#pragma once
#include <string>
#include <utility>

#include "run/analysismodel.h"

namespace vek {

// The effective-length factors written for an element: the factors of its definition scaled to
// its member, (member length x factor) / element length, the member length being the straight
// distance from the start joint of the member's first element to the end joint of its last.
// When either length is not above zero (coincident joints) the definition's factors are
// returned unscaled. The factor in the frame plane of a column (a vertical member) takes the
// column's whole length instead of its member's: a column split by the joint of a member it
// meets on its way (a lean-to beam, a pinned beam, any beam) runs on through it, from its base to
// its head, and stops only at a crane runway joint (a stepped column's parts keep their own
// lengths), a restraint point or where no vertical member goes on in line.
std::pair<Extended, Extended> ScaledLengthFactors(const TTructure& model,
                                                  const TTotalFrame& member, const TFrame& element);

// The file's bytes as WriteDesignInputFile writes them. The problem kind (design or check) is
// the analysis model's IsDesignProblem.
std::string DesignInputBytes(const TTructure& model);

// Creates or overwrites fileName with the design input of the model. A file that cannot be
// written throws TextFileError naming it; the model is not changed.
void WriteDesignInputFile(const TTructure& model, const std::string& fileName);

}  // namespace vek
