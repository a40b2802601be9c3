// The program's global state is kept by the modules that hold it: the global model and program
// state, caches, message and run log sinks, overrides, library state. Each piece registers here
// the function that puts it back as it is when the program starts; ResetGlobalState calls them
// all (the tests do before each test, so that tests run in one process do not see each other).
#pragma once

namespace vek {

using StateReset = void (*)();

// Registers a reset; returns true, so that a module registers from a static initialiser in the
// file that holds the state (the registration is then linked exactly where the state is).
bool RegisterStateReset(StateReset reset);

// Calls every registered reset.
void ResetGlobalState();

}  // namespace vek
