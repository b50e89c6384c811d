/*
 * Produces pseudo-random numbers with xoshiro256** from one shared state. Seed expands a single
 * value into that state with SplitMix64, so equal seeds repeat the same sequence. Integer and
 * float draws both advance it through Next, so one extra draw shifts all later results.
 */
#include "platform/core/random.h"

#include <random>

namespace airtime {
namespace {
uint64_t gState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  for (uint64_t& s : gState) s = SplitMix(seed);
}

uint64_t Random::EntropySeed() {
  // random_device reads the kernel's generator (getrandom) here and the browser's in a web page.
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

uint64_t Random::Next() {
  uint64_t result = Rotl(gState[1] * 5, 7) * 9;
  uint64_t t = gState[1] << 17;
  gState[2] ^= gState[0];
  gState[3] ^= gState[1];
  gState[1] ^= gState[2];
  gState[0] ^= gState[3];
  gState[2] ^= t;
  gState[3] = Rotl(gState[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  // The upper bound is exclusive, and an empty range returns min without advancing the state.
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // The limit is a multiple of span; for span 10 the top five 64-bit values are redrawn.
  do r = Next();
  while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

// Uses 24 bits, which a float holds exactly; both 0 and 1 can occur.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace airtime
