#include "designcheck/schemereader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/thuvien.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/linefile.h"
#include "designcheck/toolkit.h"

namespace vek::dc {
namespace {

constexpr int kMaxSegments = kMaxPositions - 1;  // NSEG: stations of an element less one
constexpr int kDefaultSegments = 4;              // the solver's NSEG when the line has none
constexpr std::int64_t kMaxNumber = 32767;       // joint and member numbers of the records
constexpr std::size_t kMaxListCount = 65535;     // nodes and members (16-bit indexes)
// The largest joint coordinate taken: member lengths between such joints stay finite in the
// single precision the library keeps them in (its largest number is about 3.4E38).
constexpr double kMaxCoordinate = 1e30;
constexpr std::string_view kMaxCoordinateText = "1E30";

// Lines that begin a block of the solver input. Only the start of a line counts: the comment line
// at the top holds the file's path, which may contain any of these words.
constexpr std::string_view kBlockWords[] = {"SYSTEM", "JOINTS",  "RESTRAINT", "SPRING",
                                            "PATTERN", "MATERIAL", "FRAME SECTION", "FRAME",
                                            "LOAD",   "COMBO",   "OUTPUT",    "END"};

bool EndsBlock(std::string_view upper) {
  for (auto w : kBlockWords)
    if (upper.starts_with(w)) return true;
  return false;
}

// A comment: a line beginning with "C" (the library's rule) or with ";" (the solver's).
bool IsComment(std::string_view upper) {
  return !upper.empty() && (upper.front() == 'C' || upper.front() == ';');
}

// One FRAME SECTION entry and the section it gives the positions of a member.
struct SectionEntry {
  std::string name;
  int shape = 20;
  bool sized = false;  // welded I sizes known (an I entry, or a non-prismatic one joining two)
  double b = 0, tf = 0, tw = 0, depthStart = 0, depthEnd = 0;
};

// (The type of the line is read only when the shape is none of these.)
int ShapeOf(std::string_view line) {
  static constexpr std::pair<std::string_view, int> kShapes[] = {
      {"R", 0}, {"T", 1}, {"I", 2}, {"B", 3}, {"P", 4}, {"L", 7}, {"2L", 8}, {"C", 11}, {"2C", 12}};
  const std::string_view sh = KeyView(line, "SH=");
  for (const auto& [word, code] : kShapes)
    if (sh == word) return code;
  return KeyView(line, "TYPE=") == "NONPR" ? 5 : 20;
}

// Sizes of T= that the shape reads, in order.
int SizeCount(int shape) {
  switch (shape) {
    case 0: return 2;
    case 1: return 4;
    case 2: return 6;
    case 3: return 4;
    case 4: return 1;  // the wall thickness is optional
    default: return 0;
  }
}

// Section names (views into the file's text) and their first entry, found by an open hash
// without a node or a copy per name.
class NameTable {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  void Reserve(std::size_t count) {
    std::size_t size = 16;
    while (size < 2 * count) size *= 2;
    if (size > slots_.size()) Rehash(size);
  }
  // Keeps the entry a name has already.
  void Add(std::string_view name, std::size_t index) {
    if (2 * (count_ + 1) > slots_.size()) Rehash(std::max<std::size_t>(16, 2 * slots_.size()));
    Slot& slot = SlotOf(name);
    if (slot.index != kNone) return;
    slot = {name, index};
    ++count_;
  }
  // kNone when the name has no entry.
  std::size_t Find(std::string_view name) const {
    return slots_.empty() ? kNone : SlotOf(name).index;
  }

 private:
  struct Slot {
    std::string_view name;
    std::size_t index = kNone;
  };
  static std::size_t HashOf(std::string_view s) {
    std::uint64_t h = 14695981039346656037u;  // FNV-1a
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  Slot& SlotOf(std::string_view name) {
    return const_cast<Slot&>(static_cast<const NameTable*>(this)->SlotOf(name));
  }
  const Slot& SlotOf(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = HashOf(name) & mask;; k = (k + 1) & mask)
      if (slots_[k].index == kNone || slots_[k].name == name) return slots_[k];
  }
  void Rehash(std::size_t size) {
    std::vector<Slot> old(size);
    old.swap(slots_);
    for (const Slot& s : old)
      if (s.index != kNone) SlotOf(s.name) = s;
  }
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

struct Reader {
  LineFile f;
  std::vector<SectionEntry> sections;
  // The first entry of each name.
  NameTable sectionIndex;

