/*
 * Checks that a particle chain keeps its rest length exact while that length changes. Each test
 * lays a chain out between two points, calls SetRestLength, and compares RestLength with the sum
 * over the links. The tests also fix where particles come and go: near the start, so that those at
 * the far end stay put.
 */
#include "platform/rope/particle_chain.h"

#include <gtest/gtest.h>

namespace tl::rope {
namespace {

float SumOfRests(const ParticleChain& chain) {
  float sum = 0.0f;
  for (size_t i = 0; i < chain.LinkCount(); ++i) sum += chain.LinkRest(i);
  return sum;
}

TEST(ParticleChain, LayoutSpreadsParticlesAtTheSpacingFromStartToEnd) {
  ParticleChain chain;
  chain.Layout(Vec3(0, 0, 0), Vec3(0, 0, 10), 10.0f, 0.25f);
  // Ten units at a spacing of 0.25 make 40 links, and 40 links join 41 particles.
  EXPECT_EQ(chain.Count(), 41u);
  EXPECT_FLOAT_EQ(chain.RestLength(), 10.0f);
  EXPECT_NEAR(SumOfRests(chain), 10.0f, 1e-4f);
  EXPECT_EQ(chain.position.front(), Vec3(0, 0, 0));
  EXPECT_NEAR(chain.position.back().z, 10.0f, 1e-4f);
  for (size_t i = 1; i < chain.Count(); ++i) EXPECT_GT(chain.position[i].z, chain.position[i - 1].z);
}

TEST(ParticleChain, ChangingTheLengthKeepsTheEndParticlesAndSetsTheRestExactly) {
  ParticleChain chain;
  chain.Layout(Vec3(0, 0, 0), Vec3(0, 0, 5), 5.0f, 0.25f);
  const Vec3 end = chain.position.back();
  const Vec3 beforeEnd = chain.position[chain.Count() - 2];
  struct Case {
    float length;
  };
  // The cases run on one chain, so each starts from the length the one before it left.
  for (const Case c : {Case{3.0f}, Case{7.3f}, Case{12.0f}, Case{5.0f}, Case{0.1f}, Case{0.0f}}) {
    chain.SetRestLength(c.length);
    EXPECT_FLOAT_EQ(chain.RestLength(), c.length);
    EXPECT_NEAR(SumOfRests(chain), c.length, 1e-4f) << c.length;
    EXPECT_EQ(chain.position.back(), end);
    // With only two particles left, Count() - 2 is the start particle and no longer the end's
    // neighbour.
    if (chain.Count() > 2) {
      EXPECT_EQ(chain.position[chain.Count() - 2], beforeEnd) << c.length;
    }
    // Every link but the cursor's keeps the spacing while the rope is long enough for that.
    for (size_t i = 0; i < chain.LinkCount(); ++i) {
      if (i != chain.CursorLink() && c.length >= 0.5f) {
        EXPECT_FLOAT_EQ(chain.LinkRest(i), 0.25f);
      }
    }
  }
}

TEST(ParticleChain, RepeatedSmallPullsAndReleasesDoNotDrift) {
  ParticleChain chain;
  chain.Layout(Vec3(0), Vec3(0, 0, 8), 8.0f, 0.25f);
  float expected = 8.0f;
  for (int i = 0; i < 5000; ++i) {
    // i / 2 gives a pull and the release after it the same amount, between 0.013 and 0.091, so the
    // length comes back to about 8 after each pair.
    const float amount = 0.013f * static_cast<float>(1 + (i / 2) % 7);
    const float next = i % 2 == 0 ? chain.RestLength() + amount : chain.RestLength() - amount;
    chain.SetRestLength(next);
    expected = next;
    // Compared exactly: RestLength() must return the value that was set, while the sum of the
    // links may be off by rounding.
    ASSERT_EQ(chain.RestLength(), expected);
  }
  EXPECT_NEAR(SumOfRests(chain), chain.RestLength(), 1e-3f);
}

TEST(ParticleChain, NegativeLengthsClampAtZeroAndTheEndsRemain) {
  ParticleChain chain;
  chain.Layout(Vec3(0), Vec3(0, 0, 2), 2.0f, 0.25f, 1, 2);
  chain.SetRestLength(-3.0f);
  EXPECT_EQ(chain.RestLength(), 0.0f);
  EXPECT_EQ(chain.Count(), 3u);
  EXPECT_EQ(SumOfRests(chain), 0.0f);
}

TEST(ParticleChain, NewParticlesAppearNextToTheStartGroup) {
  ParticleChain chain;
  chain.Layout(Vec3(0), Vec3(0, 0, 1), 1.0f, 0.25f);
  const auto count = chain.Count();
  chain.SetRestLength(1.5f);
  // Growing from 1.0 to 1.5 adds two spacings of 0.25, hence two particles.
  EXPECT_EQ(chain.Count(), count + 2);
  // Inserted on the cursor link's line, between the start and the old second particle.
  EXPECT_GE(chain.position[1].z, 0.0f);
  EXPECT_LE(chain.position[1].z, chain.position[2].z);
}

}  // namespace
}  // namespace tl::rope
