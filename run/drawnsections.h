// The frame drawing data ".khu" against the member size file ".tdt" that the check accepted: the
// drawing shows the sections the check accepted, or none.
#pragma once
#include <string>

#include "model/globalmodel.h"

namespace vek {

// The first member (a bar number of ".tdt") of which a segment of the frame drawing data (bytes
// of ".khu", in the model's length unit) has a flange width, flange thickness or web thickness
// that neither position of the member in the member size file (bytes of ".tdt", millimetres)
// has, within a millimetre; 0 when every segment agrees. A segment is the member's whose bar,
// between its nodes' X and Z, holds both its ends; a segment on no bar of ".tdt", and files that
// do not read as they are written, are not judged here (their steps say so).
int MemberDrawnOtherwise(const TModel& model, const std::string& khu, const std::string& tdt);

}  // namespace vek
