// A run log sink and a diagnostic sink that keep the lines, each installed for its lifetime.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/runlog.h"

namespace vek::testsupport {

class RecordingRunLog : public RunLogSink {
 public:
  RecordingRunLog() { InstallRunLogSink(this); }
  ~RecordingRunLog() override { InstallRunLogSink(nullptr); }
  RecordingRunLog(const RecordingRunLog&) = delete;
  RecordingRunLog& operator=(const RecordingRunLog&) = delete;

  void AddLine(const std::string& line) override {
    lines.push_back(line);
    if (onLine) onLine(line);
  }
  // The lines without the time that kind-1 lines carry at the right.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (std::string l : lines) {
      const std::string time = l.size() >= 8 ? l.substr(l.size() - 8) : "";
      if (time.size() == 8 && time[2] == ':' && time[5] == ':') {
        l.resize(l.size() - 8);
        while (!l.empty() && l.back() == ' ') l.pop_back();
      }
      out.push_back(l);
    }
    return out;
  }
  // Whether a line (without its time) is `text`.
  bool Has(const std::string& text) const {
    const auto t = Texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // Whether a line holds `part`.
  bool HasPart(const std::string& part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // The position of the first line equal to text at or after from, or -1.
  int IndexOf(const std::string& text, int from = 0) const {
    const auto t = Texts();
    if (from > static_cast<int>(t.size())) return -1;
    const auto it = std::find(t.begin() + from, t.end(), text);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
  }

  // Calls `act` once, at the next line: in a run, once it has kept the earlier run's files (its
  // first line is its banner), as a change made beside the model while the run works.
  void OnceRunStarted(std::function<void()> act) {
    onLine = [act = std::move(act), done = false](const std::string&) mutable {
      if (done) return;
      done = true;
      act();
    };
  }

  std::vector<std::string> lines;
  std::function<void(const std::string&)> onLine;
};

class RecordingDiagnostics : public DiagnosticSink {
 public:
  RecordingDiagnostics() { InstallDiagnosticSink(this); }
  ~RecordingDiagnostics() override { InstallDiagnosticSink(nullptr); }
  RecordingDiagnostics(const RecordingDiagnostics&) = delete;
  RecordingDiagnostics& operator=(const RecordingDiagnostics&) = delete;

  void AddDiagnostic(const std::string& line) override { lines.push_back(line); }

  std::vector<std::string> lines;
};

}  // namespace vek::testsupport
