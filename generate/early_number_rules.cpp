// The rules of counting, neighbouring numbers and comparing.
#include <array>

#include "rule_records.h"

namespace sumwick::rules {

// n dots, n from 1 to 5 (choice 0) or to 10 (choice 1).
std::optional<QuestionRecord> CountDots(RuleDraw& d) {
  const int n = d.random.RandomInRange(1, ChoiceOf(d, 0, 2) == 0 ? 5 : 10);
  QuestionRecord record;
  record.prompt = QString(n, u'●');
  record.expression = record.prompt;
  record.answer = QString::number(n);
  record.ownFullText = record.prompt + u'=' + record.answer;
  record.parts.shape = QuestionShape::Count;
  record.parts.numbers = {n};
  record.parts.answer = qint64{n};
  return record;
}

// The numbers just before and after n, n from 1 to 9 (choice 0) or to 19 (choice 1).
std::optional<QuestionRecord> NeighbourNumbers(RuleDraw& d) {
  const int n = d.random.RandomInRange(1, ChoiceOf(d, 0, 2) == 0 ? 9 : 19);
  const Blanks neighbours{{n - 1, n + 1}};
  QuestionRecord record;
  record.prompt = kBlank + u',' + QString::number(n) + u',' + kBlank;
  record.expression = record.prompt;
  record.answer = AnswerText(neighbours);
  record.ownFullText = QStringLiteral("%1,%2,%3").arg(n - 1).arg(n).arg(n + 1);
  record.parts.shape = QuestionShape::Neighbours;
  record.parts.numbers = {n};
  record.parts.answer = neighbours;
  return record;
}

namespace {

// One comparison in five has equal sides, as the textbook's exercises have about as many: a draw
// decides that first; the unequal draws that come out equal are drawn again.
bool DrawEqual(RandomSource& random) { return random.RandomInRange(0, 4) == 0; }

// Two numbers from 0 to `most`.
std::optional<QuestionRecord> TwoNumbers(RandomSource& random, int most) {
  const bool equal = DrawEqual(random);
  const int a = random.RandomInRange(0, most);
  const int b = equal ? a : random.RandomInRange(0, most);
  if (!equal && a == b) return std::nullopt;
  return ComparisonRecord(std::array{a}, u"", a, b);
}

}  // namespace

// a○b, a and b 0 to 10.
std::optional<QuestionRecord> CompareWithinTen(RuleDraw& d) { return TwoNumbers(d.random, 10); }

// a○b, a and b 0 to 100; the planned half have an expression on the left instead: a two-digit
// number plus or minus a one-digit number or a multiple of ten (the sums and differences of the
// same term), the result 0 to 100, against a number at most 9 from its value ("30+5○36").
std::optional<QuestionRecord> CompareWithinHundred(RuleDraw& d) {
  if (!d.regroup) return TwoNumbers(d.random, 100);
  const bool plus = d.random.RandomInRange(0, 1) == 0;
  const int pick = d.random.RandomInRange(1, 18);  // 1 to 9, then 10 to 90
  const int b = pick <= 9 ? pick : 10 * (pick - 9);
  const int a = d.random.RandomInRange(10, 99);
  const int value = plus ? a + b : a - b;
  const bool equal = DrawEqual(d.random);
  const int offset = d.random.RandomInRange(1, 18);  // -9 to -1, then 1 to 9
  const int right = equal ? value : value + (offset <= 9 ? offset - 10 : offset - 9);
  if (value < 0 || value > 100 || right < 0 || right > 100) return std::nullopt;
  return ComparisonRecord(std::array{a, b}, plus ? u"+" : u"-", value, right);
}

}  // namespace sumwick::rules
