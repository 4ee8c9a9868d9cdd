#pragma once

#include <QDateTime>
#include <QFont>
#include <QString>

#include "report_grid.h"
#include "worksheet.h"

namespace sumwick {

// The texts above and below the questions of a practice sheet.

// Sizes on paper in grid units (1/96 inch).
inline constexpr double Mm(double mm) { return mm * kUnitsPerMm; }

// The sheet's title: the question type's name, else "口算练习".
QString PracticeTitle(const Worksheet& worksheet);

// The shortest blanks of the info line, on paper.
struct InfoBlanks {
  double name = Mm(30), className = Mm(15), time = Mm(20), score = Mm(15);
};

// One line: 姓名, 班级, 用时 and 得分 each followed by a blank of underscores at least as wide as
// `blanks` asks in `font`, then the date with its weekday ("2026年12月13日 星期日"). A pupil's name
// takes the place of the first blank.
QString PracticeInfoLine(const QFont& font, const QDateTime& time, const QString& pupilName,
                         InfoBlanks blanks = {});

// The date as the info line writes it.
QString PracticeDate(const QDateTime& time);

// Underscores at least `width` units wide in `font`.
QString UnderscoreBlank(const QFont& font, double width);

// The foot of page `page` of `pages` (from 1): "第 1 / 2 页", on answer pages "答案 第 1 / 2 页",
// and "编号：<code>" when the sheet has one.
QString PracticeFoot(int page, int pages, bool answers, const QString& code);

}  // namespace sumwick
