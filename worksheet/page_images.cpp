/*
 * Renders grid pages to PNG images at a given dots per inch: BlankPaper makes the white page and
 * PagePainter paints one page of a Pagination onto it. WritePageImages encodes every page of
 * several grids, numbered on across grids, and moves the files into place only after all are
 * written. An empty pagination still yields one page.
 */
#include "page_images.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
#include <memory>

#include "grid_geometry.h"
#include "page_painter.h"

namespace sumwick {

namespace {

constexpr double kUnitsPerInch = 96.0;
constexpr double kMetresPerInch = 0.0254;

QImage BlankPaper(const ReportGrid& grid, int dpi) {
  const QSizeF page = grid.PageSize();
  // Page units are 96 per inch: a 794-unit width at 300 dpi gives 2481 pixels, and the resolution
  // is 11811 dots per metre.
  QImage image(qRound(page.width() * dpi / kUnitsPerInch), qRound(page.height() * dpi / kUnitsPerInch),
               QImage::Format_RGB32);
  // The painter reads the resolution back from the image to size its units and its fonts.
  const int dotsPerMetre = qRound(dpi / kMetresPerInch);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  return image;
}

void PaintPageInto(QImage& image, const ReportGrid& grid, const Pagination& pagination, int page) {
  QPainter painter(&image);
  PagePainter(grid).PaintPage(painter, pagination, page);
}

// Used only before any commit, so its statement that existing files stay unchanged holds.
Failure CannotWrite(const QString& file, const QString& cause) {
  return {QStringLiteral("无法写入“") + file + QStringLiteral("”：") + cause +
              QStringLiteral("。已有的文件都保持不变。"),
          FailureKind::Failed};
}

QString CauseOf(const QFileDevice& file, const QString& step) {
  return step + QStringLiteral("（") + file.errorString() + QStringLiteral("）");
}

}  // namespace

QImage RenderPageImage(const ReportGrid& grid, int page, int dpi) {
  QImage image = BlankPaper(grid, dpi);
  PaintPageInto(image, grid, Paginate(grid), page);
  return image;
}

int DocumentPageCount(const std::vector<const ReportGrid*>& grids) {
  int pages = 0;
  // A grid with no pages counts as one, as WritePageImages writes one for it.
  for (const ReportGrid* grid : grids) pages += std::max(Paginate(*grid).PageCount(), 1);
  return pages;
}

// "sheet.PNG" and 3 give "sheet-3.png"; a path without the suffix just gains "-3.png".
QString PageImagePath(const QString& path, int number) {
  const QString suffix = QStringLiteral(".png");
  const QString stem =
      path.endsWith(suffix, Qt::CaseInsensitive) ? path.chopped(suffix.size()) : path;
  return stem + QLatin1Char('-') + QString::number(number) + suffix;
}

Outcome<QStringList> WritePageImages(const std::vector<const ReportGrid*>& grids,
                                     const QString& path, int dpi) {
  if (grids.empty()) return Failure{QStringLiteral("没有要保存的试卷。")};
  // Each page is drawn, encoded and written to a temporary file beside its own in turn (a page at
  // 300 dpi is tens of megabytes unencoded); only when all are written do they take their names.
  std::vector<std::unique_ptr<QSaveFile>> files;
  QStringList names;
  for (const ReportGrid* grid : grids) {
    const Pagination pagination = Paginate(*grid);
    const int pages = std::max(pagination.PageCount(), 1);
    for (int page = 0; page < pages; ++page) {
      QImage image = BlankPaper(*grid, dpi);
      PaintPageInto(image, *grid, pagination, page);
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "PNG"))
        return Failure{QStringLiteral("无法把第 ") + QString::number(names.size() + 1) +
                           QStringLiteral(" 页编码为 PNG 图片。"),
                       FailureKind::Failed};
      // Numbers run on across grids: the second grid's first page follows the last of the first.
      const QString name = PageImagePath(path, static_cast<int>(names.size()) + 1);
      // QSaveFile writes a temporary file; returning early destroys the uncommitted ones, leaving
      // the target names untouched.
      auto file = std::make_unique<QSaveFile>(name);
      if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return CannotWrite(name, CauseOf(*file, QStringLiteral("无法建立文件")));
      // A short write counts as a failure.
      if (file->write(png) != png.size())
        return CannotWrite(name, CauseOf(*file, QStringLiteral("写入出错")));
      files.push_back(std::move(file));
      names << name;
    }
  }
  // A failed commit after i successes leaves the first i pages replaced; the remaining save files
  // are discarded when the vector goes.
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (!files[static_cast<size_t>(i)]->commit()) {
      const QString cause = CauseOf(*files[static_cast<size_t>(i)], QStringLiteral("写入出错"));
      // The pages already in place are of this set; the rest were never put there.
      return Failure{QStringLiteral("无法写入“") + names[i] + QStringLiteral("”：") + cause +
                         QStringLiteral("。只写好了前 ") + QString::number(i) +
                         QStringLiteral(" 页，图片不完整。"),
                     FailureKind::Failed};
    }
  }
  return names;
}

}  // namespace sumwick
