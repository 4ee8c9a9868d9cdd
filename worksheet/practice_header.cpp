/*
 * Builds the text of a practice sheet's head and foot: its title, a Chinese long date, an info
 * line whose blanks are underscore runs measured to given widths, and a page foot that can mark
 * answer pages and carry the sheet code.
 */
#include "practice_header.h"

#include <QLocale>

#include "grid_geometry.h"
#include "worksheet_header.h"

namespace sumwick {

// An empty title falls back to a fixed default, and a heading follows after a full-width space.
QString PracticeTitle(const Worksheet& worksheet) {
  const QString title = worksheet.title.isEmpty() ? QStringLiteral("口算练习") : worksheet.title;
  return worksheet.heading.isEmpty() ? title : title + QStringLiteral("　") + worksheet.heading;
}

QString PracticeDate(const QDateTime& time) {
  static const QLocale chinese(QLocale::Chinese, QLocale::China);
  return FormatTimestamp(time, QStringLiteral("yyyy年M月d日 dddd"), QString(), true, chinese);
}

// Starts at four underscores and adds one at a time until the measured width reaches `width`, so a
// width of zero or less still gives four.
QString UnderscoreBlank(const QFont& font, double width) {
  QString blank(QStringLiteral("____"));
  while (TextSizeUnits(font, blank).width() < width) blank += u'_';
  return blank;
}

QString PracticeInfoLine(const QFont& font, const QDateTime& time, const QString& pupilName,
                         InfoBlanks blanks) {
  const QString gap = QStringLiteral("   ");
  const QString name = pupilName.isEmpty() ? UnderscoreBlank(font, blanks.name)
                                           : QStringLiteral(" ") + pupilName + QStringLiteral(" ");
  return QStringLiteral("姓名") + name + gap + QStringLiteral("班级") +
         UnderscoreBlank(font, blanks.className) + gap + QStringLiteral("用时") +
         UnderscoreBlank(font, blanks.time) + gap + QStringLiteral("得分") +
         UnderscoreBlank(font, blanks.score) + gap + PracticeDate(time);
}

// `page` prints as given, with no +1 as PaintFooter adds.
QString PracticeFoot(int page, int pages, bool answers, const QString& code) {
  QString foot = (answers ? QStringLiteral("答案  ") : QString()) + QStringLiteral("第 ") +
                 QString::number(page) + QStringLiteral(" / ") + QString::number(pages) +
                 QStringLiteral(" 页");
  if (!code.isEmpty()) foot += QStringLiteral("      ") + SheetCodeFooter(code);
  return foot;
}

}  // namespace sumwick
