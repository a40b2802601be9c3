// Texts that code shows by id and that carry their Vietnamese text with them, for what may be
// shown before a program has loaded its text table.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vek {

// The text of an id in the current table, or `otherwise` when the table has none.
std::string TextOr(std::int32_t id, std::string_view otherwise);

// A text that code shows by its id, with the Vietnamese text it carries for TextOr.
struct IdText {
  std::int32_t id;
  const char* vietnamese;
};
inline std::string TextOf(const IdText& t) { return TextOr(t.id, t.vietnamese); }

// A message of code that has no text table of its own (a library loaded by name) as the host
// shows it: "#id:" followed by the Vietnamese text of id and what the code adds after it (a list
// of nodes, a file name) becomes the text of id in the current table followed by that addition;
// a tagged text that does not begin with the Vietnamese text of id is the text of id as a whole.
// The text after the tag stays when the table has no text of id; an untagged text stands as it is.
std::string ShownTaggedText(std::string_view text);

}  // namespace vek
