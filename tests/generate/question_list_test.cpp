/*
 * Checks that QuestionList stores its own copy of each appended record, keeps insertion order with
 * At indices starting at 1, accepts the same record twice, and is empty after Clear.
 */
#include "question_list.h"

#include <gtest/gtest.h>

namespace sumwick {
namespace {

TEST(QuestionList, KeepsIndependentCopiesInOrderAndAllowsRepeats) {
  QuestionList list;
  QuestionRecord record{"3+6", "3+6=", "9", "3+6=9"};
  list.Append(record);
  record.expression = "changed";
  list.Append(list.At(1));
  ASSERT_EQ(list.Size(), 2);
  EXPECT_EQ(list.At(1).expression, "3+6");
  EXPECT_EQ(list.At(1), list.At(2));
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace sumwick
