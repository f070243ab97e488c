// The driver's online commands: the back-end state of the game, waiting for the back-end's
// answers, dynamic links, and the addresses the game asked the system to open (which the
// driver records instead of opening). The list is in docs/driver.md.
#pragma once

namespace Lexilink {

class Driver;

void RegisterOnlineCommands(Driver& driver);

}  // namespace Lexilink
