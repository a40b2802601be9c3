// A command of the main window's bars as its owner describes it: the row of the item (menu bar,
// submenu, toolbar or tool-window button) with its parent, caption or hint, key and handler. Each
// subsystem exports the rows of its own commands (input/, loads/, view/, run/ui/ and the main
// window's file, view and mode commands in app/); app/commandtable.cpp puts them in the order of
// the bars. A handler is a plain function: it reaches the main window only through the shell
// (common/ui/appshell.h) and reports what it changed through the change path
// (model/modelchange.h).
#pragma once
#include <cstdint>
#include <span>

namespace vek {

enum class CommandKind : std::uint8_t {
  Submenu,    // a submenu; its handler runs every time it opens
  Item,       // a menu item (or, with the parent "MainForm", an action of the window itself)
  Button,     // a button of TBToolbar2 or Tw97; its text is its hint
  Separator,  // a separator line (named when other code finds it)
};

// Row flags.
inline constexpr std::uint8_t kCmdHidden = 1;    // held but never shown (its key may still act)
inline constexpr std::uint8_t kCmdDisabled = 2;  // shown, never enabled
// Shown disabled until the main window has the command (the handler does nothing yet).
inline constexpr std::uint8_t kCmdPending = 4;
inline constexpr std::uint8_t kCmdCheckable = 8;
// With kCmdCheckable: one of a set of choices, the items of its submenu with this flag; the main
// window keeps exactly one of them checked (choosing the checked one again leaves it checked).
inline constexpr std::uint8_t kCmdChoice = 16;

using CommandHandler = void (*)();

struct CommandRow {
  const char* parent;  // objectName of the bar or submenu it lies in
  const char* name;    // objectName
  CommandKind kind;
  int textId;          // caption or hint text id; 0: untagged, the text and its English below
  const char* text;    // the Vietnamese default text of the form (hint of a button)
  const char* key;     // portable key text ("Ctrl+N", "F5"), "" none
  CommandHandler handler;
  std::uint8_t flags;
  const char* icon;    // the picture of a button (icons.h kind), "" none
  // The English text of an untagged row (text id 0); nullptr: the text reads the same in both
  // languages (a product or code name).
  const char* english = nullptr;
};

}  // namespace vek
