// A message as a value, carried from the code that makes it to the place that shows it and said
// there, once, in that place's language: a window in the user's, standard error in English
// (common/messagesink.h ShowSaid, common/diagnostics.h LogSaidDiagnostic). It is the text of an
// id with its arguments (each a plain text, such as a file name or the system's reason, or a
// message of its own), a library's message as the library gave it (its "#id:" and tagged parts,
// common/idtext.h), or reasons one after another, joined by "; ".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vek {

struct Said {
  enum class Kind : std::uint8_t { None, Plain, Text, Library, Joined };

  Said() = default;
  // A plain text, said as it stands in every language ("" is nothing said).
  Said(std::string plain);  // NOLINT(google-explicit-constructor): arguments are mostly texts
  Said(const char* plain);  // NOLINT(google-explicit-constructor): null is ""
  // The text of `id` with its marks %1, %2, ... replaced by the arguments said.
  static Said Text(std::int32_t id, std::vector<Said> args = {});
  // A library's message as it gave it (ShownTaggedText).
  static Said Library(std::string tagged);
  // The reasons said one after another, joined by `separator` (those that say nothing left out).
  static Said Joined(std::vector<Said> reasons, std::string separator = "; ");

  // This reason followed by `next` ("; " between them, or the separator of the reasons this
  // joins); nothing said is left out.
  Said& Then(Said next);

  // Nothing is said: no text, or a plain text that is empty, or reasons none of which says
  // anything.
  bool Empty() const;

  bool operator==(const Said&) const = default;

  Kind kind = Kind::None;
  std::int32_t id = 0;      // Text
  std::string text;         // Plain, Library; Joined: the separator
  std::vector<Said> parts;  // Text: its arguments; Joined: the reasons
};

// The message in the table now loaded. A text the table lacks is said by its number and its
// arguments ("#2205 /m/.~run.m.vef# No space left on device"): a reason is never said as nothing.
std::string Say(const Said& said);

}  // namespace vek
