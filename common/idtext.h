// Texts that code shows by id and that carry their Vietnamese text with them, for what may be
// shown before a program has loaded its text table.
#pragma once
#include <cstdint>
#include <initializer_list>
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
// The same with its marks %1, %2, ... replaced by the arguments in turn (as FormatText does).
std::string FormatTextOf(const IdText& t, std::initializer_list<std::string_view> args);

// A message of code that has no text table of its own (a library loaded by name) as the host
// shows it: "#id:" followed by the Vietnamese text of id and what the code adds after it (a list
// of nodes, a file name) becomes the text of id in the current table followed by that addition,
// its tagged parts (TaggedPart) said in the current table;
// a tagged text that does not begin with the Vietnamese text of id is the text of id as a whole.
// The text after the tag stays when the table has no text of id; an untagged text has its tagged
// parts said in the current table.
std::string ShownTaggedText(std::string_view text);

// A part of a message that its reader says in the reader's language: "{#id|arg|...}", the text of
// id with its marks %1, %2, ... replaced by the arguments. An argument's '|', '{' and '}' become '?'.
std::string TaggedPart(std::int32_t id, std::initializer_list<std::string_view> args = {});
// The text with every tagged part said in the current table (in Vietnamese while no table is
// loaded); a part whose id the table lacks, or that is not closed, stands as it is.
std::string ExpandTaggedParts(std::string_view text);
// The same said in Vietnamese whatever table is loaded: the language of the shop drawings.
std::string ExpandTaggedPartsInVietnamese(std::string_view text);

}  // namespace vek
