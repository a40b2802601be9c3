// A frame case's one joint computed in the process, as the run computes it: its record with the
// parts its last room check measured.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/connection/conncalc.h"
#include "platform/connection/conninput.h"
#include "tests/platform/connection/conncases.h"

namespace vek::testsupport {

inline connection::Record Computed(const FrameCase& f) {
  connection::FrameInput frame = connection::ParseFrameInput(VelText(f));
  std::map<int, connection::MemberData> members;
  connection::ReadMemberSizes(TdtText(f), members);
  connection::ReadMemberForces(ThText(f), members);
  const std::vector<connection::Job> jobs = connection::PlanJobs(frame);
  EXPECT_EQ(jobs.size(), 1u);
  return connection::Compute(frame, members, jobs.at(0));
}

}  // namespace vek::testsupport
