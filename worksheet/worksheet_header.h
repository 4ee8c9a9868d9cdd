#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "report_grid.h"
#include "worksheet_layout.h"

namespace sumwick {

// FormatTimestamp: the date part (when the date picture has at least 3 characters)
// followed by the time part (when the time picture has at least 3 characters), each formatted by
// `locale` (the user's locale by default) with the system's picture syntax: yyyy, yy, M, MM, MMM,
// MMMM, d, dd, ddd, dddd; h, hh (12-hour unless forced), H, HH (24-hour), m, mm, s, ss, t, tt
// (AM/PM marker, dropped when the 24-hour clock is forced); text in single quotes and every other
// character is copied. An invalid time gives the empty text.
QString FormatTimestamp(const QDateTime& time, const QString& datePicture,
                        const QString& timePicture, bool force24Hour,
                        const QLocale& locale = QLocale());

// The worksheet's header line for a question count and a time. Its date is written the Chinese
// way (2019/11/9 星期六 14:05:09, ASCII digits, 24-hour clock) whatever the process locale: every
// other word of the sheet is Chinese. With a pupil's name, the blank after "姓名：" gives way to the
// name and three spaces.
QString WorksheetHeaderLine(int questionCount, const QDateTime& time, const QString& name = QString());

// The room for a pupil's name in the header line, in the columns of a fixed-width text (a Chinese
// character takes two, a letter or digit one): the name takes the place of the blank after
// "姓名：", so the line grows by the name's width, and a name this wide (16 Chinese characters)
// still leaves the first sheet of the initial settings (100 questions, 20 a column, A4, either
// orientation) at the print scale it has without a name. Twice as wide would shrink it.
inline constexpr int kHeaderNameColumns = 32;

// WriteWorksheetHeader: a new row 1 merged across every column, 40 units high, holding
// the header line for `questionCount` at `time` (with the pupil's name when one is given).
// Records the row in geometry.headerRows.
void WriteWorksheetHeader(ReportGrid& grid, WorksheetGeometry& geometry, int questionCount,
                          const QDateTime& time, const QString& pupilName = QString());

// About how high the header row of a sheet of `questionCount` questions will be on a page
// `width` units wide, its text at `points` (0: the grid's default), broken into lines as
// FitHeaderToPage breaks it: for the layouts that fill a page below it.
double ExpectedHeaderHeight(const ReportGrid& grid, int questionCount, double width,
                            double points);

// What a sheet says about whose it is, given to the sheet builder: on a class set's sheet the
// pupil's name in its header and its code at the foot of its pages. Empty fields: a plain sheet.
struct SheetLabels {
  QString pupilName;
  QString code;
  // What the answer QR code holds (WorksheetStyle::answerQr); empty: the sheet's own answers
  // (SheetAnswersText). A paper's sections each hold the whole paper's.
  QString answers = {};
};

// The footer of a sheet with a code: "编号：<code>".
QString SheetCodeFooter(const QString& code);

// The name of a printed worksheet: FormatTimestamp(time, "yyyyMd_", "hms", forced).
QString PrintName(const QDateTime& time, const QLocale& locale = QLocale());

}  // namespace sumwick
