// The debug input: what each typed text hands to a target's float, int and bool contracts, in that order;
// the same under a process locale with a decimal comma; a SetValue that throws ends the input silently.
#include <charconv>
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/devtools/debug_input.h"
#include "game/devtools/i_debuggable.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

class Tunable final : public Component,
                      public IDebuggable<float>,
                      public IDebuggable<int>,
                      public IDebuggable<bool> {
 public:
  void SetValue(float value) override {
    char digits[32];
    calls.push_back("float " + std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr));
    if (throwOnFloat) throw std::runtime_error("under development");
  }
  void SetValue(int value) override { calls.push_back("int " + std::to_string(value)); }
  void SetValue(bool value) override { calls.push_back(value ? "bool true" : "bool false"); }
  std::vector<std::string> calls;
  bool throwOnFloat = false;
};

/// A C++ locale that writes numbers the German way: 1.234,5.
struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class DebugInputTest : public testing::HeadlessTest {
 protected:
  DebugInputTest() {
    SceneObject& root = World().BeginBuild("debug input");
    SceneObject& target = World().CreateObject("Rope Stiffness", &root);
    tunable = &target.AddComponent<Tunable>();
    field = &root.AddComponent<ui::InputField>();
    placeholder = &World().CreateObject("placeholder", &root).AddComponent<ui::Text>();
    DebugInput& input = root.AddComponent<DebugInput>();
    input._debugTarget = &target;
    input._inputField = field;
    input._placeHolderText = placeholder;
    World().EndBuild(root);
  }
  std::vector<std::string> Enter(const std::string& text) {
    tunable->calls.clear();
    field->SetText("");
    field->Focus();
    field->TakeKeys(text, false, true);  // typed, then Enter
    return tunable->calls;
  }
  Tunable* tunable = nullptr;
  ui::InputField* field = nullptr;
  ui::Text* placeholder = nullptr;
};

struct Case {
  const char* typed;
  std::vector<std::string> calls;
};
const Case kCases[] = {
    {"1.5", {"float 1.5", "int 2", "bool true"}},
    {"0", {"float 0", "int 0", "bool false"}},
    {"abc", {}},
    {"", {}},
    {"2.5", {"float 2.5", "int 2", "bool true"}},  // a half goes to the even neighbour
    {"3.5", {"float 3.5", "int 4", "bool true"}},
    {"-2.5", {"float -2.5", "int -2", "bool true"}},
    {" \t+1,234.5e-1 ", {"float 123.45", "int 123", "bool true"}},  // white space, sign, thousands, exponent
    {"1,5", {"float 15", "int 15", "bool true"}},                   // ',' only ever groups thousands
    {"-0.4", {"float -0.4", "int 0", "bool true"}},
    {"3e9", {"float 3e+09", "int 2147483647", "bool true"}},  // beyond the 32-bit range: held to its end
    {"-1e39", {"float -inf", "int -2147483648", "bool true"}},  // beyond a float: an infinity
    {"1e-50", {"float 0", "int 0", "bool false"}},
    {"1e99999999", {"float inf", "int 2147483647", "bool true"}},  // an exponent too long for an int
    {"0.0e999", {"float 0", "int 0", "bool false"}},
    {"NaN", {}},
    {"Infinity", {}},
    {"1.2.3", {}},
    {"1e", {}},
    {",5", {}},
    {"1,,5", {}},
    {"- 1", {}},
};

TEST_F(DebugInputTest, TypedTextReachesTheFloatIntAndBoolContractsInOrder) {
  EXPECT_EQ(placeholder->text, "Rope Stiffness") << "the placeholder names the target";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Enter(c.typed), c.calls);
  }
  EXPECT_TRUE(Logged().empty()) << "nothing is logged, not even for text that is not a number";
}

TEST_F(DebugInputTest, TheProcessLocaleDoesNotChangeHowNumbersRead) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) break;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Enter(c.typed), c.calls);
  }
  std::setlocale(LC_NUMERIC, previousC.c_str());
  std::locale::global(previous);
}

TEST_F(DebugInputTest, ASetValueThatThrowsEndsTheInputSilently) {
  tunable->throwOnFloat = true;
  EXPECT_EQ(Enter("7"), (std::vector<std::string>{"float 7"})) << "the int and bool contracts are skipped";
  EXPECT_TRUE(Logged().empty());
}

}  // namespace
}  // namespace tl::game
