// Preparation of a pass's input files from the analysis model.
#pragma once
#include <string>

#include "run/analysismodel.h"

namespace vek {

// The first preparation of a run, on an analysis model that BuildAnalysisModel has just filled:
// loads the effective-length tables "Table.txt" of the program folder, builds and divides the
// continuous members, makes the element end sections (the start sections of a design problem,
// the checked sections of a check problem: the analysis model's IsDesignProblem), sets the member
// kinds, assigns the end sections, builds the solver's sections, and writes the solver input
// ".S2K" and the design input ".tat" beside the model (modelPath is the ".vef" path). No frame
// drawing data and no section trace are written. Failures throw (files that cannot be written,
// a malformed tables file); the run reports the step as failed.
void PrepareAnalysisFiles(TTructure& model, const std::string& modelPath);

}  // namespace vek
