// The driver's game commands: the game's state, spelling a word on the wheel, the preference
// store, the wall clock and loading a scene. The list is in docs/driver.md.
#pragma once

namespace Lexilink {

class Driver;

void RegisterGameCommands(Driver& driver);

}  // namespace Lexilink