  [[noreturn]] void Fail(std::size_t i, const std::string& what) const {
    FailInput(f.Where(i) + ": " + what);
  }

  // NSEG of a frame line: 4 when the line has none; 1..4 (five design positions at most).
  int Segments(std::size_t i, std::string_view line) const {
    const auto value = FindKeyView(line, "NSEG=");
    if (!value) return kDefaultSegments;
    const auto n = IntOf(*value);
    if (!n || *n < 1 || *n > kMaxSegments)
      Fail(i, "NSEG must be a whole number from 1 to " + std::to_string(kMaxSegments) +
                  " (the library keeps " + std::to_string(kMaxPositions) +
                  " stations per element)");
    return static_cast<int>(*n);
  }

  void Header() {
    const std::size_t sys = f.FindStarting("SYSTEM");
    if (sys == LineFile::npos) FailInput(f.Path() + ": the solver input has no SYSTEM block");
    std::size_t i = sys + 1;
    while (i < f.Count() && !EndsBlock(f.UpperView(i)) &&
           (f.UpperView(i).empty() || IsComment(f.UpperView(i))))
      ++i;
    if (i >= f.Count() || EndsBlock(f.UpperView(i)))
      Fail(sys, "the SYSTEM block has no data line");

    // Load cases: the NAME lines of the LOAD block.
    Lib.SchemeLoadCaseCount = 0;
    const std::size_t load = f.FindEqual("LOAD");
    if (load != LineFile::npos) {
      int count = 0;
      for (std::size_t j = load + 1; j < f.Count(); ++j) {
        const std::string_view line = f.UpperView(j);
        if (EndsBlock(line)) break;
        if (line.empty() || IsComment(line) || line.find("NAME") == std::string_view::npos) continue;
        if (++count > kMaxLoadCases)
          Fail(j, "the library keeps at most " + std::to_string(kMaxLoadCases) +
                      " load cases; this is load case " + std::to_string(count));
      }
      Lib.SchemeLoadCaseCount = static_cast<std::uint8_t>(count);
    }

    // Design positions: NSEG + 1 of the first frame line.
    Lib.PositionCount = 0;
    const std::size_t frame = f.FindEqual("FRAME");
    if (frame != LineFile::npos) {
      for (std::size_t j = frame + 1; j < f.Count(); ++j) {
        const std::string_view line = f.UpperView(j);
        if (EndsBlock(line)) break;
        if (line.empty() || IsComment(line)) continue;
        Lib.PositionCount = static_cast<std::uint8_t>(Segments(j, line) + 1);
        break;
      }
    }
  }

