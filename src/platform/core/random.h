#pragma once
// Seedable random numbers (xoshiro256**), the same sequence on every machine for a given seed.

#include <cstdint>

namespace airtime {

class Random {
 public:
  static void Seed(uint64_t seed);
  // A seed from the operating system's entropy source, different in every call and every run.
  static uint64_t EntropySeed();
  // An integer in [min, max): min inclusive, max exclusive; min when max <= min.
  static int Range(int min, int max);
  // A float in [min, max].
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static uint64_t Next();
};

}  // namespace airtime
