// The solver input ".S2K": the analysis model of a pass as a SAP2000 text input file.
//
// The frame solver (libdllSapUtility.so) analyses the file; the design-check library reads it
// again for the joints, the frame sections and the elements. The frame lies in the X-Z plane
// with the degrees of freedom UX, UZ and RY. Every value is written in the model's own units,
// reals in the general real format; lines end with CR LF.
//
// The file begins with a comment line "; File <name>" that holds the file's own path. Readers
// take a block keyword only at the start of a line, so a path holding a block word (a folder
// called "joints", "frame" or "load") never opens a block.
#pragma once
#include <string>

#include "run/analysismodel.h"

namespace vek {

// The file's bytes (8-bit text, CR LF) as WriteS2kFile writes them under fileName.
std::string S2kFileBytes(const TTructure& model, const std::string& fileName);

// Creates or overwrites fileName with the solver input of the model. A file that cannot be
// written throws TextFileError naming it; the model is not changed.
void WriteS2kFile(const TTructure& model, const std::string& fileName);

}  // namespace vek
