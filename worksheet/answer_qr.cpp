#include "answer_qr.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

#include "grid_geometry.h"
#include "sheet_source.h"

namespace sumwick {
namespace {

constexpr double Mm(double mm) { return mm * kUnitsPerMm; }
constexpr double kQrGapMm = 2.0;  // between the code and what prints above it

struct QrFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
  void operator()(QRinput* input) const { QRinput_free(input); }
};
using QrCode = std::unique_ptr<QRcode, QrFree>;
using QrInput = std::unique_ptr<QRinput, QrFree>;

// The UTF-8 ECI number: without it readers guess the text's encoding, and take "……" for
// Shift JIS.
constexpr unsigned int kUtf8Eci = 26;

// `bytes` as a QR code of error correction `level`, in the smallest version that holds them;
// nothing when none does.
QrCode Encode(const QByteArray& bytes, QRecLevel level) {
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii)  // digits and capitals then go into the denser modes of their own
    return QrCode(QRcode_encodeString(bytes.constData(), 0, level, QR_MODE_8, 1));
  const QrInput input(QRinput_new2(0, level));
  if (!input || QRinput_appendECIheader(input.get(), kUtf8Eci) != 0 ||
      QRinput_append(input.get(), QR_MODE_8, static_cast<int>(bytes.size()),
                     reinterpret_cast<const unsigned char*>(bytes.constData())) != 0)
    return {};
  return QrCode(QRcode_encodeInput(input.get()));
}

// The printed width in millimetres of a symbol of `size` modules.
double PrintedWidthMm(int size) {
  return std::max(kLeastQrWidthMm, (size + 2 * kQrQuietModules) * kLeastQrModuleMm);
}

}  // namespace

QString SheetAnswersText(const QString& code, const Worksheet& worksheet) {
  QStringList parts;
  if (!code.isEmpty()) parts << code;
  for (int k = 1; k <= worksheet.questions.Size(); ++k)
    parts << QString::number(k) + u')' + KeyAnswer(worksheet, k);
  return parts.join(u' ');
}

Outcome<QrSymbol> MakeAnswerQr(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  for (const QRecLevel level : {QR_ECLEVEL_M, QR_ECLEVEL_L}) {
    const QrCode code = Encode(bytes, level);
    if (!code || PrintedWidthMm(code->width) > kLargestQrWidthMm) continue;
    QrSymbol symbol;
    symbol.size = code->width;
    symbol.width = Mm(PrintedWidthMm(code->width));
    symbol.modules.resize(static_cast<size_t>(code->width) * static_cast<size_t>(code->width));
    for (size_t i = 0; i < symbol.modules.size(); ++i) symbol.modules[i] = code->data[i] & 1;
    return symbol;
  }
  return Failure{QStringLiteral("“答案二维码”装不下这份试卷的全部答案（") +
                     QString::number(bytes.size()) +
                     QStringLiteral(" 个字节）：在纸上能扫出的二维码最宽 ") +
                     QString::number(kLargestQrWidthMm) +
                     QStringLiteral(" 毫米。请减少题数，或不选“答案二维码”。"),
                 FailureKind::Refused};
}

double QrFootReserve(const QrSymbol& symbol) {
  return symbol.IsEmpty() ? 0.0 : kFootDistance + symbol.width + Mm(kQrGapMm);
}

QRectF AnswerQrRect(const ReportGrid& grid) {
  const QrSymbol& symbol = grid.Page().answerQr;
  if (symbol.IsEmpty()) return {};
  const double left = std::max(grid.Page().margins.left, kFootDistance);
  return {left, grid.PageSize().height() - kFootDistance - symbol.width, symbol.width,
          symbol.width};
}

}  // namespace sumwick
