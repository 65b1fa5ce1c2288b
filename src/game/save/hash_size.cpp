/*
 * Replays the growth of a hash table from size 3 until it holds the count. Each step doubles the
 * size and asks PrimeAtLeast for a prime, from the table or by search past its end. The 64-bit
 * arithmetic keeps a doubled 32-bit size from overflowing.
 */
#include "game/save/hash_size.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tl::game::nrbf {
namespace {

// The standard dictionary's table of sizes.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Past the table the standard dictionary takes the next prime that is not one more than a multiple of 101.
constexpr std::int64_t kHashPrime = 101;

// Trial division by odd numbers; the bound includes the square root itself, so 9 is caught by 3.
bool IsPrime(std::int64_t candidate) {
  if (candidate % 2 == 0) return candidate == 2;
  for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
    if (candidate % divisor == 0) return false;
  return true;
}

std::int64_t PrimeAtLeast(std::int64_t minimum) {
  const auto* it = std::lower_bound(kPrimes.begin(), kPrimes.end(), minimum);
  if (it != kPrimes.end()) return *it;
  // Setting the low bit makes the start odd, and steps of 2 then skip the even numbers.
  for (std::int64_t candidate = minimum | 1; candidate < std::numeric_limits<std::int32_t>::max(); candidate += 2)
    if (IsPrime(candidate) && (candidate - 1) % kHashPrime != 0) return candidate;
  return std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::int32_t DictionaryHashSize(std::int64_t count) {
  if (count <= 0) return 0;
  // For a count of 8 the size goes from 3 to 7 (at or above 6), then to 17 (at or above 14).
  std::int64_t size = kPrimes.front();
  while (size < count && size < std::numeric_limits<std::int32_t>::max()) size = PrimeAtLeast(2 * size);
  return static_cast<std::int32_t>(size);
}

}  // namespace tl::game::nrbf
