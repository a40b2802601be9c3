// The record files of a pass: the continuous members completed from their elements, the force
// files ".n" + load case, the design results ".pt" and the envelope file.
#pragma once
#include <cstdint>

namespace vek::dc {

// Completes the continuous-member records, then writes every force file k and ".pt".
void WriteForceAndDesignRecordFiles();

// Writes the envelope file (".n" + the number of load cases + 1).
void WriteEnvelopeFile();

}  // namespace vek::dc
