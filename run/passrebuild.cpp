#include "run/passrebuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/bytelines.h"
#include "common/companion.h"
#include "common/diagnostics.h"
#include "common/handover.h"
#include "common/idtext.h"
#include "common/platform/files.h"
#include "common/platform/scratchfiles.h"
#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/runlog.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "common/units.h"
#include "common/wholetext.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "model/structurecodes.h"
#include "run/designinput.h"
#include "run/framedrawing.h"
#include "run/lengthtables.h"
#include "run/members.h"
#include "run/profiles.h"
#include "run/sections.h"
#include "run/solverinput.h"

namespace vek {

namespace {

constexpr const char* kTitle = "KET QUA THIET KE TIET DIEN";

// fields := the runs of non-blank characters of the line.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
}

// The runs of non-blank characters of the line.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  SplitFields(line, fields);
  return fields;
}

std::string_view TrimRight(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

Extended Size(std::string_view field, Extended divisor, const std::string& fileName,
              std::size_t lineNo) {
  const auto v = ParseReal(field);
  if (!v || !(*v > 0))
    throw RebuildError("line " + std::to_string(lineNo) + " of " + fileName + ": \"" +
                       std::string(field) + "\" is no size above 0");
  return static_cast<Extended>(*v) / divisor;
}

bool HasDesignedSections(const TTotalFrame& member) {
  for (const TFrame& e : member.ChainElements)
    if (!e.ResultSections.empty()) return true;
  return false;
}

// The depth of the taper line through a and b at distance s along the member.
Extended DepthAt(const TTotalFrame& member, const TMemberPoint& a, const TMemberPoint& b,
                 Extended s) {
  const TMemberPoint axisPoint{s, 0};
  return PointDistance(axisPoint, IntersectWithNormal(a, b, member.Stations.front(),
                                                       member.Stations.back(), axisPoint));
}

std::string MemberName(const TTotalFrame& member) {
  return member.ChainBars.empty() ? std::string("?")
                                  : std::to_string(member.ChainBars.front().Number);
}

// The depth an element's design type fixes ("KTK=2,<depth>", the model's length unit), if any.
std::optional<Extended> FixedDepthOf(const TFrame& element) {
  const std::string_view key = element.Design.KeyKTK;
  if (key.rfind("KTK=2,", 0) != 0) return std::nullopt;
  const auto depth = ParseReal(key.substr(6));
  if (!depth || !(*depth > 0)) return std::nullopt;
  return static_cast<Extended>(*depth);
}

// An element whose design type fixes its depth is analysed at that depth over its length: the
// taper line a member's depths take may run deeper over it (a rafter stepped at its splice, 600
// and 450 deep, has a line from 750 to 450 cover both), and the check takes the fixed depth.
void KeepFixedDepths(const TTotalFrame& member,
                     std::vector<std::pair<TFrameSec, TFrameSec>>& sections) {
  for (std::size_t i = 0; i < member.ChainElements.size() && i < sections.size(); ++i)
    if (const auto depth = FixedDepthOf(member.ChainElements[i])) {
      sections[i].first.Depth = *depth;
      sections[i].second.Depth = *depth;
    }
}

// The new sections of one member's elements (start, end per element), or a RebuildError.
std::vector<std::pair<TFrameSec, TFrameSec>> DerivedSections(const TTructure& model,
                                                             const TTotalFrame& member) {
  std::vector<std::pair<TFrameSec, TFrameSec>> result;
  for (const TFrame& e : member.ChainElements) result.emplace_back(e.StartSection, e.EndSection);
  for (const TFrame& e : member.ChainElements)
    if (e.ResultSections.empty())
      throw RebuildError("element " + std::to_string(e.Number) + " of the member of bar " +
                         MemberName(member) + " has no designed sections");
  if (member.Stations.empty() || member.Profile.empty())
    throw RebuildError("the member of bar " + MemberName(member) + " has no depth profile");
  TJoint origin;
  FindJoint(model, member.ChainElements.front().StartJoint, origin);
  auto along = [&](std::int32_t joint) {
    TJoint j;
    FindJoint(model, joint, j);
    return JointDistance(model, origin, j);
  };
  if (MemberSectionChangeCount(model, member) < 2) {
    const auto gi = static_cast<std::size_t>(member.GeomIndexB);
    if ((!member.GeomFlagB1 && !member.GeomFlagB2) || member.GeomIndexB < 0 ||
        gi >= member.Groups.size()) {
      ShowMessageBox(
          TextOr(7304, "Có lỗi khi thực hiện bài toán. Xin gửi file số liệu cho chúng tôi.!"));
      throw RebuildError("no taper line covers the required depths of the member of bar " +
                         MemberName(member));
    }
    const TPointGroup& g = member.Groups[gi];
    const TMemberPoint a = member.GeomFlagB1 ? g.Points[2] : g.Points[0];
    const TMemberPoint b = member.GeomFlagB1 ? g.Points[3] : g.Points[1];
    for (std::size_t i = 0; i < member.ChainElements.size(); ++i) {
      const TFrame& e = member.ChainElements[i];
      // (An element starts at the depth its neighbour ends with, in its own plates: a rafter of
      // two fixed widths changes its width at the joint.)
      TFrameSec start = i == 0 ? e.ResultSections.front() : result[i - 1].second;
      if (i == 0) start.Depth = DepthAt(member, a, b, along(e.StartJoint));
      start.FlangeWidth = e.ResultSections.front().FlangeWidth;
      TFrameSec end = e.ResultSections.front();
      end.Depth = DepthAt(member, a, b, along(e.EndJoint));
      result[i] = {start, end};
    }
    KeepFixedDepths(member, result);
    return result;
  }
  const auto k = static_cast<std::size_t>(member.GeomIndexA);
  if (!member.GeomFlagA1 || !member.GeomFlagA2 || member.GeomIndexA < 0 ||
      k >= member.Groups.size() || k >= member.Profile.size() || k >= member.Stations.size())
    throw RebuildError("no break point of two taper lines covers the required depths of the "
                       "member of bar " + MemberName(member));
  const TMemberPoint K = member.Profile[k];
  const TMemberPoint p1 = member.Groups[k].Points[0];
  const TMemberPoint p4 = member.Groups[k].Points[3];
  std::vector<TMemberPoint> depths;
  for (std::size_t j = 0; j < member.Stations.size(); ++j) {
    const TMemberPoint& st = member.Stations[j];
    const Extended d = j < k   ? DepthAt(member, p1, K, st.Along)
                       : j > k ? DepthAt(member, K, p4, st.Along)
                               : PointDistance(st, K);
    depths.push_back({st.Along, d});
  }
  // The depth at s: that of the last station within 1e-5 of it, or none. With the stations in
  // order along the member the rounded s - Along falls from station to station, so the stations
  // within 1e-5 are one run, which ends before the first station s - Along does not exceed -1e-5
  // at.
  bool ordered = true;
  for (std::size_t j = 1; j < depths.size(); ++j)
    if (!(depths[j - 1].Along <= depths[j].Along)) ordered = false;
  auto depthAt = [&](Extended s) -> const TMemberPoint* {
    if (!ordered) {
      const TMemberPoint* found = nullptr;
      for (const TMemberPoint& entry : depths)
        if (std::fabs(s - entry.Along) < 1e-5L) found = &entry;
      return found;
    }
    const auto end = std::partition_point(depths.begin(), depths.end(), [&](const TMemberPoint& d) {
      return s - d.Along > -1e-5L;
    });
    if (end == depths.begin() || !(std::fabs(s - (end - 1)->Along) < 1e-5L)) return nullptr;
    return &*(end - 1);
  };
  for (std::size_t i = 0; i < member.ChainElements.size(); ++i) {
    const TFrame& e = member.ChainElements[i];
    const Extended s0 = along(e.StartJoint), s1 = along(e.EndJoint);
    const TMemberPoint* start = depthAt(s0);
    const TMemberPoint* end = depthAt(s1);
    const bool startSet = start != nullptr, endSet = end != nullptr;
    if (start) {
      result[i].first = e.ResultSections.front();
      result[i].first.Depth = start->Across;
    }
    if (end) {
      result[i].second = e.ResultSections.front();
      result[i].second.Depth = end->Across;
    }
    if (!startSet || !endSet)
      throw RebuildError("element " + std::to_string(e.Number) + " of the member of bar " +
                         MemberName(member) + " has an end at no station of its designed sections");
  }
  KeepFixedDepths(member, result);
  return result;
}

// The new section data of one model bar.
struct StagedBar {
  std::size_t index = 0;
  std::vector<TSectionPoint> points;
  std::vector<std::uint8_t> flags;
  std::vector<TSectionPoint> ends;
};

std::vector<StagedBar> StageDesignedGeometry(const TModel& global, const TTructure& model) {
  std::vector<StagedBar> staged;
  for (const TTotalFrame& member : model.Members) {
    if (!HasDesignedSections(member)) continue;
    const std::size_t n = member.ChainBars.size();
    for (std::size_t j = 0; j < n; ++j) {
      const std::int32_t number = member.ChainBars[j].Number;
      const auto found = FindBarIndex(global, static_cast<std::uint16_t>(number));
      if (!found || number < 0 || number > 65535)
        throw RebuildError("bar " + std::to_string(number) + " is not in the model");
      const TGraphLine& bar = global.Bars[*found];
      if (bar.StartCode == kCraneRunwayBar) continue;
      StagedBar s;
      s.index = *found;
      // Stations and profile points of the bar.
      std::size_t from = 0, to = member.Stations.empty() ? 0 : member.Stations.size() - 1;
      if (n > 1) {
        const auto l = static_cast<std::size_t>(
            std::nearbyint(static_cast<double>(member.Stations.size() - 1) / static_cast<double>(n)));
        from = j * l;
        to = (j + 1) * l;
      }
      if (member.Stations.empty() || to >= member.Stations.size() || to >= member.Profile.size())
        throw RebuildError("the designed sections of bar " + std::to_string(number) +
                           " do not cover it");
      for (std::size_t k = from; k <= to; ++k) {
        s.points.push_back({member.Stations[k].Along, member.Profile[k].Across});
        s.flags.push_back(0);
      }
      // Section ends from the bar's elements.
      const std::size_t count = member.ChainElements.size();
      std::size_t m = count, first = 0, last = count - 1;
      if (n > 1) {
        m = static_cast<std::size_t>(
            std::nearbyint(static_cast<double>(count) / static_cast<double>(n)));
        first = j * m;
        last = (j + 1) * m - 1;
      }
      if (count == 0 || m == 0 || last >= count)
        throw RebuildError("the elements of bar " + std::to_string(number) + " are missing");
      const Extended startDepth = member.ChainElements[first].StartSection.Depth;
      const Extended endDepth = member.ChainElements[last].EndSection.Depth;
      s.ends = bar.SectionEnds;
      s.ends.resize(static_cast<std::size_t>(bar.NTD) + 1);
      if (bar.NTD == 1) {
        s.ends[0].Across = startDepth;
        s.ends[1].Across = endDepth;
        if (n == 1) {
          s.ends[0].Along = member.Stations.front().Along;
          s.ends[1].Along = member.Stations.back().Along;
        }
      } else if (bar.NTD == 2) {
        s.ends[0] = {0, startDepth};
        s.ends[2] = {1, endDepth};
        const auto a = static_cast<std::size_t>(member.GeomIndexA);
        const bool inside = member.GeomIndexA > static_cast<std::int64_t>(j * m) &&
                            member.GeomIndexA < static_cast<std::int64_t>((j + 1) * m);
        if ((n == 1 || inside) && member.GeomIndexA >= 0 && a < member.Profile.size())
          s.ends[1] = {member.Profile[a].Along, member.Profile[a].Across};
        else
          s.ends[1] = {0, startDepth};
      }
      staged.push_back(std::move(s));
    }
  }
  return staged;
}

void CommitDesignedGeometry(TModel& global, std::vector<StagedBar>& staged) {
  for (StagedBar& s : staged) {
    TGraphLine& bar = global.Bars[s.index];
    bar.SectionPoints = std::move(s.points);
    bar.SectionPointFlags = std::move(s.flags);
    bar.SectionEnds = std::move(s.ends);
  }
}

void Log(const std::string& text) { AddRunReportLine(3, text); }

void Rebuild(TModel& global, TTructure& model, const std::string& modelPath, bool check) {
  const std::string tdPath = Companion(modelPath, ".td");
  if (!NameStands(tdPath)) {
    Log(" + Không tìm thấy tệp kết quả tiết diện " + tdPath);
    throw RebuildError("the section results " + tdPath + " do not exist");
  }
  if (model.Members.empty()) {
    LoadLengthTables(model, kTableTxt);
    BuildMembers(model);
    DivideMembers(model);
    // The sections the first preparation gives: members without designed sections (rolled
    // members) keep them.
    MakeEndSections(model, model.IsDesignProblem);
    SetMemberKinds(model);
    AssignEndSections(model);
  }
  try {
    ReadSectionDesignResults(model, tdPath);
  } catch (const std::exception& e) {
    Log(" + Không đọc được tệp kết quả tiết diện (" + std::string(e.what()) + ")");
    throw;
  }
  GatherResultSections(model);
  BuildMemberProfiles(model);
  BuildProfileGroups(model);
  LocateSectionChange(model);
  try {
    RederiveEndSections(model);
  } catch (const RebuildError& e) {
    Log(" + Không xác định được tiết diện mới của cấu kiện: " + std::string(e.what()));
    throw;
  }
  BuildSections(model);
  std::vector<StagedBar> staged;
  try {
    staged = StageDesignedGeometry(global, model);
  } catch (const RebuildError& e) {
    Log(" + Không lưu được tiết diện mới vào các thanh: " + std::string(e.what()));
    throw;
  }
  WriteSectionTrace(model, SectionTracePath(modelPath));
  // After the pass of a check problem the solver and design input stay those the pass analysed:
  // the ".S2K" beside the model is the frame whose forces the results hold.
  if (!check) {
    WriteS2kFile(model, Companion(modelPath, ".s2k"));
    WriteDesignInputFile(model, Companion(modelPath, ".tat"));
  }
  if (check)
    WriteCheckFrameDrawingFile(model, Companion(modelPath, ".khu"));
  else
    WriteFrameDrawingFile(model, Companion(modelPath, ".khu"));
  CommitDesignedGeometry(global, staged);
  ClearGeometryFlags(model);
}

}  // namespace

