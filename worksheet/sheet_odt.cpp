#include "sheet_odt.h"

#include <QBuffer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include "worksheet_header.h"
#include "worksheet_kinds.h"

namespace sumwick {

namespace {

constexpr double kTitlePoints = 18;
constexpr double kHeaderPoints = 12;
constexpr double kQuestionPoints = 14;
constexpr double kTableWidthPoints = 480;

QTextCharFormat TextFormat(double points, bool bold = false) {
  QTextCharFormat format;
  format.setFontPointSize(points);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  return format;
}

// A paragraph; on a new page when asked.
void AddParagraph(QTextCursor& cursor, const QString& text, const QTextCharFormat& format,
                  Qt::Alignment alignment = Qt::AlignLeft, bool newPage = false) {
  QTextBlockFormat block;
  block.setAlignment(alignment);
  block.setBottomMargin(6);
  if (newPage) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  // The empty paragraph that starts a document, or that follows a table, takes the text.
  if (cursor.block().text().isEmpty()) {
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(format);
  } else {
    cursor.insertBlock(block, format);
  }
  cursor.insertText(text, format);
}

// The texts of a question as a table cell shows them: a number-split block's lines one under the
// other.
QString CellText(const QString& text) {
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A table with a heading row and one row a question: serial, question, and the answer (or an
// empty space to write it in).
void AddQuestionTable(QTextCursor& cursor, const Worksheet& worksheet, bool withAnswers) {
  const int rows = static_cast<int>(worksheet.questions.Size()) + 1;
  QTextTableFormat format;
  format.setBorder(0.5);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setBorderCollapse(true);
  format.setCellPadding(4);
  format.setCellSpacing(0);
  format.setHeaderRowCount(1);
  // In points: Qt's writer gives a width in percent the unit "pt". The width of A4 between a word
  // processor's usual margins.
  format.setWidth(QTextLength(QTextLength::FixedLength, kTableWidthPoints));
  format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 60),
                                    QTextLength(QTextLength::FixedLength, 270),
                                    QTextLength(QTextLength::FixedLength, 150)});
  QTextTable* table = cursor.insertTable(rows, 3, format);
  const QTextCharFormat heading = TextFormat(kHeaderPoints, true);
  const QTextCharFormat text = TextFormat(kQuestionPoints);
  const auto put = [table](int row, int column, const QString& value, const QTextCharFormat& f) {
    QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
    cell.insertText(value, f);
  };
  put(0, 0, QStringLiteral("序号"), heading);
  put(0, 1, QStringLiteral("题目"), heading);
  put(0, 2, QStringLiteral("答案"), heading);
  int row = 1;
  for (const QuestionRecord& question : worksheet.questions) {
    put(row, 0, QString::number(row), text);
    put(row, 1, CellText(question.prompt), text);
    if (withAnswers) put(row, 2, AnswerText(question.parts.answer), text);
    ++row;
  }
  cursor.movePosition(QTextCursor::End);
}

// The question tables of a sheet; a paper's one a section under its heading.
void AddSheetTables(QTextCursor& cursor, const Worksheet& worksheet, bool withAnswers) {
  if (!worksheet.IsPaper()) {
    AddQuestionTable(cursor, worksheet, withAnswers);
    return;
  }
  for (const Worksheet& section : worksheet.sections) {
    AddParagraph(cursor, section.heading, TextFormat(kHeaderPoints, true));
    AddQuestionTable(cursor, section, withAnswers);
  }
}

// "编号：…  姓名：…", empty for a plain sheet.
QString SheetLabel(const ClassSheet& sheet) {
  QStringList parts;
  if (!sheet.code.isEmpty()) parts << QStringLiteral("编号：") + sheet.code;
  if (!sheet.name.isEmpty()) parts << QStringLiteral("姓名：") + sheet.name;
  return parts.join(QStringLiteral("  "));
}

}  // namespace

bool OdtHasAnswers(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                   bool answerKey) {
  if (answerKey) return true;
  if (sheets.empty()) return false;
  WorksheetStyle sheetStyle = style;
  // A paper carries its answers when any of its sections' kinds shows them.
  const Worksheet& first = sheets.front().worksheet;
  if (first.IsPaper()) {
    for (const Worksheet& section : first.sections) {
      WorksheetStyle sectionStyle = style;
      KindLayout(section.kind).forceOptions(sectionStyle);
      if (!sectionStyle.hideAnswers) return true;
    }
    return false;
  }
  KindLayout(first.kind).forceOptions(sheetStyle);
  return !sheetStyle.hideAnswers;
}

Outcome<QByteArray> SheetsAsOdt(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                                bool answerKey, const QDateTime& time) {
  if (sheets.empty()) return Failure{QStringLiteral("没有要保存的试卷。")};
  QTextDocument document;
  QTextCursor cursor(&document);
  bool newPage = false;
  for (const ClassSheet& sheet : sheets) {
    AddParagraph(cursor,
                 sheet.worksheet.IsPaper() ? sheet.worksheet.title : QStringLiteral("口算练习"),
                 TextFormat(kTitlePoints, true),
                 Qt::AlignHCenter, newPage);
    newPage = true;
    AddParagraph(cursor,
                 WorksheetHeaderLine(static_cast<int>(sheet.worksheet.questions.Size()), time,
                                     sheet.name),
                 TextFormat(kHeaderPoints));
    if (!sheet.code.isEmpty())
      AddParagraph(cursor, SheetCodeFooter(sheet.code), TextFormat(kHeaderPoints));
    AddSheetTables(cursor, sheet.worksheet, false);
  }
  if (OdtHasAnswers(sheets, style, answerKey)) {
    AddParagraph(cursor, QStringLiteral("答案"), TextFormat(kTitlePoints, true), Qt::AlignHCenter,
                 true);
    for (const ClassSheet& sheet : sheets) {
      if (const QString label = SheetLabel(sheet); !label.isEmpty())
        AddParagraph(cursor, label, TextFormat(kHeaderPoints, true));
      AddSheetTables(cursor, sheet.worksheet, true);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
  if (!writer.write(&document))
    return Failure{QStringLiteral("无法生成 OpenDocument 文档。"), FailureKind::Failed};
  return bytes;
}

}  // namespace sumwick
