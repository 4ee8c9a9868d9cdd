/*
 * Turns pupils' marked sheets into a class summary and a CSV table of it. SummariseMarks walks
 * each sheet's questions in print order. It counts each question into one row per difficulty
 * feature and one row for its type, and counts each pupil into a score band. QuestionTypes must
 * yield one name per question in the same order as the questions, so index i of the question list
 * and of the type list refer to the same question.
 */
#include "class_marks.h"

#include <QHash>
#include <algorithm>

#include "question_catalogue.h"
#include "question_features.h"

namespace sumwick {
namespace {

// Rounds 100*part/whole half up using integers only: 1 of 8 gives (200+8)/16 = 13, for 12.5%. A
// whole of 0 or less gives 0.
int RoundedPercent(int part, int whole) {
  return whole <= 0 ? 0 : (part * 200 + whole) / (2 * whole);
}

// The type each question of the sheet belongs to, in print order.
QStringList QuestionTypes(const Worksheet& sheet) {
  QStringList types;
  // A single-type sheet puts its own title on every question.
  if (!sheet.IsPaper()) {
    for (int i = 0; i < sheet.questions.Size(); ++i) types << sheet.title;
    return types;
  }
  for (const Worksheet& section : sheet.sections) {
    // A section carries its type's preset; the paper's title is on every section.
    const QuestionTypeRule* type = FindQuestionType(section.typeName);
    const QString name = type                        ? QString::fromUtf8(type->title)
                         : !section.typeName.isEmpty() ? section.typeName
                                                       : section.title;
    for (int i = 0; i < section.questions.Size(); ++i) types << name;
  }
  return types;
}

// Counts one question into the row of `name`, made in first-seen order.
void Count(std::vector<MistakeRate>& rows, const QString& name, bool wrong) {
  // Linear search by name; a new name gets a zero row appended, so rows keep first-seen order.
  auto row = std::ranges::find(rows, name, &MistakeRate::name);
  if (row == rows.end()) row = rows.insert(rows.end(), MistakeRate{name, 0, 0});
  ++row->asked;
  if (wrong) ++row->wrong;
}

QString CsvField(const QString& text) {
  // Quoting is needed only for a comma, quote or newline; quotes inside are doubled, so a"b
  // becomes "a""b".
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) return text;
  QString quoted = text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace

int MistakeRate::Percent() const { return RoundedPercent(wrong, asked); }

QString MistakeRate::Label() const {
  return name + u' ' + QString::number(Percent()) + u'%';
}

const std::array<QString, kScoreBands>& ScoreBandNames() {
  static const std::array<QString, kScoreBands> names{
      QStringLiteral("0–59"), QStringLiteral("60–69"), QStringLiteral("70–79"),
      QStringLiteral("80–89"), QStringLiteral("90–100")};
  return names;
}

int ScorePercent(int right, int questions) { return RoundedPercent(right, questions); }

// 59 maps to band 0 and 60 to band 1. 100 gives 5, which is clamped to the last band, so 90–100 is
// one band. 85 falls in band 3.
int ScoreBand(int percent) { return std::clamp(percent / 10 - 5, 0, kScoreBands - 1); }

ClassMarks SummariseMarks(const std::vector<MarkedSheet>& sheets) {
  ClassMarks marks;
  std::vector<MistakeRate> features;
  for (const MarkedSheet& marked : sheets) {
    const QuestionList& questions = marked.sheet.questions;
    const QStringList types = QuestionTypes(marked.sheet);
    const int count = questions.Size();
    int wrongCount = 0;
    for (int i = 0; i < count; ++i) {
      // binary_search requires `wrong` sorted ascending; question numbers start at 1, hence i + 1.
      const bool wrong = std::ranges::binary_search(marked.wrong, i + 1);
      if (wrong) ++wrongCount;
      for (const QString& feature : QuestionFeatures(questions.At(i + 1))) Count(features, feature, wrong);
      // value() yields an empty name if the type list is shorter than the question list.
      Count(marks.byType, types.value(i), wrong);
    }
    ++marks.pupils;
    ++marks.bands[ScoreBand(ScorePercent(count - wrongCount, count))];
  }
  // Reorders the feature rows into QuestionFeatureNames order; a feature absent from that list is
  // dropped.
  for (const QString& name : QuestionFeatureNames()) {
    const auto row = std::ranges::find(features, name, &MistakeRate::name);
    if (row != features.end()) marks.byFeature.push_back(*row);
  }
  // A single type adds nothing beyond the feature rows, so the type block is left empty.
  if (marks.byType.size() < 2) marks.byType.clear();
  return marks;
}

int BandShare(const ClassMarks& marks, int band) {
  return RoundedPercent(marks.bands[band], marks.pupils);
}

QByteArray MarksTableCsv(const ClassMarks& marks) {
  QString text = QStringLiteral("分类,项目,做错,题数,错误率\r\n");
  const std::pair<QString, const std::vector<MistakeRate>*> blocks[] = {
      {QStringLiteral("难点"), &marks.byFeature}, {QStringLiteral("题型"), &marks.byType}};
  for (const auto& [kind, rows] : blocks) {
    for (const MistakeRate& row : *rows) {
      text += kind + u',' + CsvField(row.name) + u',' + QString::number(row.wrong) + u',' +
              QString::number(row.asked) + u',' + QString::number(row.Percent()) +
              QStringLiteral("%\r\n");
    }
  }
  text += QStringLiteral("\r\n得分,人数,占比\r\n");
  for (int band = 0; band < kScoreBands; ++band) {
    text += ScoreBandNames()[band] + u',' + QString::number(marks.bands[band]) + u',' +
            QString::number(BandShare(marks, band)) +
            QStringLiteral("%\r\n");
  }
  // Prefixes the UTF-8 byte-order mark.
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace sumwick
