// The connection calculation: one record per typed node (and per crane bracket), sized and checked
// to TCVN 5575, and the ".con" object the records make.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "common/connresults.h"
#include "common/jointfailure.h"
#include "common/jointparts.h"
#include "common/jointrecord.h"
#include "platform/connection/conninput.h"

namespace vek::connection {

// What is to be computed: a node and its connection code (1 to 25), in ".con" order.
struct Job {
  int Node = 0;
  int Code = 0;
};

// Bases first in node order, then the member connections and crane brackets in node order.
std::vector<Job> PlanJobs(const FrameInput& frame);

// A computed record.
struct Record {
  int Node = 0, Code = 0;
  int Status = 0;  // 0 passed, 1 not satisfied, 2 not computed
  double k = 0;
  int Set = 0;     // 1 to 6 (Qmax ... Nmin); 0 for a crane bracket
  int Hf = 0, Hf0 = 0;
  // The leg of the member's web welds where it differs from Hf, that of its flange welds (0: one
  // leg for both).
  int HfWeb = 0;
  std::vector<std::string> Values;  // the dialog positions
  std::vector<std::string> Extras;  // after the tail
  std::string Detail;               // bolts and sizes of the text line (" 2x4 M24 t=22")
  JointFailure Reason;              // status 2: why it is not computed
  // Status 1: the check that governs and its limit, or the size the joint needs: ".con" writes
  // it as "HAN THANH: HF TOI DA BUNG 9 8" (the member's weld at its 9 mm cap of an 8 mm web).
  JointFailure Governing;
  // Status 1: what its bolts lack of their rooms as written, each kind once, named after what
  // governs (".con": "... - CANH COT: CAN DAY UON 22 25; BULONG: CHO DOC TRUC 30 22 35").
  std::vector<JointFailure> Lacks;
  // The closing values by name (common/jointrecord.h) but a member's web leg (written before
  // them, Hf where it has none of its own): the bearing ribs of a stepped joint (7 to 9) "tr br
  // lr hr" (zeros where the step takes none) and the web "twC" of the column that the
  // stiffeners of 7 to 10 and 17 are welded to (of 7 to 9: the lower column's); a splice's row
  // depth "hR"; a base 22 or 23's plate width "B" where wider than the column's flange; a base
  // 25's anchor count "nA" other than four.
  jointrecord::Named Closing;
  // The bolted joint's parts as its last room check measured them (empty for the welded types
  // and the bases); not written: the details build the same parts from the record.
  joint::JointParts Parts;
  bool IsBase() const { return Code >= 22; }
};

Record Compute(const FrameInput& frame, const std::map<int, MemberData>& members, const Job& job);

// What a record not satisfied names: what governs it (or what it needs), then each lack of its
// bolts' rooms that is not that one; empty for a record that passed or was not computed.
std::vector<JointFailure> NamedFailures(const Record& r);

// A record's utilisation k as ".con" keeps it, in the one format of a check's ratio
// (FormatCheckRatio: three decimals, above 1 never 1.000).
std::string FactorText(const Record& r);

// The k a record's verdict prints: FactorText, but none (empty) for a record not satisfied at a k
// of 1 or less (it fails on a rule of its own, which its failures name).
std::string VerdictFactorText(const Record& r);

// The ".con" object of the records (title, counts, records), for base path `basePath`.
TReadDataConjunction ResultsOf(const FrameInput& frame, const std::vector<Record>& records,
                               const std::string& basePath);

// The records with status 1 or 2 by node and type, joined by ", " (empty when all passed), the
// verdict and reason of each a tagged part the host says in the user's language:
// "5 ({#18660|10|3.148})", "3 ({#18661|2}{#18663})" ("kiểu 10, KHÔNG ĐẠT k=3.148", "kiểu 2,
// CHƯA TÍNH: nút không phù hợp kiểu liên kết" in Vietnamese); a record not satisfied names the
// check that governs after its verdict ("5 ({#18660|3|1.018}: {#18641}: {#18686|9|8})"), one not
// satisfied at k 1 or less no k ("7 ({#18614|13}: ...)", "kiểu 13, KHÔNG ĐẠT: ...").
std::string FailedNodes(const std::vector<Record>& records);

}  // namespace vek::connection
