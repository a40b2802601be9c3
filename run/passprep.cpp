#include "run/passprep.h"

#include "common/companion.h"
#include "run/designinput.h"
#include "run/lengthtables.h"
#include "run/members.h"
#include "run/sections.h"
#include "run/solverinput.h"

namespace vek {

void PrepareAnalysisFiles(TTructure& model, const std::string& modelPath) {
  LoadLengthTables(model, kTableTxt);
  BuildMembers(model);
  DivideMembers(model);
  MakeEndSections(model, model.IsDesignProblem);
  SetMemberKinds(model);
  AssignEndSections(model);
  BuildSections(model);
  WriteS2kFile(model, Companion(modelPath, ".s2k"));
  WriteDesignInputFile(model, Companion(modelPath, ".tat"));
}

}  // namespace vek
