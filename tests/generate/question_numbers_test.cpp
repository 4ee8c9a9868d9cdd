/*
 * Checks ReadQuestionNumbers against a sheet of 20 questions. Spaces, ASCII or full-width commas
 * and 、 all separate numbers, the result comes back sorted with duplicates dropped, and blank text
 * gives an empty list. Numbers outside 1 to 20 are refused with the question named in the error,
 * while tokens that are not whole numbers are refused by quoting the token.
 */
#include "question_numbers.h"

#include <gtest/gtest.h>

namespace sumwick {
namespace {

TEST(QuestionNumbers, ReadsTheWaysATeacherTypesThem) {
  const struct {
    const char* text;
    std::vector<int> numbers;
  } cases[] = {
      {"3 7 12", {3, 7, 12}},     {"12,3,7", {3, 7, 12}},  {"3、7、12", {3, 7, 12}},
      {"3，7， 12 ", {3, 7, 12}}, {"7 7 3", {3, 7}},       {"", {}},
      {"  ", {}},                 {"1 20", {1, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome<std::vector<int>> read = ReadQuestionNumbers(QString::fromUtf8(c.text), 20);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read.value(), c.numbers);
  }
}

TEST(QuestionNumbers, RefusesWhatIsNotAQuestionOfTheSheet) {
  const struct {
    const char* text;
    const char* named;
  } cases[] = {{"3 21", "第21题"}, {"0", "第0题"}, {"3 x", "“x”"}, {"-2", "第-2题"}, {"2.5", "“2.5”"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Outcome<std::vector<int>> read = ReadQuestionNumbers(QString::fromUtf8(c.text), 20);
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.named))) << read.error().toStdString();
  }
}

}  // namespace
}  // namespace sumwick
