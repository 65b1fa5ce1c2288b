/*
 * Checks how field values become render types through FieldCodec: colours from hex text or number
 * lists, primitives from their names. Read returns whether it succeeded, and a refusal has to
 * leave a message in error. The last test covers a primitive value that no name stands for.
 */
#include <gtest/gtest.h>

#include "platform/render/null_renderer.h"
#include "platform/render/render_fields.h"
#include "support/field_values.h"

namespace tl::render {
namespace {

using testing::Numbers;
using testing::Text;

TEST(RenderFieldsTest, ColoursReadFromHexOrNumbers) {
  struct Case {
    FieldValue value;
    std::optional<Color> expected;
  };
  // Hex digits are read in pairs, in either case: 80 is 128, so 128 / 255 or about 0.502. Without
  // a fourth component alpha is 1.
  const Case cases[] = {
      {Text("#FF8000"), Color{1, 128 / 255.0f, 0, 1}},
      {Text("#ff800080"), Color{1, 128 / 255.0f, 0, 128 / 255.0f}},
      {Numbers({0.2, 0.4, 0.6}), Color{0.2f, 0.4f, 0.6f, 1}},
      {Numbers({0.2, 0.4, 0.6, 0.5}), Color{0.2f, 0.4f, 0.6f, 0.5f}},
      {Text("#GG0000"), std::nullopt},
      {Text("red"), std::nullopt},
      {Text("#FF80"), std::nullopt},
      {Numbers({1, 2}), std::nullopt},
      {FieldValue{}, std::nullopt},
  };
  for (const Case& c : cases) {
    Color out;
    std::string error;
    const bool read = FieldCodec<Color>::Read(c.value, out, error);
    ASSERT_EQ(read, c.expected.has_value()) << c.value.text << error;
    if (read) {
      EXPECT_NEAR(out.r, c.expected->r, 1e-6f);
      EXPECT_NEAR(out.g, c.expected->g, 1e-6f);
      EXPECT_NEAR(out.b, c.expected->b, 1e-6f);
      EXPECT_NEAR(out.a, c.expected->a, 1e-6f);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(RenderFieldsTest, PrimitivesReadByName) {
  Primitive out = Primitive::Box;
  std::string error;
  EXPECT_TRUE(FieldCodec<Primitive>::Read(Text("Capsule"), out, error));
  EXPECT_EQ(out, Primitive::Capsule);
  // Names match by exact case, and the message has to quote the rejected one.
  EXPECT_FALSE(FieldCodec<Primitive>::Read(Text("capsule"), out, error));
  EXPECT_NE(error.find("capsule"), std::string::npos);
}

TEST(RenderFieldsTest, APrimitiveNumberPastTheLastKindDrawsABox) {
  NullRenderer renderer;
  // The cast yields a value outside the named kinds; equal handles show that it shares the box's
  // mesh.
  EXPECT_EQ(renderer.PrimitiveMesh(static_cast<Primitive>(7)), renderer.PrimitiveMesh(Primitive::Box));
}

}  // namespace
}  // namespace tl::render
