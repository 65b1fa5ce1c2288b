#pragma once
// How the bot's report reads: one line per level, a line per lost try, how the level can be lost, and a
// closing count.
#include <iosfwd>
#include <vector>

#include "game/autoplay/autoplay.h"

namespace tl::game {

void PrintOutcome(const LevelOutcome& outcome, const AutoplayOptions& options, std::ostream& out);

/// "Won 30 of 30 levels, 21 at the first try; 27 shown losable." and, when some were not, which: the
/// tutorials apart from the others, "(tutorial: 1; not: 4, 5)".
void PrintSummary(const std::vector<LevelOutcome>& outcomes, std::ostream& out);

}  // namespace tl::game
