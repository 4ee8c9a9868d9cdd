// The rules of the equations to solve step by step: 解简易方程 and 解比例.
#include <array>

#include "rule_records.h"

namespace sumwick::rules {

namespace {

// The equations' numbers are counted in tenths: 25 is 2.5.
QString Tenths(qint64 tenths) { return WrittenDecimal(tenths, 1); }

enum class EquationForm { Plus, Minus, Times, Divided, TimesPlus, TimesMinus, Bracket };
constexpr std::array kOneStep{EquationForm::Plus, EquationForm::Minus, EquationForm::Times,
                              EquationForm::Divided};
constexpr std::array kTwoSteps{EquationForm::TimesPlus, EquationForm::TimesMinus,
                               EquationForm::Bracket};

// One equation of the form: whole numbers 1 to 99 added or taken away, factors and divisors 2 to
// 9, x (and a bracket's addend) 1 to 20; with decimals 0.1 to 20 added or taken away, factors and
// divisors 0.2 to 5 (never 1), x and a bracket's addend 0.1 to 10, some number of the equation,
// x included, not whole. Every number is positive with at most one decimal place.
std::optional<QuestionRecord> DrawEquation(RandomSource& r, EquationForm form, bool decimals) {
  const auto addend = [&] { return decimals ? r.RandomInRange(1, 200) : 10 * r.RandomInRange(1, 99); };
  const auto small = [&] { return decimals ? r.RandomInRange(1, 100) : 10 * r.RandomInRange(1, 20); };
  const auto factor = [&] { return decimals ? r.RandomInRange(2, 50) : 10 * r.RandomInRange(2, 9); };
  // The product of two numbers in tenths, when it has at most one decimal place.
  const auto product = [](qint64 a, qint64 b) -> std::optional<qint64> {
    if ((a * b) % 10 != 0) return std::nullopt;
    return a * b / 10;
  };
  const auto someDecimal = [](std::initializer_list<qint64> numbers) {
    for (const qint64 n : numbers)
      if (n % 10 != 0) return true;
    return false;
  };
  std::optional<QuestionRecord> record;
  const auto keep = [&](std::initializer_list<qint64> numbers, const QString& equation,
                        const QStringList& terms, const QStringList& steps) {
    if (decimals != someDecimal(numbers)) return;
    record = EquationRecord(equation, terms, steps);
  };
  switch (form) {
    case EquationForm::Plus: {
      const qint64 x = addend(), a = addend(), b = x + a;
      keep({x, a, b}, "x+" + Tenths(a) + '=' + Tenths(b), {Tenths(a), Tenths(b)},
           {"x=" + Tenths(b) + '-' + Tenths(a), "x=" + Tenths(x)});
      break;
    }
    case EquationForm::Minus: {
      const qint64 a = addend(), b = addend(), x = a + b;
      keep({x, a, b}, "x-" + Tenths(a) + '=' + Tenths(b), {Tenths(a), Tenths(b)},
           {"x=" + Tenths(b) + '+' + Tenths(a), "x=" + Tenths(x)});
      break;
    }
    case EquationForm::Times: {
      const qint64 a = factor(), x = small();
      const std::optional<qint64> b = product(a, x);
      if (a == 10 || !b) break;
      keep({a, x, *b}, Tenths(a) + "x=" + Tenths(*b), {Tenths(a), Tenths(*b)},
           {"x=" + Tenths(*b) + '/' + Tenths(a), "x=" + Tenths(x)});
      break;
    }
    case EquationForm::Divided: {
      const qint64 a = factor(), b = small();
      const std::optional<qint64> x = product(a, b);
      if (a == 10 || !x) break;
      keep({a, *x, b}, "x/" + Tenths(a) + '=' + Tenths(b), {Tenths(a), Tenths(b)},
           {"x=" + Tenths(b) + '*' + Tenths(a), "x=" + Tenths(*x)});
      break;
    }
    case EquationForm::TimesPlus:
    case EquationForm::TimesMinus: {
      const bool plus = form == EquationForm::TimesPlus;
      const qint64 a = factor(), x = small(), b = addend();
      const std::optional<qint64> ax = product(a, x);
      if (a == 10 || !ax) break;
      const qint64 c = plus ? *ax + b : *ax - b;
      if (c <= 0) break;
      const QString ax_ = Tenths(a) + 'x';
      keep({a, x, b, c}, ax_ + (plus ? '+' : '-') + Tenths(b) + '=' + Tenths(c),
           {Tenths(a), Tenths(b), Tenths(c)},
           {ax_ + '=' + Tenths(c) + (plus ? '-' : '+') + Tenths(b), ax_ + '=' + Tenths(*ax),
            "x=" + Tenths(x)});
      break;
    }
    case EquationForm::Bracket: {
      const qint64 a = factor(), x = small(), b = small();
      const std::optional<qint64> c = product(a, x + b);
      if (a == 10 || !c) break;
      const QString sum = "x+" + Tenths(b);
      keep({a, x, b, *c}, Tenths(a) + '(' + sum + ")=" + Tenths(*c),
           {Tenths(a), Tenths(b), Tenths(*c)},
           {sum + '=' + Tenths(*c) + '/' + Tenths(a), sum + '=' + Tenths(x + b),
            "x=" + Tenths(x)});
      break;
    }
  }
  return record;
}

}  // namespace

// Choices: the equations of one step (x+a=b, x-a=b, ax=b, x÷a=b), of two (ax+b=c, ax-b=c,
// a(x+b)=c) or any; whole numbers, decimals or any. Each form of the choice is as likely as the
// others, and so are whole numbers and decimals under 不限.
std::optional<QuestionRecord> SimpleEquation(RuleDraw& d) {
  const int steps = ChoiceOf(d, 0, 3);
  const int numbers = ChoiceOf(d, 1, 3);
  std::vector<EquationForm> forms;
  if (steps != 1) forms.insert(forms.end(), kOneStep.begin(), kOneStep.end());
  if (steps != 0) forms.insert(forms.end(), kTwoSteps.begin(), kTwoSteps.end());
  const EquationForm form =
      forms[static_cast<size_t>(d.random.RandomInRange(0, static_cast<int>(forms.size()) - 1))];
  const bool decimals = numbers == 2 ? d.random.RandomInRange(0, 1) == 1 : numbers == 1;
  for (int attempt = 0; attempt < 200; ++attempt)
    if (std::optional<QuestionRecord> record = DrawEquation(d.random, form, decimals)) return record;
  return std::nullopt;
}

// x:a=b:c or a:x=b:c, a, b and c whole numbers 1 to 50, b and c different, x's factor in the
// product of the outer terms (or inner ones) at least 2; x at most 100, none of the three, whole or
// with at most two decimal places. Written
// out as the product of the outer terms equal to that of the inner ones: "3x=10×6", "3x=60",
// "x=20".
std::optional<QuestionRecord> Proportion(RuleDraw& d) {
  const bool xFirst = d.random.RandomInRange(0, 1) == 0;
  for (int attempt = 0; attempt < 200; ++attempt) {
    const qint64 a = d.random.RandomInRange(1, 50), b = d.random.RandomInRange(1, 50),
                 c = d.random.RandomInRange(1, 50);
    const qint64 factor = xFirst ? c : b;
    const qint64 product = xFirst ? a * b : a * c;
    if (b == c || factor < 2 || (100 * product) % factor != 0 || product > 100 * factor) continue;
    const qint64 x = 100 * product / factor;  // in hundredths
    if (x == 100 * a || x == 100 * b || x == 100 * c) continue;
    const QString A = QString::number(a), B = QString::number(b), C = QString::number(c);
    const QString kx = QString::number(factor) + 'x';
    const QString equation = xFirst ? "x:" + A + '=' + B + ':' + C : A + ":x=" + B + ':' + C;
    const QString outer = xFirst ? A + '*' + B : A + '*' + C;
    return EquationRecord(equation, {A, B, C},
                          {kx + '=' + outer, kx + '=' + QString::number(product),
                           "x=" + WrittenDecimal(x, 2)});
  }
  return std::nullopt;
}

}  // namespace sumwick::rules