int CountFields(std::string_view line) {
  const auto n = static_cast<int>(Fields(TrimRight(line)).size());
  return n > 0 ? n - 1 : 0;
}

void ReadSectionDesignResults(TTructure& model, const std::string& fileName) {
  model.DesignedSections.clear();
  // Millimetres per model unit (0 M, 1 CM, any other MM).
  const Extended divisor = units::MillimetresPerUnit(
      units::kLengthUnits[model.LengthUnit == 0 || model.LengthUnit == 1 ? model.LengthUnit : 2]
          .factor);
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) throw RebuildError("cannot read the section results " + fileName);
  auto fail = [&](std::size_t lineNo, const std::string& what) {
    throw RebuildError((lineNo ? "line " + std::to_string(lineNo) + " of " : std::string()) +
                       fileName + ": " + what);
  };
  if (const auto fault = WholeTextFileFault(bytes)) fail(fault->line, fault->what);
  TextFile file;
  file.OpenFromBytes(std::move(bytes), fileName);
  // The block being read: its header's line and count, its kind and the members met so far.
  struct Block {
    std::size_t line = 0;
    std::string header;
    std::int64_t count = 0, members = 0;
    bool rolled = false;
  } block;
  auto closeBlock = [&] {
    if (block.line && block.members != block.count)
      fail(block.line, block.header + " gives " + std::to_string(block.count) + " members, " +
                           std::to_string(block.members) + " follow (the file is cut short)");
  };
  std::int32_t element = 0;
  std::size_t lineNo = 0;
  std::vector<TFrameSec> sections;
  std::vector<std::string_view> f;
  std::string converted;
  while (!file.Eof()) {
    // The line as ReadLine gives it; ASCII stands as the file holds it.
    std::string_view text = file.ReadLineBytes();
    if (!AllAscii(text)) {
      converted = Tcvn3ToUtf8(text);
      text = converted;
    }
    ++lineNo;
    if (lineNo == 1) {
      if (text != kTitle) fail(1, "the title \"" + std::string(kTitle) + "\" is missing");
      continue;
    }
    SplitFields(TrimRight(text), f);
    if (f.empty()) continue;
    if (f[0].find('_') != std::string_view::npos) {  // DAM_DINH_HINH, DAM_TO_HOP, COT_...
      closeBlock();
      const auto count = f.size() == 2 ? ParseInt(f[1]) : std::nullopt;
      if (!count || *count < 1)
        fail(lineNo, "\"" + std::string(text) + "\" is no block header with a count");
      block = {lineNo, std::string(f[0]), *count, 0, f[0].find("DINH_HINH") != std::string_view::npos};
      continue;
    }
    if (!block.line) fail(lineNo, "a section before any block header");
    const int count = static_cast<int>(f.size()) - 1;  // CountFields(text)
    if (block.rolled) {
      ++block.members;
      continue;
    }
    if (count != 3 && count != 4)
      fail(lineNo, "\"" + std::string(text) +
                       "\" is neither an element with its sizes nor four sizes");
    std::size_t at = 0;
    if (count == 4) {
      const auto n = ParseInt(f[0]);
      if (!n || *n < 1 || *n > INT32_MAX)
        fail(lineNo, "\"" + std::string(f[0]) + "\" is no element number");
      element = static_cast<std::int32_t>(*n);
      ++block.members;
      at = 1;
    } else if (element == 0) {
      fail(lineNo, "four sizes before any element");
    }
    TFrameSec s;
    s.Depth = Size(f[at], divisor, fileName, lineNo);
    s.FlangeWidth = Size(f[at + 1], divisor, fileName, lineNo);
    s.WebThickness = Size(f[at + 2], divisor, fileName, lineNo);
    s.FlangeThickness = Size(f[at + 3], divisor, fileName, lineNo);
    s.Tag = "TH";
    s.Element = element;
    sections.push_back(std::move(s));
  }
  closeBlock();
  model.DesignedSections = std::move(sections);
}

