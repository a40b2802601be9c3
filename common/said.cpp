/*
 * Builds a small message tree that becomes text only when Say renders it. A node holds plain text,
 * a tagged library text, a numbered text with argument messages, or a join of messages whose
 * separator is kept in text. Then grows a message, turning anything that is not a join into one.
 * Empty parts are skipped both when joining and when rendering, so no stray separators appear.
 */
#include "common/said.h"

#include <string_view>
#include <utility>

#include "common/idtext.h"
#include "common/texts.h"

namespace vek {

Said::Said(std::string plain) : kind(Kind::Plain), text(std::move(plain)) {}

// A null pointer becomes empty plain text.
Said::Said(const char* plain) : Said(std::string(plain ? plain : "")) {}

Said Said::Text(std::int32_t id, std::vector<Said> args) {
  Said s;
  s.kind = Kind::Text;
  s.id = id;
  s.parts = std::move(args);
  return s;
}

Said Said::Library(std::string tagged) {
  Said s;
  s.kind = Kind::Library;
  s.text = std::move(tagged);
  return s;
}

Said Said::Joined(std::vector<Said> reasons, std::string separator) {
  Said s;
  s.kind = Kind::Joined;
  s.text = std::move(separator);
  for (Said& r : reasons)
    if (!r.Empty()) s.parts.push_back(std::move(r));
  return s;
}

Said& Said::Then(Said next) {
  if (next.Empty()) return *this;
  // Appending to an existing join adds a part and keeps its separator.
  if (kind == Kind::Joined) {
    parts.push_back(std::move(next));
  } else if (Empty()) {
    *this = std::move(next);
  } else {
    // A non-empty, non-join message is moved aside and wrapped with the new one in a join using
    // Joined's default separator.
    Said first = std::move(*this);
    *this = Joined({std::move(first), std::move(next)});
  }
  return *this;
}

bool Said::Empty() const {
  switch (kind) {
    case Kind::None: return true;
    case Kind::Plain:
    case Kind::Library: return text.empty();
    // A numbered text counts as non-empty whatever its arguments.
    case Kind::Text: return false;
    case Kind::Joined:
      for (const Said& r : parts)
        if (!r.Empty()) return false;
      return true;
  }
  return true;
}

std::string Say(const Said& said) {
  switch (said.kind) {
    case Said::Kind::None: return {};
    case Said::Kind::Plain: return said.text;
    case Said::Kind::Library: return ShownTaggedText(said.text);
    case Said::Kind::Text: {
      std::vector<std::string> args;
      args.reserve(said.parts.size());
      for (const Said& a : said.parts) args.push_back(Say(a));
      // With no text under the id, the fallback is the number and the arguments: id 12 with "a"
      // and "b" gives "#12 a b".
      if (GetText(said.id).empty()) {
        std::string text = "#" + std::to_string(said.id);
        for (const std::string& a : args) text.append(" ").append(a);
        return text;
      }
      const std::vector<std::string_view> views(args.begin(), args.end());
      return FormatTextArgs(said.id, views);
    }
    case Said::Kind::Joined: {
      std::string text;
      bool first = true;
      for (const Said& r : said.parts) {
        if (r.Empty()) continue;
        // The separator goes only between non-empty parts: "x", an empty part and "y" joined with
        // ", " give "x, y".
        if (!first) text += said.text;
        text += Say(r);
        first = false;
      }
      return text;
    }
  }
  return {};
}

}  // namespace vek
