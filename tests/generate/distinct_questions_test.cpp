#include "distinct_questions.h"

#include <gtest/gtest.h>

namespace sumwick {
namespace {

TEST(DistinctQuestions, AdmitsEachPrintedQuestionOnce) {
  DistinctQuestions distinct;
  EXPECT_TRUE(distinct.Admit(QuestionRecord{"4+3", "4+3=", "7", "4+3=7"}));
  EXPECT_TRUE(distinct.Admit(QuestionRecord{"3+4", "3+4=", "7", "3+4=7"}));  // prints differently
  EXPECT_FALSE(distinct.Admit(QuestionRecord{"4+3", "4+3=", "7", "4+3=7"}));
  // The printed question decides, not the hidden number or the answer.
  EXPECT_TRUE(distinct.Admit(QuestionRecord{"3+7", "3+(    )=10", "7", "3+7=10"}));
  EXPECT_FALSE(distinct.Admit(QStringLiteral("3+(    )=10")));
  EXPECT_TRUE(distinct.Contains(QStringLiteral("4+3=")));
  EXPECT_FALSE(distinct.Contains(QStringLiteral("4+4=")));
  EXPECT_EQ(distinct.Size(), 3);
}

}  // namespace
}  // namespace sumwick
