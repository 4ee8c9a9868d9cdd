#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "worksheet.h"

namespace sumwick {

// One pupil's marked sheet: its questions, and the numbers (from 1, in print order through every
// section) of those marked wrong.
struct MarkedSheet {
  Worksheet sheet;
  std::vector<int> wrong;
};

// How often one kind of question was answered wrongly.
struct MistakeRate {
  QString name;
  int wrong = 0;
  int asked = 0;

  // Wrong of asked as a whole percentage, rounded half up.
  int Percent() const;
  // "退位减法 42%".
  QString Label() const;
  bool operator==(const MistakeRate&) const = default;
};

// The score bands of a class's scores, from the lowest.
inline constexpr int kScoreBands = 5;
// "0–59", "60–69", "70–79", "80–89", "90–100".
const std::array<QString, kScoreBands>& ScoreBandNames();

// What a class got wrong, from its marked sheets.
struct ClassMarks {
  int pupils = 0;
  // One row for each difficulty that some question has, in the order of QuestionFeatureNames.
  std::vector<MistakeRate> byFeature;
  // One row for each question type (named as the grade lists name it), in the order of their
  // first sections; only for papers of several types (a sheet of one type is its features' rows).
  std::vector<MistakeRate> byType;
  // Pupils by score band.
  std::array<int, kScoreBands> bands{};
};

// A score as a whole percentage of the questions right, rounded half up ("85%"); the band it
// falls in is that of the rounded number.
int ScorePercent(int right, int questions);
int ScoreBand(int percent);

ClassMarks SummariseMarks(const std::vector<MarkedSheet>& sheets);

// The share of the class in a score band as a whole percentage, rounded half up.
int BandShare(const ClassMarks& marks, int band);

// The summary as a table for spreadsheet programs: UTF-8 with a byte-order mark, comma separated,
// one block of mistakes by difficulty and type (分类, 项目, 做错, 题数, 错误率), a blank line, one
// block of pupils by score (得分, 人数, 占比).
QByteArray MarksTableCsv(const ClassMarks& marks);

}  // namespace sumwick
