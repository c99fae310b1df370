/*
 * Tests reading the launch line from the process arguments and answering the lone info options.
 * TakeLaunchLine joins every argument after the program name with single spaces and empties the
 * secret dollar-separated fields inside the argument buffers themselves. The Arguments helper
 * gives it writable argc/argv storage and lets the test inspect what is left. InfoOptionText
 * answers only a lone --help or --version and returns an empty string for anything else.
 */
#include "shell/launcharguments.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

namespace tarvel::testing {
namespace {

// Writable arguments laid out as a process gets them.
class Arguments {
 public:
  // Each QByteArray's data() detaches it from the caller's copy, so blanking writes only into
  // storage_. pointers_ ends with a null entry as argv does, and Count leaves that entry out.
  explicit Arguments(std::vector<QByteArray> args) : storage_(std::move(args)) {
    for (QByteArray& a : storage_) pointers_.push_back(a.data());
    pointers_.push_back(nullptr);
  }
  int Count() const { return static_cast<int>(storage_.size()); }
  char** Values() { return pointers_.data(); }
  // Argument i as a C string reads it, and every byte after it up to its old length is 0.
  QByteArray Shown(int i) const { return QByteArray(storage_[static_cast<std::size_t>(i)].data()); }
  // True when every byte after the first zero is zero too, so a shortened argument keeps no
  // remains. In the first case the 35-byte argument loses the four bytes of k9 and pw, so bytes 31
  // to 34 must all be zero.
  bool TailZero(int i) const {
    const QByteArray& a = storage_[static_cast<std::size_t>(i)];
    for (qsizetype j = Shown(i).size(); j < a.size(); ++j) {
      if (a[j] != '\0') return false;
    }
    return true;
  }

 private:
  std::vector<QByteArray> storage_;
  std::vector<char*> pointers_;
};

// In the first case the second and tenth fields, k9 and pw, are emptied. When a field runs across
// arguments, as se and cret do, each piece is blanked in its own argument, while the returned line
// rejoins them with a space.
TEST(TakeLaunchLine, ReturnsTheLineAndBlanksTheSecretsInPlace) {
  struct Case {
    const char* what;
    std::vector<QByteArray> args;
    QString line;
    std::vector<QByteArray> shown;  // after the program name
  } cases[] = {
      {"one argument",
       {"tarvel", "alice$k9$h$81$R$5$ph$1080$u$pw$0$$$"},
       "alice$k9$h$81$R$5$ph$1080$u$pw$0$$$",
       {"alice$$h$81$R$5$ph$1080$u$$0$$$"}},
      {"secrets split across arguments",
       {"tarvel", "alice$se", "cret$h$81$Room 1$0$$0$u$p", "w$0$$$"},
       "alice$se cret$h$81$Room 1$0$$0$u$p w$0$$$",
       {"alice$", "$h$81$Room 1$0$$0$u$", "$0$$$"}},
      {"watch line", {"tarvel", "bob$c$h$81$Room$42"}, "bob$c$h$81$Room$42", {"bob$$h$81$Room$42"}},
      {"double-byte text",
       {"tarvel", QString::fromUtf8("小明$密码$h$81$房间$0$$0$$$0$$$").toUtf8()},
       QString::fromUtf8("小明$密码$h$81$房间$0$$0$$$0$$$"),
       {QString::fromUtf8("小明$$h$81$房间$0$$0$$$0$$$").toUtf8()}},
      {"no line", {"tarvel"}, QString(), {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, since the call rewrites the arguments it is given.
    Arguments args(c.args);
    EXPECT_EQ(TakeLaunchLine(args.Count(), args.Values()), c.line);
    EXPECT_EQ(args.Shown(0), "tarvel");
    ASSERT_EQ(static_cast<std::size_t>(args.Count() - 1), c.shown.size());
    for (int i = 1; i < args.Count(); ++i) {
      EXPECT_EQ(args.Shown(i), c.shown[static_cast<std::size_t>(i - 1)]);
      EXPECT_TRUE(args.TailZero(i)) << i;
    }
  }
}

// Only exactly one argument after the program name counts. --help followed by more arguments, or a
// launch line that merely starts with --help, gets an empty answer and so is taken as a launch
// line.
TEST(InfoOptionText, ALoneHelpOrVersionIsAnsweredAndEverythingElseIsALaunchLine) {
  const char* help[] = {"tarvel", "--help"};
  EXPECT_TRUE(InfoOptionText(2, help).startsWith("Usage: tarvel LAUNCH-LINE\n"));
  const char* version[] = {"tarvel", "--version"};
  EXPECT_TRUE(InfoOptionText(2, version).startsWith("tarvel "));
  const struct {
    const char* what;
    std::vector<const char*> args;
  } lines[] = {{"a launch line", {"tarvel", "a$b$h$81$r$0$$0$$$0$$$"}},
               {"--help with more", {"tarvel", "--help", "x"}},
               {"a line that starts with it", {"tarvel", "--help$b$h$81$r$0$$0$$$0$$$"}},
               {"nothing", {"tarvel"}}};
  for (const auto& c : lines) {
    EXPECT_EQ(InfoOptionText(static_cast<int>(c.args.size()), c.args.data()), QString()) << c.what;
  }
}

}  // namespace
}  // namespace tarvel::testing
