/*
 * Turns the system's date and time pictures into Qt format strings and uses them to build the
 * worksheet's Chinese header line. WriteWorksheetHeader puts that line in a new merged first row
 * and repeats it at the top of each printed page. ExpectedHeaderHeight measures the same line with
 * a sample time and name, so page layouts can reserve its height before the row exists. The kind
 * layouts write the header after the questions are placed; geometry.headerRows then tells the
 * later style steps that every question row has moved down.
 */
#include "worksheet_header.h"

#include <cmath>

#include "grid_geometry.h"

namespace sumwick {

namespace {

enum class PictureKind { Date, Time };

// Translates a system date or time picture into Qt's format syntax.
QString ToQtFormat(const QString& picture, PictureKind kind, bool force24Hour) {
  QString out;
  QString literal;
  // Qt reads a single-quoted run as literal text and a doubled quote as one quote, so pending
  // literal characters are wrapped that way just before the next token: the date picture yyyy/M/d
  // dddd becomes yyyy'/'M'/'d' 'dddd.
  auto flushLiteral = [&] {
    if (literal.isEmpty()) return;
    QString quoted = literal;
    quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
    out += u'\'' + quoted + u'\'';
    literal.clear();
  };
  bool twelveHour = false;
  // Each step consumes a whole run of one repeated character, so the index advances by the run
  // length rather than by one.
  for (qsizetype i = 0; i < picture.size();) {
    const QChar ch = picture[i];
    // Text up to the closing quote joins the pending literal; without a closing quote the rest of
    // the picture is taken and the loop ends.
    if (ch == u'\'') {  // quoted text is copied
      qsizetype j = i + 1;
      while (j < picture.size() && picture[j] != u'\'') literal += picture[j++];
      i = j + 1;
      continue;
    }
    qsizetype run = 1;
    while (i + run < picture.size() && picture[i + run] == ch) ++run;
    QString token;
    if (kind == PictureKind::Date) {
      // Three or more y give the four-digit year, one or two the two-digit year; M and d runs are
      // capped at four letters.
      if (ch == u'y') token = run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
      else if (ch == u'M') token = QString(std::min<qsizetype>(run, 4), u'M');
      else if (ch == u'd') token = QString(std::min<qsizetype>(run, 4), u'd');
    } else {
      // Hour, minute and second runs are capped at two letters; with force24Hour a 12-hour h
      // becomes H, and a t or tt run is skipped outright rather than kept as a literal.
      if (ch == u'h') {
        token = QString(std::min<qsizetype>(run, 2), force24Hour ? u'H' : u'h');
        if (!force24Hour) twelveHour = true;
      } else if (ch == u'H') {
        token = QString(std::min<qsizetype>(run, 2), u'H');
      } else if (ch == u'm') {
        token = QString(std::min<qsizetype>(run, 2), u'm');
      } else if (ch == u's') {
        token = QString(std::min<qsizetype>(run, 2), u's');
      } else if (ch == u't') {
        token = force24Hour ? QStringLiteral("") : QStringLiteral("AP");
        if (force24Hour) {
          i += run;
          continue;
        }
      }
    }
    // Characters that map to no token, such as separators or unknown letters, are kept as literal
    // text.
    if (token.isEmpty()) {
      literal += picture.mid(i, run);
    } else {
      flushLiteral();
      out += token;
    }
    i += run;
  }
  flushLiteral();
  // Qt uses the 24-hour clock unless an AM/PM marker is present; a 12-hour "h" without "tt" gets one.
  if (twelveHour && !out.contains(QStringLiteral("AP"))) {
    QString fixed = out;
    fixed.replace(u'h', u'H');
    return fixed;
  }
  return out;
}

}  // namespace

QString FormatTimestamp(const QDateTime& time, const QString& datePicture,
                        const QString& timePicture, bool force24Hour, const QLocale& locale) {
  // Each picture is used only when it has at least three characters, so an empty or short picture
  // drops its half; the date part comes first, and no separator is added between the parts.
  if (!time.isValid()) return QString();
  QString result;
  if (datePicture.size() >= 3)
    result += locale.toString(time.date(), ToQtFormat(datePicture, PictureKind::Date, force24Hour));
  if (timePicture.size() >= 3)
    result += locale.toString(time.time(), ToQtFormat(timePicture, PictureKind::Time, force24Hour));
  return result;
}

QString WorksheetHeaderLine(int questionCount, const QDateTime& time, const QString& name) {
  // Built once and reused; this fixed Chinese locale gives Chinese weekday names, and the leading
  // space of the time picture separates the time from the weekday.
  static const QLocale chinese(QLocale::Chinese, QLocale::China);
  return QStringLiteral("题目数：") + QString::number(questionCount) + QStringLiteral(" 姓名：") +
         (name.isEmpty() ? QStringLiteral("         ") : name + QStringLiteral("   ")) +
         QStringLiteral("年级：   班级：   用时：   得分：   日期：") +
         FormatTimestamp(time, QStringLiteral("yyyy/M/d dddd"), QStringLiteral(" hh:mm:ss"), true,
                         chinese);
}

void WriteWorksheetHeader(ReportGrid& grid, WorksheetGeometry& geometry, int questionCount,
                          const QDateTime& time, const QString& pupilName) {
  // Inserting at row 1 pushes the placed questions down one row; headerRows records the shift,
  // which later style steps add to geometry's question rows.
  grid.InsertRows(1, 1);
  ++geometry.headerRows;
  const QString line = WorksheetHeaderLine(questionCount, time, pupilName);
  const int columns = grid.GetColumnCount();
  // Merged from column 1 to the grid's last column, so the long line can use the sheet's full
  // width.
  grid.MergeCells(1, 1, columns, 1);
  grid.SetRowHeight(1, 40);
  grid.SetCellAlignment(1, 1, kAlignHeader);
  grid.SetCellText(1, 1, line);
  PageSetup page = grid.Page();
  page.repeatedRows = geometry.headerRows;  // every page of a long sheet starts with it
  grid.SetPage(page);
}

double ExpectedHeaderHeight(const ReportGrid& grid, int questionCount, double width,
                            double points) {
  ReportGrid::Cell cell;
  cell.fontSize = static_cast<float>(points);
  const QFont font = CellFont(grid, &cell);
  // The longest date there is, and room for a short name.
  const QString line = WorksheetHeaderLine(questionCount, QDateTime(QDate(2000, 12, 30), QTime(23, 59, 59)),
                                           QStringLiteral("某某某某"));
  const double lineWidth = TextSizeUnits(font, line).width() + 2 * kCellPaddingX;
  const int lines = std::clamp(static_cast<int>(std::ceil(lineWidth / std::max(width, 1.0))), 1, 3);
  const double height = std::ceil(lines * TextHeightUnits(font, QStringLiteral("0")) + 2 * kCellPaddingY);
  // Never less than the 40 units that WriteWorksheetHeader gives the row.
  return std::max(40.0, height);
}

QString PrintName(const QDateTime& time, const QLocale& locale) {
  // Both pictures are just long enough to be used. With the 24-hour clock forced the pictures
  // become yyyyMd'_' and Hms, so the name gives the date and the time as unpadded numbers, joined
  // by the underscore.
  return FormatTimestamp(time, QStringLiteral("yyyyMd_"), QStringLiteral("hms"), true, locale);
}

QString SheetCodeFooter(const QString& code) { return QStringLiteral("编号：") + code; }

}  // namespace sumwick