void RederiveEndSections(TTructure& model) {
  std::vector<std::vector<std::pair<TFrameSec, TFrameSec>>> all;
  for (const TTotalFrame& member : model.Members)
    all.push_back(HasDesignedSections(member) ? DerivedSections(model, member)
                                              : std::vector<std::pair<TFrameSec, TFrameSec>>{});
  for (std::size_t m = 0; m < model.Members.size(); ++m) {
    TTotalFrame& member = model.Members[m];
    for (std::size_t i = 0; i < all[m].size(); ++i) {
      member.ChainElements[i].StartSection = all[m][i].first;
      member.ChainElements[i].EndSection = all[m][i].second;
    }
  }
}

void WriteSectionTrace(const TTructure& model, const std::string& fileName) {
  TextFileWriter w;
  auto lines = [&](const char* kind) {
    for (const TTotalFrame& member : model.Members) {
      if (member.Kind != kind) continue;
      for (const TFrame& e : member.ChainElements) {
        w.Add("   ").AddInt(e.Number).Add("    ").AddReal(static_cast<double>(e.StartSection.Depth));
        w.Add("    ").AddReal(static_cast<double>(e.EndSection.Depth)).EndLine();
      }
    }
  };
  lines("B");
  w.Line(std::string(41, '+'));
  lines("C");
  const std::string why = w.Commit(fileName);
  if (!why.empty()) throw TextFileError("cannot write the section trace " + fileName + ": " + why);
}

