/*
 * Draws arithmetic worksheets straight onto a paged device with QPainter, at fixed sizes.
 * PaintPages builds a temporary Pages, which sets the page to A4 landscape without margins and
 * chooses the fonts. Paint then begins the painter and makes each sheet's questions from its own
 * seed. It draws that sheet's grid pages, then one answer page per kept sheet. All drawing is done
 * in 96-per-inch units scaled to the device's resolution.
 */
#include "bare_qt_pages.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QVector>
#include <algorithm>
#include <vector>

namespace bare {
namespace {

// Rows in a strip. A page holds kPerColumn * job.strips questions.
constexpr int kPerColumn = 25;
// Widths and heights in 96-per-inch units. One strip is kSerial + kPrompt + kBlank = 174 wide.
constexpr double kRow = 21, kSerial = 30, kPrompt = 100, kBlank = 44, kAnswer = 26, kHeader = 36;
// 8.5 mm expressed in 96-per-inch units, about 32.1.
constexpr double kMargin = 50, kFootDistance = 8.5 / 25.4 * 96;

struct Question {
  QString prompt, answer;
};

// Four numbers 5 to 20 with + and -, the running result never below 0.
QVector<Question> MakeQuestions(int count, unsigned seed) {
  QVector<Question> list;
  list.reserve(count);
  for (int i = 0; i < count; ++i) {
    int n[4];
    // Linear congruential step on the shared seed. (seed >> 16) % 16 gives 0..15, so each number
    // is 5..20.
    for (int& v : n) v = 5 + static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 16;
    int result = n[0];
    QString prompt = QString::number(n[0]);
    for (int k = 1; k < 4; ++k) {
      // The sign bit is read from the seed left by the last draw. Minus is taken only when result
      // >= n[k], so 7 followed by 12 becomes 7+12 = 19 and never goes negative.
      const bool minus = ((seed >> (k + 3)) & 1) && result >= n[k];
      result += minus ? -n[k] : n[k];
      prompt += (minus ? u'-' : u'+') + QString::number(n[k]);
    }
    list.push_back({prompt + u'=', QString::number(result)});
  }
  return list;
}

class Pages {
 public:
  Pages(const Job& job, QPagedPaintDevice& device) : job_(job), device_(device) {
    device_.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    regular_.setFamily(QStringLiteral("WenQuanYi Micro Hei"));
    regular_.setHintingPreference(QFont::PreferNoHinting);
    bold_ = regular_;
    bold_.setBold(true);
  }

  bool Paint() {
    if (!painter_.begin(&device_)) return false;
    dpi_ = device_.logicalDpiX();
    // Pages per sheet, rounded up. With 100 questions and 4 strips this is 1; with 101 it is 2.
    const int sheetPages = (job_.count + kPerColumn * job_.strips - 1) / (kPerColumn * job_.strips);
    std::vector<QVector<Question>> sheets;
    for (int s = 0; s < job_.sheets; ++s) {
      // A distinct fixed seed per sheet gives different sheets that are the same on every run.
      const QVector<Question> questions = MakeQuestions(job_.count, 20191109u + s);
      const QString name = job_.names ? QStringLiteral("学生%1").arg(s + 1) : QString();
      // For example, sheet 0 gets "C0000001". The code is empty for a single sheet, which hides it
      // in the footer.
      const QString code =
          job_.sheets > 1 ? QStringLiteral("C%1").arg(s + 1, 7, 10, QChar(u'0')) : QString();
      for (int p = 0; p < sheetPages; ++p) SheetPage(questions, p, sheetPages, name, code);
      if (job_.answerKey) sheets.push_back(questions);
    }
    // Answer pages follow all sheet pages, so the questions are kept until then.
    for (size_t s = 0; s < sheets.size(); ++s) KeyPage(sheets[s], static_cast<int>(s));
    return painter_.end();
  }

 private:
  void NewPage() {
    // begin() already opens the first page, so newPage() is called only from the second page on.
    if (pages_++ > 0) device_.newPage();
    painter_.resetTransform();
    painter_.scale(dpi_ / 96.0, dpi_ / 96.0);
    // Moves the origin inside the margin. Foot resets this to place its box in page coordinates.
    painter_.translate(kMargin, kMargin);
  }

  void UseFont(const QFont& font, double points) {
    QFont f = font;
    // Divides by the dpi/96 painter scale so the text still comes out at `points` on the device.
    f.setPointSizeF(points * 96.0 / dpi_);
    painter_.setFont(f);
  }

