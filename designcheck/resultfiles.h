// The record files of a pass: the continuous members completed from their elements, the force
// files ".n" + load case, the design results ".pt" and the envelope file. The layouts and the
// serialisers are those the main program reads with (common/resultrecords.h).
#pragma once
#include <cstdint>

#include "designcheck/datamodel.h"

namespace vek::dc {

// Completes every continuous member from its elements: station 1 is position 1 of its first
// element, station s >= 2 the last position of element s - 1, at the summed element lengths; each
// station takes the position record, the forces of every load case, the six force sets with their
// names and the design results (values A, B, C with their force sets, ratios D and E); the member
// kind is that of the first element and the weight the sum of the element weights.
void CompleteContinuousMembers();

// The steel weight of an element in tonnes, whatever the model's length unit: 7.85 t/m3 times the
// element length times the mean area of the web and the two flanges of its first and last
// positions.
double ElementWeight(const Kpt& element);

// Completes the continuous members, then writes every force file k (".n" + k, one record per
// continuous member) and ".pt". Throws DesignIoError when a file cannot be written.
void WriteForceAndDesignRecordFiles();

// Frees the solver's forces per load case that the elements hold (CaseForces): once the
// continuous members are complete they hold what the files and reports take from them.
void ReleaseElementCaseForces();

// Writes the envelope file (".n" + the number of load cases + 1): per continuous member the six
// force sets of every station. Throws DesignIoError when it cannot be written.
void WriteEnvelopeFile();

}  // namespace vek::dc
