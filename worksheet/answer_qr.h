#pragma once

#include <QRectF>
#include <QString>

#include "outcome.h"
#include "page_setup.h"
#include "report_grid.h"
#include "worksheet.h"

namespace sumwick {

// A sheet's answers as plain text for its QR code: its code (when it has one), then every
// question's answer as the answer key writes it, numbered from 1 in print order through the whole
// sheet, a paper's sections one after the other: "A0GCXHGB 1)19 2)7 3)3……2".
QString SheetAnswersText(const QString& code, const Worksheet& worksheet);

// The QR code of `text`, sized to scan from paper: modules of at least kLeastQrModuleMm, the
// whole (its quiet zone of kQrQuietModules included) at least kLeastQrWidthMm wide. Error
// correction M, or L when M would make it wider than kLargestQrWidthMm; refused with a message
// when even L cannot hold the text in that width.
inline constexpr double kLeastQrWidthMm = 20.0;
inline constexpr double kLeastQrModuleMm = 0.35;
inline constexpr double kLargestQrWidthMm = 50.0;
inline constexpr int kQrQuietModules = 4;
Outcome<QrSymbol> MakeAnswerQr(const QString& text);

// How far up from the paper's edge a sheet with `symbol` at its foot keeps clear (units): the
// foot's distance, the symbol and a gap above it. Its bottom margin is at least this.
double QrFootReserve(const QrSymbol& symbol);

// Where the grid's answer QR code prints on its pages, quiet zone included (units from the paper's
// corner): at the bottom left, its foot as high as the page foot's, clear of the bottom margin.
QRectF AnswerQrRect(const ReportGrid& grid);

}  // namespace sumwick
