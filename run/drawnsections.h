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

// The frame drawing data (bytes of ".khu") with every rafter drawn at the depths its bars were
// designed at (".tdt", millimetres): where a bar of ".tdt" ends inside a run of rafter segments
// and its designed depth there lies more than the 10 mm of the rounding from the drawn one, the
// run is cut at that node and each side drawn at its own bar's depth (the step the design made at
// a splice). At a splice of type 1 or 2, whose plate was designed on the bars' depths, each side
// is drawn at its bar's depth whenever the two differ. A break of the taper inside a bar that lies
// within the rounding of the straight taper between its neighbours once the bar's ends are cut is
// no change of section: it is dropped, so that no piece a few centimetres long stands between it
// and a splice. A node where nothing
// steps and the taper runs straight through is not a cut; a node where the run turns (a ridge) is
// always one. Every piece is drawn with the flange width and thickness and the web of the bar it
// lies in (the larger of the bar's two positions), and a node where the bars either side were
// checked with other plates is a cut whatever the depths. Runs that need nothing, columns, and
// files that do not read as they are written come back as they were.
std::string DrawnAtDesignedDepths(const TModel& model, const std::string& khu,
                                  const std::string& tdt);

}  // namespace vek
