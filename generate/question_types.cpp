/*
 * Generates the ready-made question types by rejection sampling. Draw picks numbers uniformly from
 * a type's ranges and flags whether they keep its rule. MakeRecord turns an accepted draw into a
 * QuestionRecord, and GenerateTypedQuestions repeats this until enough are found or EffortWatch
 * stops it. For 加减法竖式, a RegroupPlan drawn from the same RandomSource before any question fixes
 * which positions must carry or borrow. All draws come from one seeded source in a fixed order, so
 * reordering the random calls changes which questions a seed gives.
 */
#include "question_types.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "carry_borrow.h"
#include "distinct_questions.h"
#include "effort_watch.h"
#include "random_source.h"

namespace sumwick {
namespace {

// Holds grade two's nine types in list order, then Mix10. RuleOf and FindQuestionType search this
// table, and RuleOf answers the first entry for a type that is not in it.
constexpr std::array<QuestionTypeRule, 10> kRules{{
    {QuestionType::Add2, "add2", "两位数加两位数（不进位）", QuestionForm::Horizontal, 2, 1},
    {QuestionType::Add2Carry, "add2-carry", "两位数加两位数（进位）", QuestionForm::Horizontal, 2,
     2},
    {QuestionType::Sub2, "sub2", "两位数减两位数（不退位）", QuestionForm::Horizontal, 2, 3},
    {QuestionType::Sub2Borrow, "sub2-borrow", "两位数减两位数（退位）", QuestionForm::Horizontal, 2,
     4},
    {QuestionType::Add3, "add3", "连加", QuestionForm::Horizontal, 2, 5},
    {QuestionType::Add3Vertical, "add3-vertical", "连加（竖式）", QuestionForm::Vertical, 2, 6},
    {QuestionType::Sub3, "sub3", "连减", QuestionForm::Horizontal, 2, 7},
    {QuestionType::AddSub3, "addsub3", "加减混合", QuestionForm::Horizontal, 2, 8},
    {QuestionType::AddSubVertical, "addsub-vertical", "加减法竖式", QuestionForm::Vertical, 2, 9},
    {QuestionType::Mix10, "mix10", "10以内加减混合", QuestionForm::Horizontal, 1, 4},
}};

// One question: two or three numbers and the operators between them.
struct Terms {
  // Only the first `count` numbers and `count`−1 operators are used; a two-number question leaves
  // n[2] and op[1] unused.
  int n[3] = {0, 0, 0};
  char op[2] = {'+', '+'};
  int count = 2;

