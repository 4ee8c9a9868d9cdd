/*
 * Tests the worksheet header helpers at fixed times, so no result depends on the clock.
 * FormatTimestamp renders a date picture and a time picture through a given locale. PrintName
 * turns a timestamp into a compact name. WorksheetHeaderLine builds the label line that ends in a
 * Chinese date. WriteWorksheetHeader inserts that line as one merged row above an already laid-out
 * worksheet, and the last test checks that the question rows shift down by one while the geometry
 * records the shift.
 */
#include "worksheet_header.h"
#include "worksheet_layout.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

// Locales are fixed here rather than taken from the process, so the expected weekday names and
// clock styles stay the same on every machine.
const QLocale kChinese(QLocale::Chinese, QLocale::China);
const QLocale kAmerican(QLocale::English, QLocale::UnitedStates);  // a 12-hour locale

// "M" and "d" print without padding while "hh", "mm" and "ss" pad to two digits: 5 January
// 09:03:07 gives "1/5" and "09:03:07", and "dddd" gives the locale's weekday name.
TEST(FormatTimestamp, SingleDigitMonthAndDayTwoDigitTime) {
  const QDateTime t(QDate(2020, 1, 5), QTime(9, 3, 7));
  EXPECT_EQ(FormatTimestamp(t, "yyyy/M/d dddd", " hh:mm:ss", true, kChinese),
            QStringLiteral("2020/1/5 星期日 09:03:07"));
}

TEST(FormatTimestamp, TwentyFourHourClockEvenInATwelveHourLocale) {
  // This checks the premise: the American short time format carries an AM/PM marker, so a 24-hour
  // result below comes from FormatTimestamp's fourth argument and not from the locale.
  ASSERT_TRUE(kAmerican.timeFormat(QLocale::ShortFormat).contains(QStringLiteral("AP"),
                                                                  Qt::CaseInsensitive));
  const QDateTime t(QDate(2019, 11, 9), QTime(14, 5, 9));
  EXPECT_EQ(FormatTimestamp(t, "yyyy/M/d dddd", " hh:mm:ss", true, kAmerican),
            QStringLiteral("2019/11/9 Saturday 14:05:09"));
  // With the fourth argument true, "tt" prints nothing and the space before it stays, which leaves
  // a trailing space; with it false, "h:mm tt" prints hour 14 as "2" followed by "PM".
  EXPECT_EQ(FormatTimestamp(t, "", " hh:mm:ss tt", true, kAmerican), QStringLiteral(" 14:05:09 "));
  EXPECT_EQ(FormatTimestamp(t, "", " h:mm tt", false, kAmerican), QStringLiteral(" 2:05 PM"));
}

TEST(FormatTimestamp, ShortPicturesGiveNothingAndBadTimesTheEmptyText) {
  const QDateTime t(QDate(2019, 11, 9), QTime(14, 5, 9));
  // The pictures "yy" and "hh" together give an empty result, while "yyyy" with an empty time
  // picture gives just the year; an invalid QDateTime also gives the empty text.
  EXPECT_EQ(FormatTimestamp(t, "yy", "hh", true, kChinese), QString());
  EXPECT_EQ(FormatTimestamp(t, "yyyy", "", true, kChinese), QStringLiteral("2019"));
  EXPECT_EQ(FormatTimestamp(QDateTime(), "yyyy/M/d", " hh:mm:ss", true, kChinese), QString());
}

TEST(PrintName, YearMonthDayUnderscoreHourMinuteSecondWithoutZeros) {
  // The parts are concatenated without zero padding: 2019, 11, 9 and 14, 5, 9 give "2019119" and
  // "1459", joined by an underscore. The locale does not change the digits.
  EXPECT_EQ(PrintName(QDateTime(QDate(2019, 11, 9), QTime(14, 5, 9)), kChinese),
            QStringLiteral("2019119_1459"));
  EXPECT_EQ(PrintName(QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)), kAmerican),
            QStringLiteral("202015_937"));
  // Printing twice in the same second gives the same name.
  const QDateTime t(QDate(2020, 1, 5), QTime(23, 59, 59));
  EXPECT_EQ(PrintName(t), PrintName(t));
}

TEST(WorksheetHeader, LineAtAFixedTime) {
  // The question count follows the first label, the fields for the pupil to fill are runs of
  // spaces, and the date uses the "yyyy/M/d dddd hh:mm:ss" shape.
  EXPECT_EQ(WorksheetHeaderLine(20, QDateTime(QDate(2019, 11, 9), QTime(14, 5, 9))),
            QStringLiteral("题目数：20 姓名：         年级：   班级：   用时：   得分：   日期："
                           "2019/11/9 星期六 14:05:09"));
}

// The header's date is Chinese with ASCII digits whatever locale the process runs in.
TEST(WorksheetHeader, DateIsChineseUnderAnyProcessLocale) {
  // The default locale is saved before the loop changes it and restored afterwards, so the loop
  // does not leak into later tests; EXPECT failures do not abort, so the restore always runs.
  const QLocale before;
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany),
                                QLocale(QLocale::Arabic, QLocale::Egypt),
                                QLocale(QLocale::Chinese, QLocale::China), QLocale::c()}) {
    QLocale::setDefault(locale);
    EXPECT_TRUE(WorksheetHeaderLine(3, QDateTime(QDate(2026, 12, 11), QTime(18, 29, 35)))
                    .endsWith(QStringLiteral("日期：2026/12/11 星期五 18:29:35")))
        << locale.name().toStdString();
  }
  QLocale::setDefault(before);
}

// On a 101 by 60 grid the header adds one row, making 102. Row 1 is merged across all 60 columns,
// is 40 high, is vertically centred, is not bold, and keeps font size 0, the default.
TEST(WorksheetHeader, InsertsAMergedRowAboveTheWorksheet) {
  ReportGrid grid = testing::A4Grid();
  grid.SetRowCount(101);
  grid.SetColumnCount(60);
  WorksheetGeometry geometry;
  const QuestionList list = testing::ArithmeticList(20);
  LayOutArithmeticWorksheet(grid, geometry, list, 10, WorksheetStyle{});
  const WorksheetGeometry before = geometry;
  WriteWorksheetHeader(grid, geometry, 20, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)));
  EXPECT_EQ(grid.GetRowCount(), 102);
  EXPECT_TRUE(grid.CellText(1, 1).startsWith(QStringLiteral("题目数：20 姓名：")));
  EXPECT_TRUE(grid.CellText(1, 1).endsWith(QStringLiteral("日期：2020/1/5 星期日 09:03:07")));
  ASSERT_EQ(grid.MergedRanges().size(), 1u);
  EXPECT_EQ(grid.MergedRanges()[0], (ReportGrid::Range{1, 1, 60, 1}));
  EXPECT_EQ(grid.RowHeight(1), 40);
  EXPECT_EQ(grid.CellAt(1, 1)->Alignment(), Qt::AlignVCenter);
  EXPECT_FALSE(grid.CellAt(1, 1)->bold);
  EXPECT_EQ(grid.CellAt(1, 1)->fontSize, 0);
  // The first question row is now row 2; the geometry keeps the layout's numbers.
  EXPECT_EQ(grid.CellText(1, 2), "1");
  EXPECT_EQ(grid.CellText(2, 2), list.At(1).prompt);
  EXPECT_EQ(geometry.questionRows, before.questionRows);
  EXPECT_EQ(geometry.headerRows, 1);
}

}  // namespace
}  // namespace sumwick