  void Joints() {
    const std::size_t start = f.FindStarting("JOINT");
    if (start == LineFile::npos) FailInput(f.Path() + ": the solver input has no JOINT block");
    // The node records are large: room for one per line of the block, made once.
    std::size_t end = start + 1;
    for (; end < f.Count(); ++end) {
      const std::string_view line = f.UpperView(end);
      if (line.empty() || (!IsComment(line) && !IntOf(line.substr(0, line.find_first_of(", ")))))
        break;
    }
    Lib.Nodes.Reserve(Lib.Nodes.Count() + std::min(end - start - 1, kMaxListCount));
    for (std::size_t i = start + 1; i < f.Count(); ++i) {
      const std::string_view line = f.UpperView(i);
      if (line.empty()) break;
      if (IsComment(line)) continue;
      const auto n = IntOf(line.substr(0, line.find_first_of(", ")));
      if (!n) break;  // the next block
      if (*n < 1 || *n > kMaxNumber)
        Fail(i, "joint number " + std::to_string(*n) + " is outside 1.." +
                    std::to_string(kMaxNumber));
      double xyz[3];
      const char* keys[3] = {"X=", "Y=", "Z="};
      for (int k = 0; k < 3; ++k) {
        const auto x = ParseReal(KeyView(line, keys[k]));
        if (!x) Fail(i, std::string("joint ") + std::to_string(*n) + " has no number after " + keys[k]);
        // The library keeps lengths in single precision: a coordinate beyond its range would make
        // an infinite member length.
        if (!(std::fabs(*x) <= kMaxCoordinate))
          Fail(i, std::string("joint ") + std::to_string(*n) + ": " + keys[k] +
                      " is beyond the library's range of coordinates (" +
                      std::string(kMaxCoordinateText) + ")");
        xyz[k] = *x;
      }
      if (Lib.Nodes.Count() >= kMaxListCount)
        Fail(i, "the library keeps at most " + std::to_string(kMaxListCount) + " joints");
      Knut& node = Lib.Nodes.Add();
      node.Number = static_cast<std::int16_t>(*n);
      node.X = xyz[0];
      node.Y = xyz[1];
      node.Z = xyz[2];  // the library's vertical axis
    }
  }

  const SectionEntry* FindSection(std::string_view name) const {
    const std::size_t index = sectionIndex.Find(name);
    return index == NameTable::kNone ? nullptr : &sections[index];
  }

  void Sections() {
    const std::size_t start = f.FindStarting("FRAME SECTION");
    if (start == LineFile::npos)
      FailInput(f.Path() + ": the solver input has no FRAME SECTION block");
    // Room for an entry per line of the block, made once.
    std::size_t end = start + 1;
    while (end < f.Count() && !EndsBlock(f.UpperView(end))) ++end;
    sections.reserve(end - start - 1);
    sectionIndex.Reserve(end - start - 1);
    for (std::size_t i = start + 1; i < f.Count(); ++i) {
      const std::string_view line = f.UpperView(i);
      if (EndsBlock(line)) break;
      if (line.empty() || IsComment(line) || line.find("NAME") == std::string_view::npos) continue;
      SectionEntry s;
      const std::string_view name = KeyView(line, "NAME=");
      s.name = name;
      s.shape = ShapeOf(line);
      const int count = SizeCount(s.shape);
      if (count > 0) {
        const ListViews items(KeyView(line, " T="));
        // A pipe's wall thickness may be left out (half the diameter).
        const int need = s.shape == 4 && items.count >= 2 ? 2 : count;
        double t[6] = {};
        for (int k = 0; k < need; ++k) {
          const auto v = k < static_cast<int>(items.count) ? ParseReal(items.item[k]) : std::nullopt;
          if (!v || *v <= 0)
            Fail(i, "section " + s.name + ": size " + std::to_string(k + 1) +
                        " of T= is not a positive number");
          t[k] = *v;
        }
        if (s.shape == 2) {
          s.sized = true;
          s.depthStart = s.depthEnd = t[0];
          s.b = t[1];
          s.tf = t[2];
          s.tw = t[3];
        }
      }
      if (s.shape == 5) {
        // The start and end sections are named on the next line.
        const std::string_view next = i + 1 < f.Count() ? f.UpperView(i + 1) : std::string_view();
        const ListViews names(KeyView(next, "SEC="));
        const SectionEntry* a = names.count >= 1 ? FindSection(names.item[0]) : nullptr;
        const SectionEntry* b = names.count >= 2 ? FindSection(names.item[1]) : nullptr;
        if (!a || !b)
          Fail(i + 1, "section " + s.name + ": SEC= must name two sections defined before it");
        if (a->sized && b->sized) {
          s.sized = true;
          s.depthStart = a->depthStart;
          s.b = a->b;
          s.tf = a->tf;
          s.tw = a->tw;
          s.depthEnd = b->depthStart;
        }
        ++i;
      }
      sectionIndex.Add(name, sections.size());
      sections.push_back(std::move(s));
    }
  }

