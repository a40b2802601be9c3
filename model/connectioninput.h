// The connection input file ".vel": the frame in its plane, the crane runway beams, the design
// code, the connection types of the nodes and the weld, bolt and anchor-bolt settings, written
// from the global model by every analysis run for the drawing library and the outside
// connection library. TCVN3 text, CR LF, '.' as decimal point.
//
// Layout (a block whose condition fails is left out):
//   "// " title                                     when the model has a title
//   "// Tên tệp:" + the file's own path
//   "HE THONG"
//   "DONVI=" force "," length "  PHANTICH=TH,CT,BV"
//   "", "NUT", nodes: number %8, X and Z with 3 decimals %12 each      when there are nodes
//       (a coordinate that fills its 12 columns gets a blank before it)
//   "", "PHAN TU", bars but crane runway bars: number %8, start %10, end %10
//   "DAMCAUTRUC", per crane runway beam i: i "  DMAX=" "  DMIN=" "  TMAX=" "  LECHTAM="
//       "  DAMDOC=" flange width "," web height "," flange thickness "," web thickness
//       (forces / 1000 x ForceUnitFactor, plates / 1000 x LengthUnitFactor)
//   "VITRIDAM", per beam i: "<start node>  KIEU=0,i" and "<end node>  KIEU=i,0"
//       (left out when some bar carries a crane-column moment of inertia)
//   "", code line ("TCVN 4", "AISC-ASD 4", "AISC-LRFD 4"), "TK LIEN KET"    with connections
//       "LK COT": per column-base code 22..25 and concrete strength, the node list
//           "  <list> KIEU=<code> RNBT=<strength>"
//       "LK THANH": per bar-connection code 1..21, "  <list> KIEU=<code>"
//       the settings lines "SL HAN", "SL BULONG", "SL BLONGNEO" with their value lines
//   "", "LK CHUA CO KIEU", "  <list>"     the nodes that want a joint and have no joint type, as
//       the run that asks for joints names them (the drawing flags their places)
//   "", "KET THUC"
// Node lists are wrapped at width 60 (WrapList of model/modelfile.h). Nodes of one column-base
// code with different concrete strengths stand on lines of their own, each with its strength.
#pragma once
#include <string>
#include <vector>

namespace vek {

struct TModel;

// The heading of the list of nodes that want a joint and have no joint type.
inline constexpr const char* kNodesWithoutJointTypeSection = "LK CHUA CO KIEU";

// Writes the connection input file fileName (the run passes BaseName + ".vel") from the model
// `m`, replacing an old one as a whole. False when the file cannot be written (the old file is
// then left as it was), with the reason in `why` when given. Nothing of the model is changed.
// nodesWithoutJointType: the nodes listed under "LK CHUA CO KIEU" (none: no such section).
bool WriteConnectionInputFile(const TModel& m, const std::string& fileName,
                              std::string* why = nullptr,
                              const std::vector<int>& nodesWithoutJointType = {});
// The same from the global model (Model()).
bool WriteConnectionInputFile(const std::string& fileName, std::string* why = nullptr);

// The bytes WriteConnectionInputFile writes under fileName (TCVN3, CR LF), of the model `m` or of
// the global model.
std::string ConnectionInputFileBytes(const TModel& m, const std::string& fileName,
                                     const std::vector<int>& nodesWithoutJointType = {});
std::string ConnectionInputFileBytes(const std::string& fileName);

}  // namespace vek
