/*
 * Tests FairSheetSource, which wraps another SheetSource. The first sheet made serves as the
 * reference, and every sheet returned must match it position by position in QuestionSignature, and
 * so in the difficulty profile. When no matching sheet appears among kFairCandidateSheets
 * candidates, the source fails with GaveUp and names what was missing.
 */
#include "fair_sheet_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "question_features.h"
#include "question_profile.h"

namespace sumwick {
namespace {

// Unlike the bare expression, parts.answer is filled in too, for the features that are computed
// from it.
QuestionRecord Addition(qint64 a, qint64 b) {
  QuestionRecord q;
  q.expression = QString::number(a) + u'+' + QString::number(b);
  q.prompt = q.expression + u'=';
  q.parts.numbers = {a, b};
  q.parts.operators = QStringLiteral("+");
  q.parts.answer = a + b;
  return q;
}

// A source of one-question sheets that carry on the first sheet it makes (the fair source's
// reference) and never again: no other sheet can match its profile.
SheetSource CarriesOnlyOnce(std::shared_ptr<int> made) {
  SheetSource source;
  source.fingerprint = QStringLiteral("carries once");
  // The counter is shared with the test so it can count the calls; the progress argument is
  // ignored.
  source.make = [made](std::uint64_t seed, const GenerationProgress&) {
    Worksheet sheet;
    sheet.seed = seed;
    sheet.questions.Append((*made)++ == 0 ? Addition(38, 47) : Addition(32, 47));
    return Outcome<Worksheet>(std::move(sheet));
  };
  return source;
}

TEST(FairSheetSource, AProfileNoOtherSheetCanMatchFailsAfterABoundedSearchNamingWhatIsMissing) {
  auto made = std::make_shared<int>(0);
  const SheetSource fair = FairSheetSource(CarriesOnlyOnce(made));
  const Outcome<Worksheet> sheet = fair.Make(5);
  ASSERT_FALSE(sheet.ok());
  EXPECT_EQ(sheet.kind(), FailureKind::GaveUp);
  EXPECT_TRUE(sheet.error().contains(QStringLiteral("进位加法 1题"))) << sheet.error().toStdString();
  // One call makes the reference, and then each of the kFairCandidateSheets candidates is one more
  // call before giving up.
  EXPECT_EQ(*made, 1 + kFairCandidateSheets);
}

TEST(FairSheetSource, EverySheetHasTheSignaturesOfTheReferenceInItsPlaces) {
  ArithmeticSettings settings;
  settings.operandCount = 2;
  settings.operators = QStringLiteral("+-");
  settings.minValue = 0;
  settings.maxValue = 100;
  settings.questionCount = 30;
  GenerationOptions options;
  options.unique = true;
  const SheetSource plain = ArithmeticSheetSource(settings, options, 10);
  const SheetSource fair = FairSheetSource(plain);
  EXPECT_NE(fair.fingerprint, plain.fingerprint);  // a fair sheet's code is not a plain one's
  const Outcome<Worksheet> first = fair.Make(1);
  ASSERT_TRUE(first.ok()) << first.error().toStdString();
  // Each later seed must give the same signature at every 1-based position as seed 1, and the same
  // profile text.
  for (const std::uint64_t seed : {2u, 3u, 99u}) {
    const Outcome<Worksheet> other = fair.Make(seed);
    ASSERT_TRUE(other.ok()) << other.error().toStdString();
    QStringList prompts;
    for (int k = 1; k <= 30; ++k) {
      EXPECT_EQ(QuestionSignature(other.value().questions.At(k)),
                QuestionSignature(first.value().questions.At(k)));
      prompts << other.value().questions.At(k).prompt;
    }
    prompts.removeDuplicates();
    EXPECT_EQ(prompts.size(), 30);  // no repeats, as the settings ask
    EXPECT_EQ(ProfileText(other.value().questions), ProfileText(first.value().questions));
  }
}

TEST(QuestionProfile, CountsEachDifficultyInTheOrderOfTheFeatureNames) {
  QuestionList questions;
  // 32+47 and 1+2 do not carry, while 38+47 and 9+9 do. The counts are listed in the order of the
  // feature names, and FairProfileLine puts a heading in front of the same text.
  for (const QuestionRecord& q : {Addition(32, 47), Addition(38, 47), Addition(1, 2),
                                  Addition(9, 9)})
    questions.Append(q);
  EXPECT_EQ(ProfileText(questions), QStringLiteral("不进位加法 2题，进位加法 2题"));
  EXPECT_EQ(FairProfileLine(questions), QStringLiteral("难度一致：不进位加法 2题，进位加法 2题"));
}

}  // namespace
}  // namespace sumwick
