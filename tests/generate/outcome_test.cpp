#include "outcome.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace sumwick {
namespace {

// Before the outcome type an empty message meant success; a failure must stay one without it.
TEST(Outcome, AFailureWithoutAMessageIsStillAFailure) {
  const Outcome<void> step = Failure{};
  EXPECT_FALSE(step.ok());
  const Outcome<QStringList> names = Failure{};
  EXPECT_FALSE(names.ok());
  const Outcome<void> passedOn = names.failure();
  EXPECT_FALSE(passedOn.ok());
}

// A loop over the value of an outcome returned by a call: the value must outlive the temporary
// outcome (the sanitizer build sees a dangling one).
TEST(Outcome, TheValueOfATemporaryOutcomeCanBeLoopedOver) {
  const auto make = [] { return Outcome<QStringList>(QStringList{"甲", "乙", "丙"}); };
  QStringList seen;
  for (const QString& name : make().value()) seen << name;
  EXPECT_EQ(seen, (QStringList{"甲", "乙", "丙"}));
}

}  // namespace
}  // namespace sumwick
