// The generator's options "不出重复题", "进位退位" and "填空": unit cases, and a differential check
// of many generated worksheets by an independent checker (question_checker.js, run by node).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <set>

#include "arithmetic_generator.h"

namespace sumwick {
namespace {

// The arguments fill ArithmeticSettings by aggregate initialisation, so their order has to follow
// that struct's declaration order.
ArithmeticSettings Settings(int operands, const char* ops, int min, int max, int maxAnswer,
                            int count) {
  return ArithmeticSettings{operands, QString::fromLatin1(ops), min, max, maxAnswer, count};
}

// The defaults allow any carry behaviour and leave the result blank; every other GenerationOptions
// field keeps its own default.
GenerationOptions Options(std::uint64_t seed, bool unique, CarryRule carry = CarryRule::Any,
                          MissingPart missing = MissingPart::Result) {
  GenerationOptions options;
  options.seed = seed;
  options.unique = unique;
  options.carry = carry;
  options.missing = missing;
  return options;
}

// The grade-one preset "10以内加法": two different numbers 1-9, sums up to 10.
const ArithmeticSettings kAddWithinTen = Settings(2, "+", 1, 9, 10, 100);

TEST(QuestionOptions, FortyDifferentSumsWithinTen) {
  // The 40 is the count of ordered pairs a≠b from 1 to 9 with a+b ≤ 10: a=1 gives 8, a=2 gives 7,
  // then 6, 5, 4, 4, 3, 2 and 1.
  EXPECT_EQ(CountDistinctQuestions(kAddWithinTen, Options(1, true), 1e6), 40);
  // Each sum with either number blank is one more printed question.
  EXPECT_EQ(CountDistinctQuestions(kAddWithinTen,
                                   Options(1, true, CarryRule::Any, MissingPart::Number), 1e6),
            80);
  // Either lets the blank fall on the result or on either number, so each sum yields three
  // prompts: 3 × 40 = 120.
  EXPECT_EQ(CountDistinctQuestions(kAddWithinTen,
                                   Options(1, true, CarryRule::Any, MissingPart::Either), 1e6),
            120);
  // With operands 1 to 1000 there are 1000 × 1000 candidate pairs, above the 1e5 limit passed as
  // the last argument, so no count comes back.
  EXPECT_EQ(CountDistinctQuestions(Settings(2, "+", 1, 1000, 10, 1), Options(1, true), 1e5),
            std::nullopt);  // a million candidates are too many to count
}

TEST(QuestionOptions, UniqueRefusesBeforeGeneratingWhenTooFewAreDifferent) {
  QuestionList list;
  list.Append(QuestionRecord{"1+1", "1+1=", "2", "1+1=2"});
  const GenerationReport report =
      GenerateArithmeticQuestions(kAddWithinTen, Options(5, true), list);
  EXPECT_EQ(report.status, GenerationStatus::Refused);
  EXPECT_EQ(report.attempts, 0);
  EXPECT_TRUE(report.message.contains(QStringLiteral("只能出 40 道不同的题")))
      << report.message.toStdString();
  EXPECT_TRUE(report.message.contains(QStringLiteral("100")));
  EXPECT_EQ(list.Size(), 1);

  // Without the option the same settings repeat questions, as they always did.
  EXPECT_TRUE(GenerateArithmeticQuestions(kAddWithinTen, Options(5, false), list).Succeeded());
}

TEST(QuestionOptions, UniqueTakesEveryDifferentQuestionWhenAskedForAll) {
  ArithmeticSettings settings = kAddWithinTen;
  settings.questionCount = 40;
  QuestionList list;
  // Asking for exactly 40 forces the unique run to produce every possible sum; collecting prompts
  // in a set shows none is missing or repeated.
  ASSERT_TRUE(GenerateArithmeticQuestions(settings, Options(7, true), list).Succeeded());
  std::set<QString> prompts;
  for (const QuestionRecord& q : list) prompts.insert(q.prompt);
  EXPECT_EQ(prompts.size(), 40u);
}

TEST(QuestionOptions, AStalledRunCountsAndRefusesWithThePossibleNumber) {
  // Too many candidates to count up front (98·99), few of them sum to 12 or less.
  const ArithmeticSettings settings = Settings(2, "+", 1, 99, 12, 100);
  // A brute-force recount, independent of the generator, gives the number the refusal must state:
  // 66 ordered pairs sum to 12 or less, minus the 6 with a = b, leaves 60.
  int possible = 0;
  for (int a = 1; a <= 99; ++a) {
    for (int b = 1; b <= 99; ++b) possible += a != b && a + b <= 12 ? 1 : 0;
  }
  QuestionList list;
  const GenerationReport report = GenerateArithmeticQuestions(settings, Options(3, true), list);
  EXPECT_EQ(report.status, GenerationStatus::Refused);
  EXPECT_TRUE(report.message.contains(QStringLiteral("只能出 %1 道不同的题").arg(possible)))
      << report.message.toStdString();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(QuestionOptions, SettingsWithNoQuestionAtAllAreRefused) {
  struct Case {
    const char* name;
    ArithmeticSettings settings;
    CarryRule carry;
  };
  // Operands 1 to 4 sum to at most 8, so none carries. Single digits never borrow. The smallest
  // sum from 5 to 9 is above 3, and any sum of two numbers from 50 up is above 10.
  const Case cases[] = {
      {"NoCarryBelowFive", Settings(2, "+", 1, 4, 100, 10), CarryRule::Some},
      {"NoBorrowBelowTen", Settings(2, "-", 1, 9, 100, 10), CarryRule::Every},
      {"AnswersTooSmall", Settings(2, "+", 5, 9, 3, 10), CarryRule::Any},
      // too many candidates to count up front: counted once the run stalls
      {"AnswersTooSmallStalled", Settings(2, "+", 50, 150, 10, 10), CarryRule::Any},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuestionList list;
    const GenerationReport report =
        GenerateArithmeticQuestions(c.settings, Options(1, false, c.carry), list);
    EXPECT_EQ(report.status, GenerationStatus::Refused);
    EXPECT_TRUE(report.message.contains(QStringLiteral("一道题也出不了")))
        << report.message.toStdString();
    EXPECT_TRUE(list.IsEmpty());
  }
}

TEST(QuestionOptions, GivesUpWithTheNumberOfDifferentQuestionsFound) {
  // Far too many candidates to count; three different numbers up to 100000 rarely sum to 12.
  GenerationOptions options = Options(2, true);
  // The 200 ms effort limit makes the run give up; whatever it found stays in the list, and the
  // message must state that same count.
  options.effortLimit = std::chrono::milliseconds(200);
  QuestionList list;
  const GenerationReport report =
      GenerateArithmeticQuestions(Settings(3, "+", 1, 100000, 12, 100), options, list);
  EXPECT_EQ(report.status, GenerationStatus::GaveUp);
  EXPECT_EQ(list.Size(), report.found);
  EXPECT_TRUE(
      report.message.contains(QStringLiteral("只找到 %1 道符合条件的不同题目").arg(report.found)))
      << report.message.toStdString();
}

// ---- The differential check --------------------------------------------------------------

const char* RuleName(CarryRule rule) {
  // These lower-case names go into the JSON for the checker; the trailing return covers values
  // outside the enumerators.
  switch (rule) {
    case CarryRule::Any:
      return "any";
    case CarryRule::None:
      return "none";
    case CarryRule::Some:
      return "some";
    case CarryRule::Every:
      return "every";
  }
  return "";
}

const char* MissingName(MissingPart missing) {
  switch (missing) {
    case MissingPart::Result:
      return "result";
    case MissingPart::Number:
      return "number";
    case MissingPart::Either:
      return "either";
  }
  return "";
}

// subtractionsLast is copied into the options of each run; count marks rows whose candidate count
// is also sent.
struct CheckedSettings {
  const char* name;
  ArithmeticSettings settings;
  bool subtractionsLast;
  bool count;  // few enough candidates for the checker to count them all as well
};

// Each question goes out as an array of expression, prompt, answer and full text, next to the
// settings and options that produced it, so that one JSON object describes one whole run.
QJsonObject CaseRecord(const QString& name, const CheckedSettings& row,
                       const GenerationOptions& options, const QuestionList& list) {
  const ArithmeticSettings& s = row.settings;
  QJsonArray questions;
  for (const QuestionRecord& q : list) {
    questions.append(QJsonArray{q.expression, q.prompt, q.answer, q.FullText()});
  }
  return QJsonObject{
      {"name", name},
      {"settings", QJsonObject{{"operandCount", s.operandCount},
                               {"operators", s.operators},
                               {"minValue", s.minValue},
                               {"maxValue", s.maxValue},
                               {"maxAnswer", s.maxAnswer},
                               {"questionCount", s.questionCount}}},
      {"subtractionsLast", row.subtractionsLast},
      {"unique", options.unique},
      {"carry", RuleName(options.carry)},
      {"missing", MissingName(options.missing)},
      {"questions", questions},
  };
}

TEST(QuestionOptions, AnIndependentCheckerAgreesOnManySeedsAndSettings) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (node.isEmpty()) GTEST_SKIP() << "node is not installed; the independent check is skipped";

  // The loops below give 10 rows × 4 carry rules × 3 blank choices × 2 uniqueness settings × 2
  // seeds = 480 runs.
  const CheckedSettings rows[] = {
      {"AddWithinTen", Settings(2, "+", 1, 9, 10, 30), false, true},
      {"SubtractWithinTen", Settings(2, "-", 1, 9, 10, 30), false, true},
      {"WithinTwenty", Settings(2, "+-", 1, 20, 20, 30), false, true},
      {"TwoDigitAdditions", Settings(2, "+", 10, 99, 200, 30), false, false},
      {"TwoDigitSubtractions", Settings(2, "-", 10, 99, 99, 30), false, false},
      {"ThreeNumbers", Settings(3, "+-", 1, 30, 100, 30), false, false},
      {"ThreeNumbersSubtractionsLast", Settings(3, "+-", 1, 8, 20, 30), true, true},
      {"AllOperators", Settings(3, "+-*/", 1, 12, 100, 30), false, false},
      {"WithZeros", Settings(3, "+*", 0, 6, 100, 30), false, true},
      {"NegativeNumbers", Settings(2, "+-", -9, 9, 20, 30), false, true},
  };
  const CarryRule rules[] = {CarryRule::Any, CarryRule::None, CarryRule::Some, CarryRule::Every};
  const MissingPart parts[] = {MissingPart::Result, MissingPart::Number, MissingPart::Either};

  QByteArray input;
  int worksheets = 0, refusals = 0;
  for (const CheckedSettings& row : rows) {
    for (CarryRule rule : rules) {
      for (MissingPart part : parts) {
        for (bool unique : {false, true}) {
          for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            // Multiplying by 7919 gives the seeds 7919 and 15838, so each run is reproducible.
            GenerationOptions options = Options(seed * 7919, unique, rule, part);
            options.subtractionsLast = row.subtractionsLast;
            const QString name =
                QStringLiteral("%1/%2/%3/%4/seed%5")
                    .arg(QLatin1String(row.name), QLatin1String(RuleName(rule)),
                         QLatin1String(MissingName(part)),
                         unique ? QStringLiteral("unique") : QStringLiteral("repeats"))
                    .arg(seed);
            QuestionList list;
            const GenerationReport report =
                GenerateArithmeticQuestions(row.settings, options, list);

            QJsonObject record = CaseRecord(name, row, options, list);
            // A refusal must carry either the number of possible questions or the no-question
            // message. refusedWith stores that number, or 0 when no question is possible.
            if (report.status == GenerationStatus::Refused) {
              const auto match =
                  QRegularExpression(QStringLiteral("只能出 (\\d+) 道")).match(report.message);
              const bool none = report.message.contains(QStringLiteral("一道题也出不了"));
              ASSERT_TRUE(match.hasMatch() || none)
                  << name.toStdString() << ": " << report.message.toStdString();
              record.insert("refusedWith", none ? 0 : match.captured(1).toInt());
              ++refusals;
            } else {
              ASSERT_TRUE(report.Succeeded())
                  << name.toStdString() << ": " << report.message.toStdString();
              ++worksheets;
            }
            // The count is taken once per row, rule and blank choice, and only on rows marked as
            // small. value() throws if the count comes back empty, for instance past the 1e6
            // limit.
            if (row.count && unique && seed == 1) {
              record.insert("count", CountDistinctQuestions(row.settings, options, 1e6).value());
            }
            // Compact JSON contains no newline of its own, so one '\n' per record yields a stream
            // with one case per line.
            input += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
          }
        }
      }
    }
  }
  // Both branches must be exercised: over 100 finished worksheets and at least one refusal among
  // the 480 runs.
  EXPECT_GT(worksheets, 100);
  EXPECT_GT(refusals, 0);

  QProcess process;
  // The checker script's path is fixed at compile time from SUMWICK_TEST_SOURCE_DIR.
  process.start(node, {QStringLiteral(SUMWICK_TEST_SOURCE_DIR "/question_checker.js")});
  ASSERT_TRUE(process.waitForStarted());
  process.write(input);
  // Closing the write channel ends node's standard input so the checker can finish; the wait below
  // allows up to 120 seconds.
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(120000));
  // A non-zero exit shows the checker's standard error; disagreements it prints on standard output
  // fail the last check, which expects silence.
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QString faults = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

}  // namespace
}  // namespace sumwick