  void SheetPage(const QVector<Question>& questions, int page, int pages, const QString& name,
                 const QString& code) {
    NewPage();
    UseFont(regular_, 10);
    painter_.drawText(QRectF(4, 0, 1000, kHeader), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("题目数：%1 姓名：%2      年级：    班级：    用时：    得分："
                                     "    日期：2019/11/09 星期六 14:05:09")
                          .arg(job_.count)
                          .arg(name));
    const double top = kHeader, strip = kSerial + kPrompt + kBlank;
    const int first = page * kPerColumn * job_.strips;
    const int last = std::min<int>(first + kPerColumn * job_.strips, questions.size());
    // Strips actually used on this page. For 110 questions and 4 strips, the second page has first
    // = 100, last = 110, and 1 strip.
    const int strips = (last - first + kPerColumn - 1) / kPerColumn;
    // Answer columns start after the last used strip, one 26-wide column per strip.
    const double answersLeft = strips * strip;
    const double right = answersLeft + strips * kAnswer, bottom = top + kPerColumn * kRow;
    // Whole lines: every row edge across, every column edge down.
    QVector<QLineF> lines;
    for (int r = 0; r <= kPerColumn; ++r)
      lines.append(QLineF(0, top + r * kRow, right, top + r * kRow));
    for (int s = 0; s <= strips; ++s) {
      const double x = s * strip;
      lines.append(QLineF(x, top, x, bottom));
      if (s < strips) {
        lines.append(QLineF(x + kSerial, top, x + kSerial, bottom));
        lines.append(QLineF(x + kSerial + kPrompt, top, x + kSerial + kPrompt, bottom));
      }
    }
    // Right edges of the answer columns. Their left edge is the last strip line at answersLeft.
    for (int s = 1; s <= strips; ++s)
      lines.append(QLineF(answersLeft + s * kAnswer, top, answersLeft + s * kAnswer, bottom));
    QPen pen(Qt::black, 0.75);
    // Square caps make crossing lines meet fully at the corners.
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    painter_.drawLines(lines);
    painter_.setPen(Qt::black);
    for (int k = first; k < last; ++k) {
      // Question k goes to strip s, row r. Its answer goes in answer column s on the same row.
      const int s = (k - first) / kPerColumn, r = (k - first) % kPerColumn;
      const double x = s * strip, y = top + r * kRow;
      painter_.drawText(QRectF(x + 4, y, kSerial - 8, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                        QString::number(k + 1));
      painter_.drawText(QRectF(x + kSerial + 4, y, kPrompt - 8, kRow),
                        Qt::AlignRight | Qt::AlignVCenter, questions[k].prompt);
      painter_.drawText(QRectF(answersLeft + s * kAnswer + 4, y, kAnswer - 8, kRow),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, questions[k].answer);
    }
    Foot(page, pages, code);
  }

  void KeyPage(const QVector<Question>& questions, int sheet) {
    NewPage();
    UseFont(bold_, 10);
    painter_.drawText(QRectF(4, 0, 600, 30), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("答案页 %1 / %2").arg(sheet + 1).arg(job_.sheets));
    painter_.drawText(QRectF(4, 30, 600, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("编号：C%1    姓名：学生%2")
                          .arg(sheet + 1, 7, 10, QChar(u'0'))
                          .arg(sheet + 1));
    UseFont(regular_, 10);
    // Answers run in columns 72 wide, 25 rows of 20 each, starting below the two header lines.
    for (int k = 0; k < questions.size(); ++k)
      painter_.drawText(QRectF(4 + (k / kPerColumn) * 72, 52 + (k % kPerColumn) * 20, 68, 20),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        QString::number(k + 1) + QStringLiteral(") ") + questions[k].answer);
  }

  void Foot(int page, int pages, const QString& code) {
    // No footer when the sheet fits on one page and has no code.
    if (pages < 2 && code.isEmpty()) return;
    painter_.resetTransform();
    painter_.scale(dpi_ / 96.0, dpi_ / 96.0);
    UseFont(regular_, 8);
    // 1123 x 794 is A4 landscape in 96-per-inch units. The box's bottom sits kFootDistance above
    // the page edge. Page number and code share this box, centred and right-aligned.
    const QRectF box(kMargin, 794 - kFootDistance - 14, 1123 - 2 * kMargin, 14);
    if (pages > 1)
      painter_.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter,
                        QStringLiteral("第 %1 / %2 页").arg(page + 1).arg(pages));
    if (!code.isEmpty())
      painter_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("编号：") + code);
  }

  // Held by reference, so the Job must outlive Paint.
  const Job& job_;
  QPagedPaintDevice& device_;
  QPainter painter_;
  QFont regular_, bold_;
  int dpi_ = 96;
  // Counts pages started, so NewPage knows whether to call newPage().
  int pages_ = 0;
};

}  // namespace

bool PaintPages(const Job& job, QPagedPaintDevice& device) { return Pages(job, device).Paint(); }

}  // namespace bare
