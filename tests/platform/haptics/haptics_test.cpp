// The haptics front door: requests reach the installed backend, and numbers no motor can play do not.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/haptics/haptics.h"

namespace tl {
namespace {

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<RecordingHaptics>();
    recording = owned.get();
    haptics::SetBackend(std::move(owned));
  }
  void TearDown() override { haptics::SetBackend(nullptr); }

  RecordingHaptics* recording = nullptr;
};

TEST_F(HapticsTest, AConstantVibrationWithANaNIsRefused) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  haptics::PlayConstant(0.5f, 0.5f, kNaN);
  haptics::PlayConstant(kNaN, 0.5f, 1.0f);
  haptics::PlayConstant(0.5f, kNaN, 1.0f);
  EXPECT_TRUE(recording->requests.empty());
  haptics::PlayConstant(0.5f, 0.25f, 2.0f);
  ASSERT_EQ(recording->requests.size(), 1u);
  EXPECT_EQ(recording->requests[0].duration, 2.0f);
}

}  // namespace
}  // namespace tl
