// The driver's "autoplay" command: plays levels one after another through real input, as a
// player would — taps on the play and reward buttons, drags across the wheel to spell every word
// of the level, a hint bought now and then, an extra word on each level and the extra-words
// reward whenever its popup opens — and answers, per level, what it did and what the game then
// held, so a soak test can check the game's books after every level. Also "memory": the
// process's resident and peak resident memory.
#pragma once

namespace Lexilink {

class Driver;

void RegisterAutoplay(Driver& driver);

}  // namespace Lexilink