std::string SectionTracePath(const std::string& modelPath) {
  const std::string run = RunWorkFolder::Current();
  return JoinPath(run.empty() ? DirOf(modelPath) : run, kAfterTxt);
}

namespace {

void Mix(std::uint64_t& hash, std::string_view text) {
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  hash ^= 0xff;  // a separator, so that "1" "23" and "12" "3" differ
  hash *= 0x100000001b3ULL;
}

}  // namespace

std::string DesignedModelDigest(const TModel& model) {
  TModel m = model;
  // The run options: a run with other checks (the displacement check of a finished design) goes
  // on from the sections designed.
  m.RunCombine = 1;
  m.RunDesign = 1;
  m.RunFromScratch = 0;
  m.IterationCount = 1;
  m.RunConnections = 0;
  m.RunDrawings = 0;
  m.CheckOverallStability = 0;
  m.CheckLocalStability = 0;
  m.CheckDisplacements = 0;
  m.AnalysisPassed = 0;
  m.RunCount = 0;
  m.ModelLocked = 0;
  std::string bytes;
  try {
    bytes = ModelFileBytes(m, "");
  } catch (const std::exception&) {
    LogCaughtException("the digest of the model");
    bytes.clear();
  }
  const std::size_t system = bytes.find("HETHONG\r\n");
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  Mix(hash, system == std::string::npos ? std::string_view(bytes)
                                        : std::string_view(bytes).substr(system));
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
  return digest;
}