  void Frames() {
    const std::size_t start = f.FindEqual("FRAME");
    if (start == LineFile::npos) FailInput(f.Path() + ": the solver input has no FRAME block");
    // The member records are large: room for one per line of the block, made once.
    std::size_t end = start + 1;
    while (end < f.Count() && !EndsBlock(f.UpperView(end))) ++end;
    Lib.Members.Reserve(Lib.Members.Count() + std::min(end - start - 1, kMaxListCount));
    for (std::size_t i = start + 1; i < end; ++i) {
      const std::string_view line = f.UpperView(i);
      if (line.empty() || IsComment(line)) continue;
      Frame(i, line);
    }
  }

  void Frame(std::size_t i, std::string_view line) {
    const auto number = IntOf(line.substr(0, line.find(' ')));
    if (!number) Fail(i, "the frame line does not begin with the element number");
    if (*number < 1 || *number > kMaxNumber)
      Fail(i, "element number " + std::to_string(*number) + " is outside 1.." +
                  std::to_string(kMaxNumber));
    const auto label = [&] { return "element " + std::to_string(*number); };
    const ListViews ends(KeyView(line, "J="));
    std::uint16_t nodes[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const auto j = k < static_cast<int>(ends.count) ? IntOf(ends.item[k]) : std::nullopt;
      if (!j || !FindNodeByNumber(static_cast<std::int32_t>(*j), nodes[k]))
        Fail(i, label() + ": J= must name two joints of the JOINT block");
    }
    const int stations = Segments(i, line) + 1;
    if (Lib.PositionCount == 0) Lib.PositionCount = static_cast<std::uint8_t>(stations);
    if (stations != Lib.PositionCount)
      Fail(i, label() + ": NSEG must be " + std::to_string(Lib.PositionCount - 1) +
                  " as on the first frame line");
    const std::string_view secName = KeyView(line, "SEC=");
    const SectionEntry* sec = FindSection(secName);
    if (!sec) Fail(i, label() + ": section \"" + std::string(secName) + "\" is not defined");
    if (Lib.Members.Count() >= kMaxListCount)
      Fail(i, "the library keeps at most " + std::to_string(kMaxListCount) + " elements");

    Kpt& m = Lib.Members.Add();
    m.Number = static_cast<std::uint16_t>(*number);
    m.StartNode = nodes[0];
    m.EndNode = nodes[1];
    m.StationCount = static_cast<std::uint8_t>(stations);
    const Knut& a = Lib.Nodes[nodes[0]];
    const Knut& b = Lib.Nodes[nodes[1]];
    const double dx = b.X - a.X, dy = b.Y - a.Y, dz = b.Z - a.Z;
    m.Length = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    const int p = Lib.PositionCount;
    for (int s = 1; s <= p; ++s) {
      m.StationX[s] = static_cast<float>((s - 1) * static_cast<double>(m.Length) / (p - 1));
      PositionRec& pos = m.Positions[s];
      pos.SectionKind = kSectionWelded;
      pos.RolledRow = 0;
      pos.b = static_cast<float>(sec->b);
      pos.tf = static_cast<float>(sec->tf);
      pos.tw = static_cast<float>(sec->tw);
      // The depth varies linearly from the start to the end of the element.
      const double h1 = static_cast<float>(sec->depthStart);
      const double hp = static_cast<float>(sec->depthEnd);
      pos.h = s == 1 ? static_cast<float>(h1)
              : s == p ? static_cast<float>(hp)
                       : static_cast<float>(h1 + (hp - h1) / (p - 1) * (s - 1));
      pos.SegmentLength = m.Length;
      pos.MemberKindCopy = m.MemberKind;
    }
  }
};

}  // namespace

namespace {

// The values of a line by name: "ADD=3  RD=0,1  UZ=-0.12,-0.12" gives RD {0, 1} and UZ
// {-0.12, -0.12} (ADD and the names in `skip` left out).
std::vector<std::pair<std::string, std::vector<double>>> ValuesOf(
    std::string_view line, std::initializer_list<std::string_view> skip) {
  std::vector<std::pair<std::string, std::vector<double>>> values;
  ForEachListItem(line, ' ', [&](std::string_view item) {
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) return;
    const std::string_view name = item.substr(0, eq);
    if (name == "ADD" || std::find(skip.begin(), skip.end(), name) != skip.end()) return;
    std::vector<double> list;
    ForEachListItem(item.substr(eq + 1), ',', [&](std::string_view v) { list.push_back(RealOrZero(v)); });
    values.emplace_back(std::string(name), std::move(list));
  });
  return values;
}

// The supports and the load lines of the solver input (Lib.SchemeSupports, Lib.SchemeLoads), for
// the frame's symmetry; lines it cannot read are left out (the solver reads them).
void ReadSupportsAndLoads(const LineFile& f) {
  Lib.SchemeSupports.clear();
  Lib.SchemeLoads.clear();
  const auto supportOf = [](std::int64_t joint) -> SchemeSupport& {
    for (SchemeSupport& s : Lib.SchemeSupports)
      if (s.Joint == joint) return s;
    Lib.SchemeSupports.push_back({joint, {}, {}});
    return Lib.SchemeSupports.back();
  };
  const auto add = [](std::string_view line) { return IntOf(KeyView(line, "ADD=")); };
  for (const char* block : {"RESTRAINT", "SPRING"}) {
    const std::size_t start = f.FindEqual(block);
    if (start == LineFile::npos) continue;
    for (std::size_t i = start + 1; i < f.Count(); ++i) {
      const std::string_view line = f.UpperView(i);
      if (EndsBlock(line)) break;
      const auto joint = add(line);
      if (line.empty() || IsComment(line) || !joint) continue;
      SchemeSupport& s = supportOf(*joint);
      if (block[0] == 'R') {
        std::vector<std::string_view> dofs;
        ForEachListItem(KeyView(line, "DOF="), ',', [&](std::string_view d) { dofs.push_back(d); });
        std::sort(dofs.begin(), dofs.end());
        s.Dofs.clear();
        for (const std::string_view d : dofs) s.Dofs += (s.Dofs.empty() ? "" : ",") + std::string(d);
      } else {
        const char* names[3] = {"U1=", "U3=", "R2="};
        for (int k = 0; k < 3; ++k) s.Springs[k] = RealOrZero(KeyView(line, names[k]));
      }
    }
  }
  const std::size_t load = f.FindEqual("LOAD");
  if (load == LineFile::npos) return;
  std::string type;
  for (std::size_t i = load + 1; i < f.Count(); ++i) {
    const std::string_view line = f.UpperView(i);
    if (EndsBlock(line)) break;
    if (line.empty() || IsComment(line)) continue;
    if (line.starts_with("NAME=")) {
      Lib.SchemeLoads.emplace_back();
      Lib.SchemeLoads.back().push_back({"SW", 0, ValuesOf(line, {"NAME", "CSYS"})});
      type.clear();
    } else if (line.starts_with("TYPE=")) {
      type = std::string(line.substr(5));
    } else if (const auto target = add(line); target && !Lib.SchemeLoads.empty()) {
      Lib.SchemeLoads.back().push_back({type, *target, ValuesOf(line, {})});
    }
  }
}

}  // namespace

void ReadStructureScheme() {
  Lib.StructureRead = 1;
  Reader r;
  try {
    if (!r.f.Open(Lib.S2kPath)) {
      // Another file at the name of the run's own (its read refused, the host saying which) is
      // no missing file: the step fails.
      if (errno == ESTALE)
        throw DesignInputError("cannot read " + Lib.S2kPath + ": it is not the file the run made");
      ShowMessageBox("Tệp tin " + Lib.S2kPath + " không thấy trên thư mục hiện hành...");
      Lib.StructureRead = 0;
      return;
    }
    r.Header();
    r.Joints();
    r.Sections();
    r.Frames();
    ReadSupportsAndLoads(r.f);
  } catch (...) {
    // A scheme read in part is no scheme: the later steps find no members and no usable header.
    Lib.StructureRead = 0;
    Lib.Members.Clear();
    Lib.Nodes.Clear();
    throw;
  }
}

}  // namespace vek::dc
