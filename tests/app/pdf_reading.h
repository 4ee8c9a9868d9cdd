#pragma once

// What a written PDF holds, read with poppler's tools.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace sumwick::test {

// The standard output of a tool run to its end.
inline QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's page count; -1 when it cannot be read.
inline int PdfPageCount(const QString& pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page, from 1.
inline QString PdfPageText(const QString& pdf, int page) {
  return RunTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

}  // namespace sumwick::test
