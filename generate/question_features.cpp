/*
 * Labels a question with the difficulties it contains, working from its parts. An equation gets
 * only 方程, and other non-expression shapes get nothing. Expressions are checked for decimal or
 * fraction terms, a single two-number operation, chains of one level or mixed levels, brackets,
 * and the blank's position. Decimals are scaled to whole numbers with a common number of places,
 * so the whole-number carry and borrow tests apply to them too. The result is sorted by each
 * label's index in QuestionFeatureNames, so every label emitted here must be in that list.
 */
#include "question_features.h"

#include <algorithm>
#include <cstdint>

#include "carry_borrow.h"

namespace sumwick {
namespace {

// Column by column from the ones: whether a column borrows from a 0 above it, as 403−178 borrows
// through the tens.
bool BorrowsAcrossZero(std::uint64_t a, std::uint64_t b) {
  bool borrowing = false;
  for (; a > 0; a /= 10, b /= 10) {
    const int top = static_cast<int>(a % 10) - (borrowing ? 1 : 0);
    // `borrowing` holds the borrow coming out of the column below. For 403−178, the ones borrow
    // (3<8), then the tens digit is 0 with a borrow pending, so the function returns true.
    if (borrowing && a % 10 == 0 && a >= 10) return true;
    borrowing = top < static_cast<int>(b % 10);
  }
  return false;
}

// Only digits strictly between the ones digit and the leading digit are tested. So 305 gives true,
// while 350 and 30 give false: the first division drops the ones, and the loop stops before the
// leading digit.
bool HasInnerZero(qint64 n) {
  for (n /= 10; n >= 10; n /= 10)
    if (n % 10 == 0) return true;
  return false;
}

// Whether multiplying digit by digit carries: some digit of `a` times a digit of `b`, with the
// carry of the digit before, reaches ten (27×3 carries, 21×3 does not).
bool MultiplicationCarries(qint64 a, qint64 b) {
  for (; b > 0; b /= 10) {
    qint64 carry = 0;
    for (qint64 rest = a; rest > 0; rest /= 10) {
      // Returns at the first digit product of ten or more. For 27×3, 7×3=21 gives carry 2 and
      // returns true. For 21×3, the products 3 and 6 never reach ten, so it returns false.
      carry = (rest % 10 * (b % 10) + carry) / 10;
      if (carry > 0) return true;
    }
  }
  return false;
}

// A decimal as written ("60.21") in hundredths, thousandths, … of `places` places; -1 for none.
qint64 ScaledDecimal(const QString& text, int places) {
  // With `places` 3, "60.21" splits into "60" and "21", pads the fraction to "210" and answers
  // 60210. Too many fraction digits, or text toLongLong refuses (such as "35%"), gives -1.
  const qsizetype point = text.indexOf(u'.');
  const QString whole = point < 0 ? text : text.left(point);
  QString fraction = point < 0 ? QString() : text.mid(point + 1);
  if (fraction.size() > places) return -1;
  fraction += QString(places - fraction.size(), u'0');
  bool ok = false;
  const qint64 value = (whole + fraction).toLongLong(&ok);
  return ok ? value : -1;
}

// Adding or subtracting two decimals lined up on the point: whether a column carries or borrows.
void AddDecimalFeatures(const QuestionParts& p, QStringList& out) {
  if (p.terms.size() != 2 || p.operators.size() != 1) return;
  const QChar op = p.operators[0];
  if (op != u'+' && op != u'-') return;
  // `places` is the longest fraction among the terms, so both terms line up on the point. For
  // 3.5+1.25, 2 places compare 350 with 125.
  int places = 0;
  for (const QString& term : p.terms)
    if (term.contains(u'.'))
      places = std::max(places, static_cast<int>(term.size() - term.indexOf(u'.') - 1));
  const qint64 a = ScaledDecimal(p.terms[0], places), b = ScaledDecimal(p.terms[1], places);
  // A negative value means a term was unreadable or negative, and no column label is added.
  if (a < 0 || b < 0) return;
  if (op == u'+' && AdditionCarries(a, b)) out << QStringLiteral("小数进位");
  if (op == u'-' && a >= b && SubtractionBorrows(a, b)) out << QStringLiteral("小数退位");
}

// Called only with two numbers and one operator. Negative numbers, a subtraction with the smaller
// number first and a division by zero add nothing.
void AddTwoNumberFeatures(const QuestionParts& p, QStringList& out) {
  const qint64 a = p.numbers[0], b = p.numbers[1];
  if (a < 0 || b < 0) return;
  switch (p.operators[0].toLatin1()) {
    case '+':
      out << (AdditionCarries(a, b) ? QStringLiteral("进位加法") : QStringLiteral("不进位加法"));
      break;
    case '-':
      if (a < b) break;
      out << (SubtractionBorrows(a, b) ? QStringLiteral("退位减法") : QStringLiteral("不退位减法"));
      if (BorrowsAcrossZero(a, b)) out << QStringLiteral("隔0退位");
      break;
    case '*':
      out << QStringLiteral("乘法");
      if (MultiplicationCarries(a, b)) out << QStringLiteral("进位乘法");
      break;
    case '/':
      if (b == 0) break;
      out << (a % b != 0 ? QStringLiteral("有余数除法") : QStringLiteral("除法"));
      // A quotient of 10 or more ending in 0 takes 商末尾有0 and skips the inner-zero test. So 3050
      // gets only 商末尾有0, and 305 gets only 商中间有0.
      if (const qint64 q = a / b; q >= 10 && q % 10 == 0)
        out << QStringLiteral("商末尾有0");
      else if (HasInnerZero(q))
        out << QStringLiteral("商中间有0");
      break;
    default:
      break;
  }
}

bool SecondLevel(QChar op) { return op == u'*' || op == u'/'; }

}  // namespace

const QStringList& QuestionFeatureNames() {
  static const QStringList names{
      QStringLiteral("不进位加法"), QStringLiteral("进位加法"),   QStringLiteral("不退位减法"),
      QStringLiteral("退位减法"),   QStringLiteral("隔0退位"),    QStringLiteral("乘法"),
      QStringLiteral("除法"),       QStringLiteral("有余数除法"), QStringLiteral("商中间有0"),
      QStringLiteral("商末尾有0"),  QStringLiteral("同级运算"),   QStringLiteral("混合运算"),
      QStringLiteral("带括号"),     QStringLiteral("填空在前"),   QStringLiteral("填空在中间"),
      QStringLiteral("小数"),       QStringLiteral("分数"),       QStringLiteral("方程"),
      // Added later; after the others, so that the places of the earlier ones stay.
      QStringLiteral("进位乘法"),   QStringLiteral("小数进位"),   QStringLiteral("小数退位"),
  };
  return names;
}

QStringList QuestionFeatures(const QuestionRecord& question) {
  const QuestionParts& p = question.parts;
  QStringList out;
  if (p.shape == QuestionShape::Equation) return {QStringLiteral("方程")};
  if (p.shape != QuestionShape::Expression) return out;
  if (!p.terms.isEmpty()) {
    // Operators are kept in `operators`, so a '/' inside a term means a fraction. Any other
    // written terms count as decimals and get the column checks.
    const bool fractions = p.terms.join(QString()).contains(u'/');
    out << (fractions ? QStringLiteral("分数") : QStringLiteral("小数"));
    if (!fractions) AddDecimalFeatures(p, out);
  } else if (p.numbers.size() == 2 && p.operators.size() == 1) {
    AddTwoNumberFeatures(p, out);
  }
  // A chain is mixed only when it holds both levels. 12+7*3 is 混合运算, while 12+7-3 and 6*4/3 are
  // 同级运算.
  if (p.operators.size() >= 2) {
    const bool mixed = std::any_of(p.operators.begin(), p.operators.end(), SecondLevel) &&
                       !std::all_of(p.operators.begin(), p.operators.end(), SecondLevel);
    out << (mixed ? QStringLiteral("混合运算") : QStringLiteral("同级运算"));
  }
  if (question.expression.contains(u'(') || question.expression.contains(u'['))
    out << QStringLiteral("带括号");
  // A `blank` of -1 means the result is filled in, and no label is added. Any index after the
  // first, including the last, counts as 填空在中间.
  if (p.blank == 0) out << QStringLiteral("填空在前");
  if (p.blank > 0) out << QStringLiteral("填空在中间");
  // Sorting by position in the name list gives equal lists for equal feature sets.
  std::ranges::sort(out, {}, [](const QString& f) { return QuestionFeatureNames().indexOf(f); });
  return out;
}

}  // namespace sumwick
