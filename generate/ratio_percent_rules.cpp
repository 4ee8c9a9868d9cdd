// The rules of 比 and 百分数: numbers written as whole numbers, decimals, fractions and
// percentages, worked with exact integers.
#include <array>

#include "rule_records.h"

namespace sumwick::rules {

namespace {

// A number as written, worth numerator / denominator.
struct WrittenTerm {
  QString text;
  qint64 numerator;
  qint64 denominator;
};

// A proper fraction in lowest terms with a denominator 2 to 12, each as likely.
std::optional<WrittenTerm> DrawFraction(RandomSource& r) {
  const qint64 n = r.RandomInRange(1, 11), m = r.RandomInRange(2, 12);
  if (n >= m || CommonDivisor(n, m) != 1) return std::nullopt;
  return WrittenTerm{QString::number(n) + '/' + QString::number(m), n, m};
}

// Two different terms of the kind: whole numbers 1 to 100, one-place decimals 0.1 to 9.9 (not
// both whole), or fractions.
std::optional<std::array<WrittenTerm, 2>> DrawRatio(RandomSource& r, int kind) {
  std::array<WrittenTerm, 2> terms;
  if (kind == 0) {
    for (WrittenTerm& t : terms) {
      const qint64 n = r.RandomInRange(1, 100);
      t = {QString::number(n), n, 1};
    }
  } else if (kind == 1) {
    for (WrittenTerm& t : terms) {
      const qint64 n = r.RandomInRange(1, 99);
      t = {WrittenDecimal(n, 1), n, 10};
    }
    if (terms[0].numerator % 10 == 0 && terms[1].numerator % 10 == 0) return std::nullopt;
  } else {
    for (WrittenTerm& t : terms) {
      const std::optional<WrittenTerm> f = DrawFraction(r);
      if (!f) return std::nullopt;
      t = *f;
    }
  }
  if (terms[0].numerator * terms[1].denominator == terms[1].numerator * terms[0].denominator)
    return std::nullopt;
  return terms;
}

QuestionRecord RatioRecord(const std::array<WrittenTerm, 2>& t, const Answer& answer) {
  QuestionRecord record;
  record.expression = t[0].text + ':' + t[1].text;
  record.prompt = record.expression + '=';
  record.answer = AnswerText(answer);
  record.parts.terms = {t[0].text, t[1].text};
  record.parts.operators = QStringLiteral(":");
  record.parts.answer = answer;
  return record;
}

// "0.35=(    )%" and the like: the blank is the second term.
QuestionRecord BlankRecord(const QString& given, const QString& before, const QString& after,
                           const Answer& answer) {
  QuestionRecord record;
  record.prompt = given + '=' + before + kBlank + after;
  record.expression = record.prompt;
  record.answer = AnswerText(answer);
  record.ownFullText = given + '=' + before + record.answer + after;
  record.parts.terms = {given, before + record.answer + after};
  record.parts.operators = QStringLiteral("=");
  record.parts.blank = 1;
  record.parts.answer = answer;
  return record;
}

// The denominators whose fractions are percentages with at most one decimal place.
constexpr std::array<qint64, 10> kPercentDenominators{2, 4, 5, 8, 10, 20, 25, 40, 50, 100};

}  // namespace

// Choices: 化简比 (the simplest ratio of whole numbers, "2:3") or 求比值 (a fraction in lowest
// terms, or a whole number); whole numbers, decimals, fractions, or any of the three, each then
// as likely. A ratio of whole numbers to simplify is never already simplest; one of decimals or
// fractions simplifies to terms of at most 20.
std::optional<QuestionRecord> Ratio(RuleDraw& d) {
  const bool value = ChoiceOf(d, 0, 2) == 1;
  int kind = ChoiceOf(d, 1, 4);
  if (kind == 3) kind = d.random.RandomInRange(0, 2);
  for (int attempt = 0; attempt < 200; ++attempt) {
    const std::optional<std::array<WrittenTerm, 2>> t = DrawRatio(d.random, kind);
    if (!t) continue;
    qint64 n = (*t)[0].numerator * (*t)[1].denominator;
    qint64 m = (*t)[0].denominator * (*t)[1].numerator;
    const qint64 g = CommonDivisor(n, m);
    if (!value && kind == 0 && g == 1) continue;
    n /= g;
    m /= g;
    if (kind != 0 && (n > 20 || m > 20)) continue;
    if (value) return RatioRecord(*t, m == 1 ? Answer{n} : Answer{Fraction{n, m}});
    return RatioRecord(*t, WrittenAnswer{QString::number(n) + ':' + QString::number(m)});
  }
  return std::nullopt;
}

// Choices: a decimal of one or two places, 0.01 to 2.99, or of three below 1, as a percentage
// ("0.35=(    )%", "0.125=(    )%");
// a proper fraction in lowest terms whose denominator divides 1,000 and is at most 100, as a
// percentage ("3/4=(    )%"); a percentage 0.1% to 99.9% whose fraction in lowest terms has a
// denominator at most 100 (the whole percentages and 2.5%, 12.5%, …), as that fraction
// ("45%=(    )"); or any of the three, each then as likely. Every percentage has at most one
// decimal place.
std::optional<QuestionRecord> Percent(RuleDraw& d) {
  int direction = ChoiceOf(d, 0, 4);
  if (direction == 3) direction = d.random.RandomInRange(0, 2);
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (direction == 0) {
      const qint64 thousandths = d.random.RandomInRange(1, 2999);
      if (thousandths % 1000 == 0 || (thousandths > 1000 && thousandths % 10 != 0)) continue;
      return BlankRecord(WrittenDecimal(thousandths, 3), {}, QStringLiteral("%"),
                         ShortDecimal(thousandths, 1));
    }
    if (direction == 1) {
      const qint64 m = kPercentDenominators[static_cast<size_t>(
          d.random.RandomInRange(0, static_cast<int>(kPercentDenominators.size()) - 1))];
      const qint64 n = d.random.RandomInRange(1, 99);
      if (n >= m || CommonDivisor(n, m) != 1) continue;
      return BlankRecord(QString::number(n) + '/' + QString::number(m), {}, QStringLiteral("%"),
                         ShortDecimal(1000 * n / m, 1));
    }
    const qint64 tenths = d.random.RandomInRange(1, 999);
    const qint64 g = CommonDivisor(tenths, 1000);
    if (g < 10) continue;
    return BlankRecord(WrittenDecimal(tenths, 1) + '%', {}, {},
                       Fraction{tenths / g, 1000 / g});
  }
  return std::nullopt;
}

}  // namespace sumwick::rules
