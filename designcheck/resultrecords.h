// The fixed-size records of the result files that the design-check library writes and the main
// program reads: the design result record of ".pt" (also the library's continuous-member record
// in memory), the force records of ".n" + load case and of the envelope file, and the node result
// record of ".c" + load case and ".pl" + load case. Their layouts and the little-endian
// serialisers are shared with the main program (common/resultrecords.h).
#pragma once
#include "common/resultrecords.h"
#include "designcheck/positionrec.h"
#include "designcheck/slots.h"

namespace vek::dc {

using rec::kCombinationNameCap;
using rec::kForceComponents;
using rec::kMaxElements;
using rec::kMaxLoadCases;
using rec::kMaxStations;

using rec::EnvelopeSet;
using rec::EnvelopeStation;
using rec::TBarEnvelopeRec;
using rec::TBarForceRec;
using rec::TBarRecordHeader;
using rec::TDesignResultRec;
using rec::TNodeResultRec;

// The library's continuous member (the parent member number, its elements and, after the storing
// step, its stations and results) has the layout of the design result record.
using ContinuousMemberRec = TDesignResultRec;

}  // namespace vek::dc
