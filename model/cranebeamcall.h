// The sizing of the model's crane runway beams through the crane runway beam library VEKBEAM.
//
// ComputeCraneBeams is the program's one call of the library's export TinhDamCauTruc. The model
// file reader and the crane-load transfer reach it through the crane beam sizing hook
// (model/cranereactions.h), which is connected to it from the start.
#pragma once
#include <cstdint>
#include <string>

#include "model/globalmodel.h"

namespace vek {

// KieuDCT::Computed: not tried yet, sized by the library, or tried without success (reported; not
// tried again until the model is read anew).
inline constexpr std::uint8_t kCraneBeamNotTried = 0;
inline constexpr std::uint8_t kCraneBeamSized = 1;
inline constexpr std::uint8_t kCraneBeamNotSized = 2;

// Moving-load positions per beam span for the crane reactions.
inline constexpr double kCraneBeamStepCount = 20;

// Sizes every record of m.CraneBeams (of the global model without m) not tried yet, in order. For
// each: the crane (CraneIndex), the crane span (the record's Span) and beam span (the crane's frame
// spacing BKhung) in metres, the duty (heavy when the crane's CDLViec upper-cased is "NANG"), the
// steel of the material named SteelName (copied into CurrentMaterial) in kG/cm2. A sized record
// gets the four plate sizes in millimetres, the reactions Dmax, Dmin, T in kG (thousandths of a
// tonne) and Computed 1. A record that cannot be sized (no such crane or material, the library's
// failure or error) is reported by a message naming its bar and crane and gets Computed 2 and its
// Problem (the message of the missing crane or material, else what the library said or the error
// that ended it); the reactions the library wrote are kept (0 when none).
void ComputeCraneBeams(TModel& m);
void ComputeCraneBeams();

// True when every crane runway beam of the model has been sized.
bool AllCraneBeamsSized();

}  // namespace vek
