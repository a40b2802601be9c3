// The parts each bolted detail draws, by type code and record, as the details build them.
#include "drawing/detailcolumn.h"
#include "drawing/detailparts.h"
#include "drawing/detailframe.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

RecordLegs LegsOf(const DetailLegs& legs) {
  const double flange = legs.second;
  return {flange, legs.web > 0 ? static_cast<double>(legs.web) : flange};
}

joint::JointParts DrawnParts(int code, int Index) {
  DetailRecords& d = Dwg().Details;
  switch (code) {
    case 2: {
      const DetailRecord2& r = RecordAt(d.Type2, Index);
      const auto [hL, hR] = SpliceDepths(Dwg(), r);
      return PartsOf(r, hL, hR);
    }
    case 3:
      return PartsOf(RecordAt(d.Type3, Index));
    case 5:
      return PartsOf(RecordAt(d.Type5, Index));
    case 7: {
      const DetailRecord7& r = RecordAt(d.Type7, Index);
      return StepJointParts(LegsOnSheet(Dwg(), &r), r);
    }
    case 9: {
      const DetailRecord9& r = RecordAt(d.Type9, Index);
      const CleatBolts bolts = CleatBoltsOf(r);
      return StepJointParts(LegsOnSheet(Dwg(), &r), r, CleatAnglesOf(r, bolts));
    }
    case 10: {
      const ColumnTopFields c = ColumnTopOf(RecordAt(d.Type10, Index));
      return PartsOf(LegsOnSheet(Dwg(), c.Header), c);
    }
    case 13: {
      const DetailRecord13& r = RecordAt(d.Type13, Index);
      return PartsOf(LegsOnSheet(Dwg(), &r), r, UpperOverAtJoint(Dwg(), r.ConnectionNumber));
    }
    case 17: {
      const ColumnTopFields c = ColumnTopOf(RecordAt(d.Type17, Index));
      return PartsOf(LegsOnSheet(Dwg(), c.Header), c);
    }
    default:
      return {};
  }
}

}  // namespace vek::dwg
