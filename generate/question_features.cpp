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
    if (borrowing && a % 10 == 0 && a >= 10) return true;
    borrowing = top < static_cast<int>(b % 10);
  }
  return false;
}

bool HasInnerZero(qint64 n) {
  for (n /= 10; n >= 10; n /= 10)
    if (n % 10 == 0) return true;
  return false;
}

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
      break;
    case '/':
      if (b == 0) break;
      out << (a % b != 0 ? QStringLiteral("有余数除法") : QStringLiteral("除法"));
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
  };
  return names;
}

QStringList QuestionFeatures(const QuestionRecord& question) {
  const QuestionParts& p = question.parts;
  QStringList out;
  if (p.shape == QuestionShape::Equation) return {QStringLiteral("方程")};
  if (p.shape != QuestionShape::Expression) return out;
  if (!p.terms.isEmpty()) {
    const bool fractions = p.terms.join(QString()).contains(u'/');
    out << (fractions ? QStringLiteral("分数") : QStringLiteral("小数"));
  } else if (p.numbers.size() == 2 && p.operators.size() == 1) {
    AddTwoNumberFeatures(p, out);
  }
  if (p.operators.size() >= 2) {
    const bool mixed = std::any_of(p.operators.begin(), p.operators.end(), SecondLevel) &&
                       !std::all_of(p.operators.begin(), p.operators.end(), SecondLevel);
    out << (mixed ? QStringLiteral("混合运算") : QStringLiteral("同级运算"));
  }
  if (question.expression.contains(u'(') || question.expression.contains(u'['))
    out << QStringLiteral("带括号");
  if (p.blank == 0) out << QStringLiteral("填空在前");
  if (p.blank > 0) out << QStringLiteral("填空在中间");
  std::ranges::sort(out, {}, [](const QString& f) { return QuestionFeatureNames().indexOf(f); });
  return out;
}

}  // namespace sumwick
