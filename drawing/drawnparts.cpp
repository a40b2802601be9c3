// The parts each bolted detail draws, by type code and record, as the details build them.
#include "drawing/detailcolumn.h"
#include "drawing/detailparts.h"
#include "drawing/detailframe.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

// The flange leg comes from legs.second; the web leg is legs.web when positive, else the flange
// leg: second 6 and web 0 give {6, 6}.
RecordLegs LegsOf(const DetailLegs& legs) {
  const double flange = legs.second;
  return {flange, legs.web > 0 ? static_cast<double>(legs.web) : flange};
}

joint::JointParts DrawnParts(DrawingModel& m, int code, int Index) {
  DetailRecords& d = m.Details;
  // Picks the type's record list by code and builds its parts; codes other than 2, 3, 5, 7, 9, 10,
  // 13 and 17 give empty parts.
  switch (code) {
    case 2:
      return PartsOf(m, RecordAt(d.Type2, Index));
    case 3:
      return PartsOf(m, RecordAt(d.Type3, Index));
    case 5:
      return PartsOf(m, RecordAt(d.Type5, Index));
    case 7:
      return PartsOf(m, RecordAt(d.Type7, Index));
    case 9: {
      const DetailRecord9& r = RecordAt(d.Type9, Index);
      // CleatAnglesOf takes the bolts, so they are worked out first.
      const CleatBolts bolts = CleatBoltsOf(r);
      return PartsOf(m, r, CleatAnglesOf(r, bolts));
    }
    case 10:
      return PartsOf(m, ColumnTopOf(RecordAt(d.Type10, Index)));
    case 13: {
      const DetailRecord13& r = RecordAt(d.Type13, Index);
      return PartsOf(m, r, UpperOverAtJoint(m, r.ConnectionNumber));
    }
    case 17:
      return PartsOf(m, ColumnTopOf(RecordAt(d.Type17, Index)));
    default:
      return {};
  }
}

}  // namespace vek::dwg
