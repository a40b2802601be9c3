// What the main program uses of the design-check library VEKKTRADLL: the names of its exports
// (loaded by name for each design pass), their types, and the fixed-size records of the result
// files that the main program reads back.
#pragma once
#include <cstdint>

#include "common/resultrecords.h"

namespace vek {

inline constexpr const char* kDesignCheckLibraryName = "VEKKTRADLL";

// Steps without arguments or result, called in this order in every pass (the last one is
// looked up but never called).
using DesignCheckStepFn = void (*)();
inline constexpr const char* kDesignCheckSteps[] = {
    "DocTepTinCauHinhDLL",         // read "vekin.sys", the run configuration and steel tables
    "DocSoDoKetCauDLL",            // read the solver input and output
    "ToHopNoiLucThanhDLL",         // combine member forces
    "ToHopChuyenViDLL",            // combine node displacements
    "ToHopPhanLucDLL",             // combine support reactions
    "DocSoLieuThietKeKiemTraDLL",  // read the design input
    "ThietKeKiemTraCauKienDLL",    // design or check every member, set the flags
    "LuuTruKetQuaDLL",             // write the result files of the pass
    "TimTietDienDLL",              // re-size members, write the sections for the next pass
    "KiemTraSoDoDLL",
};

// Result flags (one-byte Booleans).
using DesignCheckFlagFn = std::uint8_t (*)();
inline constexpr const char* kFlagCapacity = "knclsdx";          // capacity checks hold
inline constexpr const char* kFlagOverallStability = "odttsdx";  // overall stability holds
inline constexpr const char* kFlagLocalStability = "odcbsdx";    // local stability holds
inline constexpr const char* kFlagDriftX = "Dxsdx";              // horizontal displacements hold
inline constexpr const char* kFlagDriftY = "dysdx";              // vertical displacements hold

// Marker files in the folder of the model.
inline constexpr const char* kMarkerCombined = "XONGTH.TXT";
inline constexpr const char* kMarkerDesigned = "XONGTD.TXT";

// The records of the result files that the main program reads back (the node displacement file
// ".c" + load case, the design result file ".pt", ...): their layout and serialisers are shared
// with the design-check library (common/resultrecords.h). The main program keeps the design
// result records whole.
using rec::TDesignResultRec;
using rec::TNodeResultRec;

}  // namespace vek
