/*
 * Test helpers that build question records the way the generators do, for the long-division,
 * step-by-step, dots and comparison forms, and read a placed block back as text. Each builder
 * fills `QuestionParts` with the operands, the operator and a typed answer, then wraps them in a
 * `QuestionRecord` whose answer text comes from that answer. `FormList` derives distinct operands
 * from the loop index. `BlockRows` and `BlockMarks` turn the cells of a block that a `FormShape`
 * spans into strings that tests can compare.
 */
#pragma once

// Questions of the drawn forms as the generators make them, and a block read back as text.

#include <QString>
#include <QStringList>

#include "drawn_form.h"
#include "question_list.h"
#include "report_grid.h"

namespace sumwick::testing::form_questions {

// The expression and the prompt are the same text, written with ÷ and ending in =.
inline QuestionRecord Division(qint64 a, qint64 b) {
  QuestionParts parts{QuestionShape::Expression, {a, b}, QStringLiteral("/"), -1, {}, {}};
  // An exact quotient is stored as a plain number; otherwise the answer is a quotient and a
  // remainder, e.g. 107÷3 gives 35 with remainder 2.
  if (a % b == 0) {
    parts.answer = a / b;
  } else {
    parts.answer = QuotientRemainder{a / b, a % b};
  }
  const QString prompt = QStringLiteral("%1÷%2=").arg(a).arg(b);
  return QuestionRecord{prompt, prompt, AnswerText(parts.answer), {}, std::move(parts)};
}

inline QuestionRecord Multiplication(qint64 a, qint64 b) {
  QuestionParts parts{QuestionShape::Expression, {a, b}, QStringLiteral("*"), -1, a * b, {}};
  const QString prompt = QStringLiteral("%1×%2=").arg(a).arg(b);
  // Unlike the other builders, the expression here uses * while the prompt uses ×, and the fourth
  // field holds the prompt followed by the product.
  return QuestionRecord{QStringLiteral("%1*%2").arg(a).arg(b), prompt, QString::number(a * b),
                        prompt + QString::number(a * b), std::move(parts)};
}

inline QuestionRecord Steps(const QString& prompt, const QStringList& steps) {
  // The steps must not be empty, since the last step is both the answer text and, read as an
  // integer, the numeric answer.
  QuestionParts parts{QuestionShape::Expression, {}, {}, -1, steps.last().toLongLong(), steps};
  return QuestionRecord{prompt, prompt, steps.last(), {}, std::move(parts)};
}

// The prompt is n copies of one character, and the single term and the answer are both n.
inline QuestionRecord Dots(int n) {
  QuestionParts parts{QuestionShape::Expression, {n}, {}, -1, qint64{n}, {}};
  return QuestionRecord{QString(n, QChar(0x25CF)), QString(n, QChar(0x25CF)), QString::number(n),
                        {}, std::move(parts)};
}

inline QuestionRecord Comparison(const QString& left, qint64 l, const QString& right, qint64 r) {
  // The relation is chosen from the numeric values l and r, not from the texts shown.
  QuestionParts parts{QuestionShape::Expression, {l, r}, {}, -1,
                      l < r ? Relation::Less : l > r ? Relation::Greater : Relation::Equal, {}};
  const QString prompt = left + QChar(0x25CB) + right;
  return QuestionRecord{prompt, prompt, AnswerText(parts.answer), {}, std::move(parts)};
}

inline QuestionList ListOf(std::initializer_list<QuestionRecord> records) {
  QuestionList list;
  for (const QuestionRecord& record : records) list.Append(record);
  return list;
}

// Questions of each drawn form, each different.
inline QuestionList FormList(WorksheetKind kind, int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) {
    switch (kind) {
      case WorksheetKind::LongDivision:
        list.Append(Division(100 + 7 * i, 2 + i % 8));
        break;
      case WorksheetKind::StepByStep: {
        // For i = 1 this gives 41-(11+4)= with the steps 41-15 and then 26.
        const int a = 40 + i % 50, b = 10 + i % 9, c = 3 + i % 6;
        list.Append(Steps(QStringLiteral("%1-(%2+%3)=").arg(a).arg(b).arg(c),
                          {QStringLiteral("%1-%2").arg(a).arg(b + c), QString::number(a - b - c)}));
        break;
      }
      case WorksheetKind::Dots:
        list.Append(Dots(1 + i % 10));
        break;
      // Any kind not named above, Compare included, gets comparisons; for i = 1 that is 1 against
      // 7, so the answer is Less.
      default: {
        const int a = i % 11, b = (i * 7) % 11;
        list.Append(Comparison(QString::number(a), a, QString::number(b), b));
        break;
      }
    }
  }
  return list;
}

inline constexpr WorksheetKind kFormKinds[] = {WorksheetKind::LongDivision,
                                               WorksheetKind::StepByStep, WorksheetKind::Dots,
                                               WorksheetKind::Compare};

// The block's rows as text, one character a cell: its text, "." when it holds none.
inline QStringList BlockRows(const ReportGrid& grid, int column, int row, const FormShape& shape) {
  QStringList rows;
  for (int r = 0; r < shape.Rows(); ++r) {
    QString line;
    for (int c = 0; c < shape.Columns(); ++c) {
      const QString text = grid.CellText(column + c, row + r);
      // A cell holding several characters adds them all, so a line can run longer than the shape's
      // column count.
      line += text.isEmpty() ? QStringLiteral(".") : text;
    }
    rows << line;
  }
  return rows;
}

// The same block's marks, one character a cell: D dot, O circle, B box, [ bracket start, - its
// bar, _ rule under, / struck out, "." none.
inline QStringList BlockMarks(const ReportGrid& grid, int column, int row, const FormShape& shape) {
  QStringList rows;
  for (int r = 0; r < shape.Rows(); ++r) {
    QString line;
    for (int c = 0; c < shape.Columns(); ++c) {
      // Each cell in the block is dereferenced, so the grid must cover the whole shape; attributes
      // not listed print as ".".
      switch (grid.CellAt(column + c, row + r)->attribute) {
        case CellAttribute::Dot: line += u'D'; break;
        case CellAttribute::Circle: line += u'O'; break;
        case CellAttribute::AnswerBox: line += u'B'; break;
        case CellAttribute::BracketStart: line += u'['; break;
        case CellAttribute::BracketBar: line += u'-'; break;
        case CellAttribute::RuleUnder: line += u'_'; break;
        case CellAttribute::StruckOut: line += u'/'; break;
        default: line += u'.'; break;
      }
    }
    rows << line;
  }
  return rows;
}

}  // namespace sumwick::testing::form_questions
