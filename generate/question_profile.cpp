#include "question_profile.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

#include "question_features.h"

namespace sumwick {

namespace {

// The operators as they print: "+−×÷".
QString PrintedOperators(const QString& operators) {
  QString printed;
  for (const QChar op : operators) {
    switch (op.unicode()) {
      case u'-':
        printed += QChar(0x2212);
        break;
      case u'*':
        printed += QChar(0x00D7);
        break;
      case u'/':
        printed += QChar(0x00F7);
        break;
      default:
        printed += op;
    }
  }
  return printed;
}

// A profile line's label of a question: its features, else its operators, else 其他.
QString ProfileLabel(const QuestionRecord& question) {
  const QStringList features = QuestionFeatures(question);
  if (!features.isEmpty()) return features.join(QStringLiteral("·"));
  if (question.parts.shape == QuestionShape::Expression && !question.parts.operators.isEmpty())
    return PrintedOperators(question.parts.operators);
  return QStringLiteral("其他");
}

// Orders labels by their first feature's place among the feature names, the others after them.
int LabelRank(const QString& label) {
  const qsizetype rank = QuestionFeatureNames().indexOf(label.section(QStringLiteral("·"), 0, 0));
  return rank < 0 ? static_cast<int>(QuestionFeatureNames().size()) : static_cast<int>(rank);
}

}  // namespace

QString QuestionSignature(const QuestionRecord& question) {
  return QuestionFeatures(question).join(u',') + u'|' + question.parts.operators + u'|' +
         QString::number(static_cast<int>(question.parts.shape));
}

QString ProfileText(const QuestionList& questions) {
  std::map<QString, int> counts;
  std::vector<QString> labels;  // in order of first appearance, to keep ties stable
  for (const QuestionRecord& question : questions) {
    const QString label = ProfileLabel(question);
    if (counts[label]++ == 0) labels.push_back(label);
  }
  std::ranges::stable_sort(labels, {}, LabelRank);
  QStringList parts;
  for (const QString& label : labels)
    parts << label + u' ' + QString::number(counts[label]) + QStringLiteral("题");
  return parts.join(QStringLiteral("，"));
}

QString FairProfileLine(const QuestionList& questions) {
  return QStringLiteral("难度一致：") + ProfileText(questions);
}

std::uint64_t CandidateSeed(std::uint64_t seed, std::uint64_t n) {
  // splitmix64 of the pair: neighbouring seeds and counts give unrelated candidates.
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + (n + 1) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace sumwick
