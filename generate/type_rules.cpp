#include "type_rules.h"

#include <algorithm>
#include <vector>

#include "carry_borrow.h"
#include "distinct_questions.h"
#include "effort_watch.h"

namespace sumwick {
namespace {

// One question: two or three numbers and the operators between them.
struct Terms {
  int n[3] = {0, 0, 0};
  char op[2] = {'+', '+'};
  int count = 2;

  int Value() const {
    int v = n[0];
    for (int i = 1; i < count; ++i) v = op[i - 1] == '+' ? v + n[i] : v - n[i];
    return v;
  }
  // Every result from left to right, the answer included, lies in [lo, hi].
  bool RunningWithin(int lo, int hi) const {
    int v = n[0];
    for (int i = 1; i < count; ++i) {
      v = op[i - 1] == '+' ? v + n[i] : v - n[i];
      if (v < lo || v > hi) return false;
    }
    return true;
  }
  // A number added and taken away again next to it ("5+5-5", "3-4+4"), the first number counting
  // as added ("8-8+7"): such a question asks for no arithmetic at that step.
  bool UndoesItself() const {
    for (int i = 1; i < count; ++i) {
      const char before = i == 1 ? '+' : op[i - 2];
      if (n[i] == n[i - 1] && op[i - 1] != before) return true;
    }
    return false;
  }
};

// The ones column alone (AdditionCarries and SubtractionBorrows look at every column).
bool OnesCarry(int a, int b) { return a % 10 + b % 10 >= 10; }
bool OnesBorrow(int a, int b) { return a % 10 < b % 10; }
bool AnyColumnCarries(int a, int b) {
  return AdditionCarries(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
}
bool AnyColumnBorrows(int a, int b) {
  return SubtractionBorrows(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
}

Terms Two(int a, char op, int b) { return Terms{{a, b, 0}, {op, '+'}, 2}; }
Terms Three(int a, char op1, int b, char op2, int c) { return Terms{{a, b, c}, {op1, op2}, 3}; }

char RandomSign(RandomSource& random) { return random.RandomInRange(0, 1) == 0 ? '+' : '-'; }
char Other(char op) { return op == '+' ? '-' : '+'; }

QuestionRecord MakeRecord(const Terms& t) {
  QuestionRecord record;
  record.expression = QString::number(t.n[0]);
  for (int i = 1; i < t.count; ++i) {
    record.expression += QChar::fromLatin1(t.op[i - 1]);
    record.expression += QString::number(t.n[i]);
  }
  record.prompt = record.expression + u'=';
  record.answer = QString::number(t.Value());
  record.parts.numbers.assign(t.n, t.n + t.count);
  for (int i = 1; i < t.count; ++i) record.parts.operators += QChar::fromLatin1(t.op[i - 1]);
  record.parts.answer = qint64{t.Value()};
  return record;
}

std::optional<QuestionRecord> Kept(const Terms& terms, bool ok) {
  if (!ok) return std::nullopt;
  return MakeRecord(terms);
}

// For sheets that plan it: which questions carry or borrow, half of them (rounded down) at random
// places.
std::vector<char> PlanRegrouping(RegroupPlan plan, int count, RandomSource& random) {
  std::vector<char> regroup(static_cast<size_t>(count), 0);
  if (plan != RegroupPlan::Half) return regroup;
  std::fill(regroup.begin(), regroup.begin() + count / 2, 1);
  for (int i = count - 1; i > 0; --i)
    std::swap(regroup[static_cast<size_t>(i)],
              regroup[static_cast<size_t>(random.RandomInRange(0, i))]);
  return regroup;
}

}  // namespace

namespace rules {

std::optional<QuestionRecord> TwoDigitAddition(RuleDraw& d) {
  const int a = d.random.RandomInRange(10, 99), b = d.random.RandomInRange(10, 99);
  return Kept(Two(a, '+', b), !AnyColumnCarries(a, b));
}

std::optional<QuestionRecord> TwoDigitAdditionCarry(RuleDraw& d) {
  const int a = d.random.RandomInRange(10, 99), b = d.random.RandomInRange(10, 99);
  return Kept(Two(a, '+', b), OnesCarry(a, b) && a + b <= 100);
}

std::optional<QuestionRecord> TwoDigitSubtraction(RuleDraw& d) {
  const int a = d.random.RandomInRange(10, 99), b = d.random.RandomInRange(10, 99);
  return Kept(Two(a, '-', b), b < a && !AnyColumnBorrows(a, b));
}

std::optional<QuestionRecord> TwoDigitSubtractionBorrow(RuleDraw& d) {
  const int a = d.random.RandomInRange(10, 99), b = d.random.RandomInRange(10, 99);
  return Kept(Two(a, '-', b), b < a && OnesBorrow(a, b));
}

// The three-number rules draw their numbers last to first: the order in which the sheets and
// sheet codes printed so far were drawn.
std::optional<QuestionRecord> ThreeAdditions(RuleDraw& d) {
  const int c = d.random.RandomInRange(1, 99), b = d.random.RandomInRange(1, 99),
            a = d.random.RandomInRange(1, 99);
  const Terms t = Three(a, '+', b, '+', c);
  const int twoDigit = (t.n[0] >= 10) + (t.n[1] >= 10) + (t.n[2] >= 10);
  return Kept(t, twoDigit >= 2 && t.Value() <= 100);
}

std::optional<QuestionRecord> ThreeSubtractions(RuleDraw& d) {
  const int c = d.random.RandomInRange(1, 99), b = d.random.RandomInRange(1, 99),
            a = d.random.RandomInRange(10, 99);
  const Terms t = Three(a, '-', b, '-', c);
  return Kept(t, t.RunningWithin(0, 100));
}

std::optional<QuestionRecord> AdditionThenSubtraction(RuleDraw& d) {
  const char first = RandomSign(d.random);
  const int c = d.random.RandomInRange(1, 99), b = d.random.RandomInRange(1, 99),
            a = d.random.RandomInRange(1, 99);
  const Terms t = Three(a, first, b, Other(first), c);
  return Kept(t, t.RunningWithin(0, 100));
}

std::optional<QuestionRecord> HalfRegrouping(RuleDraw& d) {
  const char op = RandomSign(d.random);
  const int a = d.random.RandomInRange(10, 99), b = d.random.RandomInRange(10, 99);
  const bool ok = op == '+' ? a + b <= 100 && AnyColumnCarries(a, b) == d.regroup
                            : a >= b && AnyColumnBorrows(a, b) == d.regroup;
  return Kept(Two(a, op, b), ok);
}

std::optional<QuestionRecord> MixedWithinTen(RuleDraw& d) {
  const char first = RandomSign(d.random);
  const int c = d.random.RandomInRange(1, 9), b = d.random.RandomInRange(1, 9),
            a = d.random.RandomInRange(1, 9);
  const Terms t = Three(a, first, b, Other(first), c);
  return Kept(t, t.RunningWithin(0, 10) && !t.UndoesItself());
}

// a+b with a sum up to 5, or a-b, the numbers 0 to 5.
std::optional<QuestionRecord> WithinFive(RuleDraw& d) {
  const char op = RandomSign(d.random);
  const int a = d.random.RandomInRange(0, 5), b = d.random.RandomInRange(0, 5);
  return Kept(Two(a, op, b), op == '+' ? a + b <= 5 : a >= b);
}

// 10 to 19 and a one-digit number, without carrying or borrowing: the result stays in 10 to 19.
std::optional<QuestionRecord> TeenPlusMinusOnes(RuleDraw& d) {
  const char op = RandomSign(d.random);
  const int a = d.random.RandomInRange(10, 19), b = d.random.RandomInRange(1, 9);
  return Kept(Two(a, op, b), op == '+' ? a % 10 + b <= 9 : a % 10 >= b);
}

// The value of a type's first choice (its initial item when the caller passes none).
int FirstChoice(const RuleDraw& d) { return d.choices.empty() ? 0 : d.choices.front(); }

// 20以内进位加法, grouped as the textbook teaches it by the first addend: 9加几, 8、7、6加几,
// 5、4、3、2加几 (a smaller number plus a larger one), or any (choice 3). The first addend is drawn
// from the group, the second from 2 to 9, and the sums below 11 are drawn again.
std::optional<QuestionRecord> AdditionCarryWithin20(RuleDraw& d) {
  static constexpr int kLowest[] = {9, 6, 2, 2}, kHighest[] = {9, 8, 5, 9};
  const int group = std::clamp(FirstChoice(d), 0, 3);
  const int a = d.random.RandomInRange(kLowest[group], kHighest[group]);
  const int b = d.random.RandomInRange(2, 9);
  return Kept(Two(a, '+', b), a + b >= 11);
}

// 20以内退位减法, grouped as the textbook teaches it by the number taken away: 十几减9,
// 十几减8、7、6, 十几减5、4、3、2, or any (choice 3); the ones always borrow.
std::optional<QuestionRecord> SubtractionBorrowWithin20(RuleDraw& d) {
  static constexpr int kLowest[] = {9, 6, 2, 2}, kHighest[] = {9, 8, 5, 9};
  const int group = std::clamp(FirstChoice(d), 0, 3);
  const int b = d.random.RandomInRange(kLowest[group], kHighest[group]);
  const int a = d.random.RandomInRange(11, 18);
  return Kept(Two(a, '-', b), OnesBorrow(a, b));
}

// Multiples of ten from 10 to 90 added or taken away, the result 0 to 100.
std::optional<QuestionRecord> TensPlusMinusTens(RuleDraw& d) {
  const char op = RandomSign(d.random);
  const int a = 10 * d.random.RandomInRange(1, 9), b = 10 * d.random.RandomInRange(1, 9);
  return Kept(Two(a, op, b), op == '+' ? a + b <= 100 : a >= b);
}

// Multiples of a hundred from 100 to 9,900 added or taken away, the result 0 to 10,000.
std::optional<QuestionRecord> HundredsPlusMinusHundreds(RuleDraw& d) {
  const char op = RandomSign(d.random);
  const int a = 100 * d.random.RandomInRange(1, 99), b = 100 * d.random.RandomInRange(1, 99);
  return Kept(Two(a, op, b), op == '+' ? a + b <= 10000 : a >= b);
}

// A two-digit number and a one-digit number or a multiple of ten, the result 0 to 100. Choice 1
// keeps the questions where no column carries or borrows, choice 2 those where one does (a
// multiple of ten carries only into 100, as 60+40 does); choice 0 keeps both.
std::optional<QuestionRecord> TwoDigitPlusMinusOnesOrTens(RuleDraw& d) {
  const char op = RandomSign(d.random);
  const int pick = d.random.RandomInRange(1, 18);  // 1 to 9, then 10 to 90
  const int b = pick <= 9 ? pick : 10 * (pick - 9);
  const int a = d.random.RandomInRange(10, 99);
  if (op == '+' ? a + b > 100 : a < b) return std::nullopt;
  const bool regroups = op == '+' ? AnyColumnCarries(a, b) : AnyColumnBorrows(a, b);
  const int choice = FirstChoice(d);
  return Kept(Two(a, op, b), choice == 0 || regroups == (choice == 2));
}

}  // namespace rules

GenerationReport GenerateRuleQuestions(QuestionRule rule, RegroupPlan plan, int count,
                                       std::span<const int> choices,
                                       const GenerationOptions& options, QuestionList& list) {
  const bool unique = options.unique;
  GenerationReport report;
  report.seed = options.seed;
  report.wanted = std::max(count, 0);
  list.Clear();
  list.Reserve(report.wanted);
  RandomSource random(options.seed);
  const std::vector<char> regroup = PlanRegrouping(plan, report.wanted, random);
  DistinctQuestions printed;
  if (unique) printed.Reserve(report.wanted);

  EffortWatch effort(options);
  // Drawn questions that repeated an earlier one, one after another. Once they are many times
  // more than the questions found, the type's choices hold no other question (a rule draws each of
  // its questions about as often as the others): the run stops at once and says how many there
  // are, instead of trying until the effort limit.
  constexpr int kRepeatsPerQuestion = 50;
  int repeatsInARow = 0;
  while (report.found < report.wanted) {
    ++report.attempts;
    RuleDraw draw{random, regroup[static_cast<size_t>(report.found)] != 0, choices};
    if (std::optional<QuestionRecord> question = rule(draw)) {
      if (!unique || printed.Admit(*question)) {
        list.Append(std::move(*question));
        ++report.found;
        repeatsInARow = 0;
      } else if (++repeatsInARow > kRepeatsPerQuestion * (report.found + 1)) {
        report.status = GenerationStatus::GaveUp;
        report.message = QStringLiteral(
                             "按这个题型的选项只能出 %1 道不同的题，不够 %2 道。"
                             "请减少出题数量，或取消“不出重复题”后再试。")
                             .arg(report.found)
                             .arg(report.wanted);
        return report;
      }
    }

    if (effort.ShouldStop(report)) {
      if (report.status == GenerationStatus::GaveUp)
        report.message = QStringLiteral(
                             "这个题型只找到 %1 道互不重复的题目（需要 %2 道）。"
                             "请减少出题数量，或取消“不出重复题”后再试。")
                             .arg(report.found)
                             .arg(report.wanted);
      return report;
    }
  }
  return report;
}

}  // namespace sumwick
