/*
 * Tests PatternMatcher, which runs a regular expression over a text. It keeps the matches for
 * 1-based lookup through MatchText and can Replace them all. A later Execute discards earlier
 * results, and a failed one leaves neither matches nor text.
 */
#include "pattern_matcher.h"

#include <gtest/gtest.h>

namespace sumwick {
namespace {

TEST(PatternMatcher, FindsSubtractedNumbersAndRemovesThem) {
  PatternMatcher matcher;
  ASSERT_TRUE(matcher.Execute(QStringLiteral("\\-\\d+"), QStringLiteral("5-8+7-2")));
  ASSERT_EQ(matcher.Count(), 2);
  EXPECT_EQ(matcher.MatchText(1), "-8");
  EXPECT_EQ(matcher.MatchText(2), "-2");
  // An index past Count gives an empty string.
  EXPECT_EQ(matcher.MatchText(3), "");
  EXPECT_EQ(matcher.Replace({}), "5+7");
}

TEST(PatternMatcher, NoMatchStillSucceeds) {
  PatternMatcher matcher;
  ASSERT_TRUE(matcher.Execute(QStringLiteral("\\-\\d+"), QStringLiteral("5+7")));
  EXPECT_EQ(matcher.Count(), 0);
  EXPECT_EQ(matcher.Replace({}), "5+7");
}

TEST(PatternMatcher, SecondExecuteForgetsTheFirst) {
  PatternMatcher matcher;
  matcher.Execute(QStringLiteral("\\d"), QStringLiteral("1a2b3"));
  matcher.Execute(QStringLiteral("b"), QStringLiteral("abc"));
  EXPECT_EQ(matcher.Count(), 1);
  EXPECT_EQ(matcher.Replace(QStringLiteral("-")), "a-c");
}

TEST(PatternMatcher, InvalidPatternFails) {
  PatternMatcher matcher;
  EXPECT_FALSE(matcher.Execute(QStringLiteral("("), QStringLiteral("abc")));
  EXPECT_EQ(matcher.Count(), 0);
  // After an invalid pattern, Replace gives an empty string, not the input text.
  EXPECT_EQ(matcher.Replace({}), "");
}

}  // namespace
}  // namespace sumwick
