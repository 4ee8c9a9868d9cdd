/*
 * Splits the text on runs of whitespace, ASCII or full-width commas, 、 and semicolons. It fails at
 * the first word toInt refuses or that lies outside 1–`count`. The numbers it accepts are sorted
 * and deduplicated, so "7 3 7" gives {3, 7}, and empty text gives an empty list.
 */
#include "question_numbers.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>

namespace sumwick {

Outcome<std::vector<int>> ReadQuestionNumbers(QStringView text, int count) {
  static const QRegularExpression separators(QStringLiteral("[\\s,，、;；]+"));
  std::vector<int> numbers;
  for (const QString& word : text.toString().split(separators, Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = word.toInt(&ok);
    if (!ok)
      return Failure{QStringLiteral("题号“%1”不是数字：请输入题号，用空格或逗号隔开。").arg(word)};
    if (n < 1 || n > count)
      return Failure{QStringLiteral("没有第%1题：这张试卷的题号是 1～%2。").arg(n).arg(count)};
    numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace sumwick
