/*
 * Saves the print setup window's pages as a PDF, as PNG pictures or as an OpenDocument text,
 * chosen by the path's ending, and answers with the message to show the user. kTypes is the one
 * table that both SaveFileFilters and NameWithEnding read, so the dialog's filters and the endings
 * always agree. PDF and ODT bytes go through WriteWhole, which writes to a QSaveFile and commits
 * only after the writer succeeded. PNG pictures are written by WritePageImages, which names its
 * own files.
 */
#include "sheet_files.h"

#include <QDir>
#include <QSaveFile>

#include "page_images.h"
#include "sheet_odt.h"
#include "worksheet_document.h"

namespace sumwick {

namespace {

struct FileType {
  QLatin1StringView ending;
  const char16_t* filter;
};

// The order here is the dialog's order, and the first entry (".pdf") is NameWithEnding's fallback
// when the filter matches none.
constexpr FileType kTypes[] = {
    {QLatin1StringView(".pdf"), u"PDF 文件 (*.pdf)"},
    {QLatin1StringView(".png"), u"PNG 图片 (*.png)"},
    {QLatin1StringView(".odt"), u"OpenDocument 文本 (*.odt)"},
};

QString Shown(const QString& path) { return QStringLiteral("“") + QDir::toNativeSeparators(path) + QStringLiteral("”"); }

Failure CannotWrite(const QString& path, const QString& why) {
  return {QStringLiteral("无法写入") + Shown(path) + QStringLiteral("：") + why +
              QStringLiteral("。原来的文件保持不变。"),
          FailureKind::Failed};
}

// Writes the bytes that `write` puts into the file, replacing it only when all went well.
Outcome<void> WriteWhole(const QString& path,
                         const std::function<Outcome<void>(QIODevice&)>& write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return CannotWrite(path, QStringLiteral("无法建立文件（") + file.errorString() + u'）');
  // On a failed write, cancelWriting drops the temporary file, so the old file at `path` stays as
  // it was and commit is never reached.
  if (const Outcome<void> written = write(file); !written) {
    file.cancelWriting();
    return CannotWrite(path, written.error());
  }
  if (!file.commit())
    return CannotWrite(path, QStringLiteral("写入出错（") + file.errorString() + u'）');
  return {};
}

}  // namespace

QString SaveFileFilters() {
  QStringList filters;
  for (const FileType& type : kTypes) filters << QString::fromUtf16(type.filter);
  return filters.join(QStringLiteral(";;"));
}

// A path that already has one of the three endings keeps it even when the filter names another
// type; "a.png" with the PDF filter stays "a.png". An unknown filter gives ".pdf".
QString NameWithEnding(const QString& path, const QString& filter) {
  for (const FileType& type : kTypes) {
    if (path.endsWith(type.ending, Qt::CaseInsensitive)) return path;
  }
  for (const FileType& type : kTypes) {
    if (filter == QString::fromUtf16(type.filter)) return path + type.ending;
  }
  return path + kTypes[0].ending;
}

Outcome<QString> SaveSheets(const QString& path, const SheetsToSave& what) {
  // Endings are compared without regard to case. Any path that ends neither in .png nor in .odt is
  // written as a PDF.
  if (path.endsWith(QLatin1StringView(".png"), Qt::CaseInsensitive)) {
    const Outcome<QStringList> written = WritePageImages(what.pages, path);
    if (!written) return written.failure();
    const QStringList& files = written.value();
    // One picture is named alone; several are named by their first and last files.
    if (files.size() == 1) return QStringLiteral("已保存为图片") + Shown(files.front()) + u'。';
    return QStringLiteral("已保存为 ") + QString::number(files.size()) + QStringLiteral(" 张图片：") +
           Shown(files.front()) + QStringLiteral("到") + Shown(files.back()) + u'。';
  }
  Outcome<void> written;
  if (path.endsWith(QLatin1StringView(".odt"), Qt::CaseInsensitive)) {
    const Outcome<QByteArray> odt = SheetsAsOdt(what.sheets, what.style, what.answerKey, what.time);
    if (!odt) return odt.failure();
    written = WriteWhole(path, [&odt](QIODevice& out) -> Outcome<void> {
      // A short write counts as a failure, so WriteWhole cancels instead of committing a partial
      // document.
      if (out.write(odt.value()) != odt.value().size())
        return Failure{QStringLiteral("写入出错（") + out.errorString() + u'）'};
      return {};
    });
  } else {
    written = WriteWhole(path, [&what](QIODevice& out) { return WriteDocumentPdf(what.pages, out); });
  }
  if (!written) return written.failure();
  return QStringLiteral("已保存到") + Shown(path) + u'。';
}

}  // namespace sumwick
