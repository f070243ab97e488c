// The signals a player's system sends the game, handled so that the game ends as it ends when
// its window is closed (saving on the way) and never dies of a full file.
#pragma once

namespace Lexilink::StopSignals {

// Turns SIGTERM, SIGINT and SIGHUP into a request that the loops look at, and ignores SIGXFSZ: a
// write past the file-size limit then fails with an error, as on a full disk, instead of ending
// the process. Reads blocked on the standard input are interrupted by the request.
void Install();
// True once one of those signals has arrived.
bool Requested();

}  // namespace Lexilink::StopSignals
