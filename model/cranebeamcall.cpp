#include "model/cranebeamcall.h"

#include <exception>
#include <string>
#include <utility>

#include "abi/vekbeam.h"
#include "common/libraryhost.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/units.h"
#include "model/kindsandgrades.h"

namespace vek {
namespace {

constexpr int kTextNotSized = 1960;
constexpr int kTextNoMaterial = 1961;
constexpr int kTextNoCrane = 1962;

// Passes every message and question on to the sink installed before it, and keeps the messages as
// they were given: what the library says of a beam it cannot size is that beam's problem.
class KeptMessages : public MessageSink {
 public:
  KeptMessages() : next_(CurrentMessageSink()) { InstallMessageSink(this); }
  ~KeptMessages() override { InstallMessageSink(&next_); }
  KeptMessages(const KeptMessages&) = delete;
  KeptMessages& operator=(const KeptMessages&) = delete;

  void ShowMessage(const std::string& text) override {
    kept_.Then(text);
    next_.ShowMessage(text);
  }
  void ShowMessageWithButton(const std::string& text, const std::string& button) override {
    kept_.Then(text);
    next_.ShowMessageWithButton(text, button);
  }
  void ShowLibraryMessage(const std::string& tagged) override {
    kept_.Then(Said::Library(tagged));
    next_.ShowLibraryMessage(tagged);
  }
  void ShowSaid(const Said& said) override {
    kept_.Then(said);
    next_.ShowSaid(said);
  }
  bool AskYesNo(const std::string& text) override { return next_.AskYesNo(text); }
  bool AskYesNoDefaultNo(const std::string& text) override {
    return next_.AskYesNoDefaultNo(text);
  }
  SaveAnswer AskSave(const std::string& text) override { return next_.AskSave(text); }

  // The messages kept since the last call, separated by blanks.
  Said Take() { return std::exchange(kept_, Said::Joined({}, " ")); }

 private:
  MessageSink& next_;
  Said kept_ = Said::Joined({}, " ");
};

}  // namespace

void ComputeCraneBeams() { ComputeCraneBeams(Model()); }

void ComputeCraneBeams(TModel& m) {
  // The library shows its messages in the program's boxes and reads the tables beside the program
  // for the length of this call.
  const LibraryAttachment library(&VekAttachHost);
  for (std::size_t i = 0; i < m.CraneBeams.size(); ++i) {
    if (m.CraneBeams[i].Computed != kCraneBeamNotTried) continue;
    m.CraneBeams[i].Computed = kCraneBeamNotSized;  // tried once, whatever comes of it
    const KieuDCT beam = m.CraneBeams[i];
    const std::string bar = std::to_string(beam.BarNumber);

    if (beam.CraneIndex < 0 || static_cast<std::size_t>(beam.CraneIndex) >= m.Cranes.size()) {
      m.CraneBeams[i].Problem = Said::Text(kTextNoCrane, {bar, std::to_string(beam.CraneIndex)});
      ShowSaidBox(m.CraneBeams[i].Problem);
      continue;
    }
    const TCauTruc crane = m.Cranes[static_cast<std::size_t>(beam.CraneIndex)];
    if (!MaterialByName(m, beam.SteelName, m.CurrentMaterial)) {
      m.CraneBeams[i].Problem = Said::Text(kTextNoMaterial, {bar, crane.Name, beam.SteelName});
      ShowSaidBox(m.CraneBeams[i].Problem);
      continue;
    }
    const TVlThanh& steel = m.CurrentMaterial;
    const double L = m.LengthUnitFactor;
    const double duty = UpperAscii(crane.CDLViec) == "NANG" ? 0 : 1;

    double hw = 0, tw = 0, bf = 0, tf = 0, dmax = 0, dmin = 0, t = 0;
    bool sized = false;
    std::string reason;
    KeptMessages said;
    try {
      sized = TinhDamCauTruc(1, crane.SucTruc, beam.Span / L, crane.BKhung / L, duty,
                             units::KgPerSquareCm(steel.E, m.ForceUnitFactor, m.LengthUnitFactor),
                             units::KgPerSquareCm(steel.R, m.ForceUnitFactor, m.LengthUnitFactor),
                             units::KgPerSquareCm(steel.RC, m.ForceUnitFactor, m.LengthUnitFactor), hw,
                             tw, bf, tf, dmax, dmin, t, kCraneBeamStepCount);
    } catch (const std::exception& e) {
      reason = e.what();
    }

    KieuDCT& b = m.CraneBeams[i];
    b.Dmax = dmax;
    b.Dmin = dmin;
    b.T = t;
    if (sized) {
      b.WebHeight = hw * 10;  // cm to mm
      b.WebThickness = tw * 10;
      b.FlangeWidth = bf * 10;
      b.FlangeThickness = tf * 10;
      b.Computed = kCraneBeamSized;
    } else {
      // What the library said, else the error that ended it.
      b.Problem = said.Take();
      if (b.Problem.Empty()) b.Problem = reason;
      ShowSaidBox(Said::Joined({Said::Text(kTextNotSized, {bar, crane.Name}), reason}, "\n"));
    }
  }
}

bool AllCraneBeamsSized() {
  for (const KieuDCT& b : Model().CraneBeams)
    if (b.Computed != kCraneBeamSized) return false;
  return true;
}

}  // namespace vek