std::string SectionResultsStamp(const TTructure& model, const std::string& modelDigest) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const TJoint& j : model.Joints) {
    Mix(hash, std::to_string(j.Number));
    for (const Extended c : j.Coords) Mix(hash, FormatRealTrimmed(static_cast<double>(c)));
  }
  for (const TFrame& f : model.Frames) {
    Mix(hash, std::to_string(f.Number));
    Mix(hash, std::to_string(f.StartJoint));
    Mix(hash, std::to_string(f.EndJoint));
  }
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
  return std::to_string(model.Joints.size()) + " " + std::to_string(model.Frames.size()) + " " +
         digest + (modelDigest.empty() ? std::string() : " " + modelDigest);
}

std::string StampSectionResults(const std::string& fileName, const std::string& stamp,
                                bool* unwritten) {
  if (unwritten) *unwritten = false;
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) {
    if (unwritten) *unwritten = true;
    return "cannot read " + fileName;
  }
  const std::vector<std::string_view> lines = SplitByteLineViews(bytes);
  if (lines.empty() || lines[0] != kTitle) return fileName + " has no title";
  if (lines.size() > 1 && lines[1].starts_with(kSectionStampHeader)) return "";
  // The title, the stamp's two lines (the second ends with the line count), the rest; every line
  // ends with CR LF.
  const std::string header = std::string(kSectionStampHeader) + "   1";
  const std::string stampLine = stamp + " " + std::to_string(lines.size() + 2);
  std::string out;
  out.reserve(bytes.size() + lines.size() + header.size() + stampLine.size() + 8);
  auto line = [&out](std::string_view text) {
    out.append(text);
    out.append("\r\n");
  };
  line(lines[0]);
  line(header);
  line(stampLine);
  for (std::size_t k = 1; k < lines.size(); ++k) line(lines[k]);
  std::string why = WriteScratchFile(fileName, out);
  if (unwritten) *unwritten = !why.empty();
  return why;
}

SectionResultsOwner SectionResultsOwnerOf(const std::string& fileName, const std::string& stamp) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return SectionResultsOwner::Foreign;
  const std::vector<std::string> lines = SplitByteLines(bytes);
  if (lines.size() < 2 || lines[1].rfind(kSectionStampHeader, 0) != 0)
    return SectionResultsOwner::Unstamped;
  const std::string expected = stamp + " " + std::to_string(lines.size());
  return lines.size() >= 3 && lines[2] == expected ? SectionResultsOwner::Own
                                                   : SectionResultsOwner::Foreign;
}

void RebuildAfterDesign(TModel& global, TTructure& model, const std::string& modelPath) {
  Rebuild(global, model, modelPath, false);
}

void RebuildAfterCheck(TModel& global, TTructure& model, const std::string& modelPath) {
  Rebuild(global, model, modelPath, true);
}

}  // namespace vek
