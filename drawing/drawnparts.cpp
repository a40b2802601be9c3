// The parts each bolted detail draws, by type code and record, as the details build them.
#include "drawing/detailcolumn.h"
#include "drawing/detailparts.h"
#include "drawing/detailframe.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

int ColumnWebWeld() {
  const DrawingModel& m = Dwg();
  return m.StartingWeldHeight > 0 ? m.StartingWeldHeight : m.WeldHeight1;
}

RecordLegs LegsOf(const DetailHeader& h) {
  const double flange = h.WeldLeg > 0 ? h.WeldLeg : Dwg().WeldHeight2;
  return {flange, h.WebWeldLeg > 0 ? h.WebWeldLeg : flange};
}

joint::JointParts DrawnParts(int code, int Index) {
  DetailRecords& d = Dwg().Details;
  switch (code) {
    case 2:
      return PartsOf(RecordAt(d.Type2, Index));
    case 3:
      return PartsOf(RecordAt(d.Type3, Index));
    case 5:
      return PartsOf(RecordAt(d.Type5, Index));
    case 7:
      return PartsOf(RecordAt(d.Type7, Index));
    case 9: {
      const DetailRecord9& r = RecordAt(d.Type9, Index);
      const CleatBolts bolts = CleatBoltsOf(r);
      return PartsOf(r, CleatAnglesOf(r, bolts));
    }
    case 10:
      return PartsOf(ColumnTopOf(RecordAt(d.Type10, Index)));
    case 13: {
      const DetailRecord13& r = RecordAt(d.Type13, Index);
      return PartsOf(r, UpperOverAtJoint(r.ConnectionNumber));
    }
    case 17:
      return PartsOf(ColumnTopOf(RecordAt(d.Type17, Index)));
    default:
      return {};
  }
}

}  // namespace vek::dwg
