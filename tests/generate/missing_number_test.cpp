/*
 * Tests missing-number questions. BlankableNumbers lists the 0-based positions of the numbers that
 * can be blanked out with exactly one value fitting the blank. MakeMissingNumberRecord blanks the
 * number at a given position in the printed question and makes it the answer.
 */
#include "missing_number.h"

#include <gtest/gtest.h>

namespace sumwick {
namespace {

struct BlankableCase {
  const char* expression;
  std::vector<int> blankable;
};

TEST(BlankableNumbers, OnlyWhereExactlyOneNumberFits) {
  // In "12-3*0*2+1", the 3 and the 2 are multiplied by 0, so any value would fit their blank. Only
  // positions 0, 2 and 4 are listed.
  const BlankableCase cases[] = {
      {"3+7", {0, 1}},
      {"6*7", {0, 1}},
      {"5*0", {1}},  // "(    )×0=0" fits every number; "5×(    )=0" only 0
      {"0*5", {0}},
      {"0/5", {0}},       // "0÷(    )=0" fits every number but 0
      {"3+0*5", {0, 1}},  // 0 can be blank: 3+(    )×5=3
      {"0*0+4", {2}},     // each 0 hides behind the other
      {"12-3*0*2+1", {0, 2, 4}},
      {"7", {0}},
      {"5--3", {0, 1}},  // a negative number after an operator
      {"-4+9", {0, 1}},
  };
  for (const BlankableCase& c : cases) {
    EXPECT_EQ(BlankableNumbers(QString::fromLatin1(c.expression)), c.blankable) << c.expression;
  }
}

struct RecordCase {
  const char* expression;
  const char* result;
  int index;
  const char16_t* prompt;
  const char* answer;
  const char16_t* fullText;
};

TEST(MakeMissingNumberRecord, BlankInThePrintedQuestionAndTheMissingNumberAsAnswer) {
  // The answer keeps the sign of the hidden number ("-3"). The prompt and the full text are shown
  // in display form, with the negative number in parentheses.
  const RecordCase cases[] = {
      {"3+7", "10", 1, u"3+(    )=10", "7", u"3+7=10"},
      {"9-4", "5", 0, u"(    )-4=5", "9", u"9-4=5"},
      {"6*7", "42", 1, u"6×(    )=42", "7", u"6×7=42"},
      {"12+7*3-5", "28", 2, u"12+7×(    )-5=28", "3", u"12+7×3-5=28"},
      {"56/8", "7", 0, u"(    )÷8=7", "56", u"56÷8=7"},
      {"5--3", "8", 1, u"5-(    )=8", "-3", u"5-(-3)=8"},
      {"5--3*2", "11", 0, u"(    )-(-3)×2=11", "5", u"5-(-3)×2=11"},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.expression);
    const QuestionRecord record = MakeMissingNumberRecord(QString::fromLatin1(c.expression),
                                                          QString::fromLatin1(c.result), c.index);
    EXPECT_EQ(record.expression, QString::fromLatin1(c.expression));
    EXPECT_EQ(record.prompt, QString::fromUtf16(c.prompt));
    EXPECT_EQ(record.answer, QString::fromLatin1(c.answer));
    EXPECT_EQ(record.FullText(), QString::fromUtf16(c.fullText));
  }
}

}  // namespace
}  // namespace sumwick
