#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

namespace sumwick {

struct ToolRun {
  int exitCode;
  QByteArray out;
  QByteArray err;
};

// Runs sumwick-sheet with `arguments`; `environment` adds variables to the test's own.
inline ToolRun RunTool(const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment()) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(environment);
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(SHEET_TOOL), arguments);
  process.waitForFinished(60000);
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The page size of a PDF file as pdfinfo reads it, in points: "842 x 595".
inline QString PdfPageSize(const QString& path) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  info.waitForFinished(30000);
  return QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts"))
      .match(QString::fromUtf8(info.readAllStandardOutput()))
      .captured(1);
}

}  // namespace sumwick