  int Value() const {
    int v = n[0];
    // Works strictly left to right, since + and − are one level: 9-3+2 gives 8.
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
      // The first number counts as added. So "8-8+7" is caught at i=1, where 8 is taken away after
      // being added. "5+5-5" passes i=1, where both are added, and is caught at i=2.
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

// Draws one candidate uniformly from the type's number ranges; `ok` says whether it keeps the
// type's rule. Rejecting the others leaves every allowed question equally likely.
// `regroup`: whether this question of 加减法竖式 carries or borrows.
Terms Draw(QuestionType type, bool regroup, RandomSource& random, bool& ok) {
  auto r = [&](int lo, int hi) { return random.RandomInRange(lo, hi); };
  switch (type) {
    case QuestionType::Add2: {
      const int a = r(10, 99), b = r(10, 99);
      // No column may carry, which also keeps the sum below 100: 50+60 is refused because its tens
      // carry.
      ok = !AnyColumnCarries(a, b);
      return Two(a, '+', b);
    }
    case QuestionType::Add2Carry: {
      const int a = r(10, 99), b = r(10, 99);
      // Only the ones must carry, and the sum may be at most 100. So 58+47=105 is refused, while
      // 38+47 and 45+55 are kept.
      ok = OnesCarry(a, b) && a + b <= 100;
      return Two(a, '+', b);
    }
    case QuestionType::Sub2: {
      const int a = r(10, 99), b = r(10, 99);
      ok = b < a && !AnyColumnBorrows(a, b);
      return Two(a, '-', b);
    }
    case QuestionType::Sub2Borrow: {
      const int a = r(10, 99), b = r(10, 99);
      ok = b < a && OnesBorrow(a, b);
      return Two(a, '-', b);
    }
    case QuestionType::Add3:
    case QuestionType::Add3Vertical: {
      const Terms t = Three(r(1, 99), '+', r(1, 99), '+', r(1, 99));
      // For example, 25+3+40 passes, but 5+3+40 has only one two-digit number and does not.
      const int twoDigit = (t.n[0] >= 10) + (t.n[1] >= 10) + (t.n[2] >= 10);
      ok = twoDigit >= 2 && t.Value() <= 100;
      return t;
    }
    case QuestionType::Sub3: {
      const Terms t = Three(r(10, 99), '-', r(1, 99), '-', r(1, 99));
      // Every running result must stay in 0–100, so 30-25-9 is refused at its second step, where
      // it reaches −4.
      ok = t.RunningWithin(0, 100);
      return t;
    }
    case QuestionType::AddSub3: {
      const char first = RandomSign(random);
      // The second operator is the opposite of the first, so each question mixes + and −.
      const Terms t = Three(r(1, 99), first, r(1, 99), Other(first), r(1, 99));
      ok = t.RunningWithin(0, 100);
      return t;
    }
    case QuestionType::AddSubVertical: {
      const char op = RandomSign(random);
      const int a = r(10, 99), b = r(10, 99);
      // Addition needs a sum of at most 100, and subtraction needs a≥b (equal numbers allowed). In
      // both cases, whether any column regroups must match this position's flag in the plan.
      ok = op == '+' ? a + b <= 100 && AnyColumnCarries(a, b) == regroup
                     : a >= b && AnyColumnBorrows(a, b) == regroup;
      return Two(a, op, b);
    }
    case QuestionType::Mix10: {
      const char first = RandomSign(random);
      const Terms t = Three(r(1, 9), first, r(1, 9), Other(first), r(1, 9));
      ok = t.RunningWithin(0, 10) && !t.UndoesItself();
      return t;
    }
  }
  // Reached only for a type outside the switch; the empty Terms is flagged as unfit.
  ok = false;
  return {};
}

QuestionRecord MakeRecord(const Terms& t) {
  QuestionRecord record;
  // The expression keeps ASCII operators. The numbers, the operators and the whole-number answer
  // are also stored in `parts`.
  record.expression = QString::number(t.n[0]);
  for (int i = 1; i < t.count; ++i) {
    record.expression += QChar::fromLatin1(t.op[i - 1]);
    record.expression += QString::number(t.n[i]);
  }
  record.prompt = record.expression + u'=';
  record.answer = QString::number(t.Value());
  record.fullText = record.prompt + record.answer;
  record.parts.numbers.assign(t.n, t.n + t.count);
  for (int i = 1; i < t.count; ++i) record.parts.operators += QChar::fromLatin1(t.op[i - 1]);
  record.parts.answer = qint64{t.Value()};
  return record;
}

// For 加减法竖式: which questions carry or borrow, half of them (rounded down) at random places.
std::vector<char> RegroupPlan(QuestionType type, int count, RandomSource& random) {
  // Other types get an all-zero plan of the same length and draw no random numbers here. This
  // keeps indexing the plan by the count found valid for every type.
  std::vector<char> plan(static_cast<size_t>(count), 0);
  if (type != QuestionType::AddSubVertical) return plan;
  // Sets count/2 flags, then shuffles them Fisher–Yates style; a count of 7 flags 3 positions.
  std::fill(plan.begin(), plan.begin() + count / 2, 1);
  for (int i = count - 1; i > 0; --i)
    std::swap(plan[static_cast<size_t>(i)], plan[static_cast<size_t>(random.RandomInRange(0, i))]);
  return plan;
}

}  // namespace

std::span<const QuestionTypeRule> QuestionTypeRules() { return kRules; }

const QuestionTypeRule& RuleOf(QuestionType type) {
  for (const QuestionTypeRule& rule : kRules)
    if (rule.type == type) return rule;
  return kRules.front();
}

const QuestionTypeRule* FindQuestionType(QStringView preset) {
  for (const QuestionTypeRule& rule : kRules)
    if (preset == QLatin1StringView(rule.preset)) return &rule;
  return nullptr;
}

WorksheetKind SheetKindOf(const QuestionTypeRule& rule) {
  return rule.form == QuestionForm::Vertical ? WorksheetKind::Vertical : WorksheetKind::Arithmetic;
}

GenerationReport GenerateTypedQuestions(QuestionType type, int count,
                                        const GenerationOptions& options, QuestionList& list) {
  const bool unique = options.unique;
  GenerationReport report;
  report.seed = options.seed;
  // A negative count becomes 0, so the loop is skipped and an empty list is returned.
  report.wanted = std::max(count, 0);
  list.Clear();
  list.Reserve(report.wanted);
  RandomSource random(options.seed);
  const std::vector<char> plan = RegroupPlan(type, report.wanted, random);
  DistinctQuestions printed;
  if (unique) printed.Reserve(report.wanted);

  EffortWatch effort(options);
  while (report.found < report.wanted) {
    ++report.attempts;
    bool ok = false;
    // `found` stays below `wanted` inside the loop, so the plan index is in range. A rejected or
    // repeated draw leaves the same flag for the next attempt.
    const Terms terms = Draw(type, plan[static_cast<size_t>(report.found)] != 0, random, ok);
    if (ok) {
      QuestionRecord record = MakeRecord(terms);
      if (!unique || printed.Admit(record)) {
        list.Append(std::move(record));
        ++report.found;
      }
    }

    // Checked after every attempt, whether or not it was accepted. On stopping, the list keeps the
    // questions found so far, and only a GaveUp status gets the message naming the found and
    // wanted counts.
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
