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

}  // namespace

std::string DescribePairing(const std::vector<int>& pairing) {
  std::string text;
  for (size_t i = 0; i < pairing.size(); ++i) {
    if (i > 0) text += ", ";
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
  if (!outcome.won && outcome.lostTries.size() > 1 &&
      std::all_of(outcome.lostTries.begin(), outcome.lostTries.end(),
                  [&](const LostTry& lost) { return lost.end == outcome.lostTries.front().end; }))
    out << "  every pairing and timing ended the same way: " << DescribeEnd(outcome.lostTries.front().end, options)
        << "\n";
  if (!outcome.won || !options.proveLosable) return;
  if (outcome.losing)
    out << "  losable: " << DescribeTry(*outcome.losing, options) << "\n";
  else
    out << "  not shown losable: no other pairing or timing lost\n";
}

void PrintSummary(const std::vector<LevelOutcome>& outcomes, std::ostream& out) {
  int won = 0, firstTry = 0, losable = 0;
  std::string notLosable;
  for (const LevelOutcome& outcome : outcomes) {
    won += outcome.won ? 1 : 0;
    firstTry += outcome.won && outcome.tries == 1 ? 1 : 0;
    if (!outcome.won) continue;
    if (outcome.losing)
      ++losable;
    else
      notLosable += (notLosable.empty() ? "" : ", ") + std::to_string(outcome.levelNumber);
  }
  out << "Won " << won << " of " << outcomes.size() << " levels, " << firstTry << " at the first try; " << losable
      << " shown losable";
  if (!notLosable.empty()) out << " (not: " << notLosable << ")";
  out << ".\n";
}

}  // namespace tl::game
