/*
 * Turns the outcomes of played levels into the bot's text report. PrintOutcome writes a level's
 * result line, then its lost tries, then at most one closing note: why no try won, or whether a
 * won level can be lost. Its wording comes from shared helpers, so a pairing or an ending reads
 * alike in each of those lines. PrintSummary works on the whole list of outcomes and only counts.
 * Nothing is kept between calls.
 */
#include "game/autoplay/autoplay_report.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace tl::game {

namespace {

std::string DescribeTry(const LostTry& lost, const AutoplayOptions& options) {
  std::string text = DescribePairing(lost.pairing);
  if (!lost.timing.empty()) text += ", " + lost.timing;
  return text + ": " + DescribeEnd(lost.end, options);
}

std::string Seconds(double seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << seconds << " s";
  return text.str();
}

// A single lost try shows no pattern, so two are needed; the size test also guards front() against
// an empty list.
bool EndedAlike(const std::vector<LostTry>& tries) {
  return tries.size() > 1 && std::all_of(tries.begin(), tries.end(),
                                         [&](const LostTry& lost) { return lost.end == tries.front().end; });
}

/// Why no try of a level with a sliding hole and two or more tows won, when a car fell into a hole: the
/// one hold reels every car at once, so the cars cannot be timed past the hole one after another. Empty
/// when that is not the case.
std::string ReeledTogether(const LevelOutcome& outcome) {
  if (outcome.won || !outcome.slidingHole || outcome.lostTries.empty()) return "";
  // Each try pairs every tow, so any try's pairing gives the number of tows.
  const size_t tows = outcome.lostTries.front().pairing.size();
  const bool fell = std::any_of(outcome.lostTries.begin(), outcome.lostTries.end(),
                                [](const LostTry& lost) { return lost.end == TryEnd::Hole; });
  if (tows < 2 || !fell) return "";
  const std::string cars = tows == 2 ? "both cars" : "all " + std::to_string(tows) + " cars";
  return "lost on every try: one hold reels " + cars +
         " at once, so no timing takes them past the sliding hole one at a time";
}

}  // namespace

std::string DescribePairing(const std::vector<int>& pairing) {
  std::string text;
  for (size_t i = 0; i < pairing.size(); ++i) {
    if (i > 0) text += ", ";
    // Indexes are 0-based inside and 1-based in print: {0, 2} gives "Tow 1 -> Car 1, Tow 2 -> Car
    // 3".
    text += "Tow " + std::to_string(i + 1) + " -> Car " + std::to_string(pairing[i] + 1);
  }
  return text;
}

std::string DescribeEnd(TryEnd end, const AutoplayOptions& options) {
  switch (end) {
    case TryEnd::Traffic: return "wrecked by traffic";
    case TryEnd::OtherCar: return "crashed into another car";
    case TryEnd::Hole: return "fell into a hole";
    case TryEnd::Water: return "sank";
    case TryEnd::Stuck: return "stuck: nothing moved for " + Seconds(options.stuckLimit);
    case TryEnd::Missed: return "the hook missed its car";
    case TryEnd::TimedOut: return "not over after " + Seconds(options.holdLimit) + " of holding";
    case TryEnd::Lost: break;
  }
  return "lost";
}

void PrintOutcome(const LevelOutcome& outcome, const AutoplayOptions& options, std::ostream& out) {
  out << "Level " << outcome.levelNumber;
  if (!outcome.levelName.empty()) out << " \"" << outcome.levelName << "\"";
  if (outcome.won)
    out << ": won with " << DescribePairing(outcome.pairing);
  else
    out << ": not won";
  out << " after " << outcome.tries << (outcome.tries == 1 ? " try" : " tries") << ", "
      << Seconds(outcome.simulatedSeconds) << " simulated\n";
  for (const LostTry& lost : outcome.lostTries)
    out << "  try " << lost.number << ", " << DescribeTry(lost, options) << "\n";
  // The sliding hole note goes first because it gives a cause; the plainer one about equal endings
  // is left out when it applies.
  if (const std::string reeled = ReeledTogether(outcome); !reeled.empty())
    out << "  " << reeled << "\n";
  else if (!outcome.won && EndedAlike(outcome.lostTries))
    out << "  every pairing and timing ended the same way: " << DescribeEnd(outcome.lostTries.front().end, options)
        << "\n";
  if (!outcome.won || !options.proveLosable) return;
  // The losing try may have been played after the win, and is then missing from the lost tries
  // printed above.
  if (outcome.losing)
    out << "  losable: " << DescribeTry(*outcome.losing, options) << "\n";
  else if (outcome.tutorial)
    out << "  a tutorial: no other pairing or timing lost, and none needs to\n";
  else
    out << "  not shown losable: no other pairing or timing lost\n";
}

void PrintSummary(const std::vector<LevelOutcome>& outcomes, std::ostream& out) {
  int won = 0, firstTry = 0, losable = 0;
  std::string tutorials, notLosable;
  // Adds the separator only before later numbers: 4, then 5, gives "4, 5".
  const auto list = [](std::string& to, int64_t number) { to += (to.empty() ? "" : ", ") + std::to_string(number); };
  for (const LevelOutcome& outcome : outcomes) {
    won += outcome.won ? 1 : 0;
    firstTry += outcome.won && outcome.tries == 1 ? 1 : 0;
    // A level not won still counts in the total, but is neither losable nor listed.
    if (!outcome.won) continue;
    if (outcome.losing)
      ++losable;
    else
      list(outcome.tutorial ? tutorials : notLosable, outcome.levelNumber);
  }
  out << "Won " << won << " of " << outcomes.size() << " levels, " << firstTry << " at the first try; " << losable
      << " shown losable";
  if (!tutorials.empty() || !notLosable.empty()) {
    out << " (";
    // The semicolon is needed only when both groups are printed.
    if (!tutorials.empty()) out << "tutorial: " << tutorials << (notLosable.empty() ? "" : "; ");
    if (!notLosable.empty()) out << "not: " << notLosable;
    out << ")";
  }
  out << ".\n";
}

}  // namespace tl::game
