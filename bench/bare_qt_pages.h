#pragma once

// The floor for Sumwick's pages: the same content as `sumwick-sheet --count N [--sheets S |
// --names FILE] [--answer-key]` at its initial options (A4 landscape, margins 50, the questions
// 25 to a column with their answers in columns at the right, the header line on every page,
// "第 n / m 页" and a sheet's code at the foot, the answer pages one sheet a page), drawn with
// plain QPainter calls and no layout engine. Every size is a fixed number; only the page count
// follows from the job. bare_qt_sheet writes these pages as a PDF, preview_bench shows them in
// a bare QPrintPreviewDialog.

class QPagedPaintDevice;

namespace bare {

struct Job {
  int count = 100, sheets = 1, strips = 4;
  bool names = false, answerKey = false;
};

// Sets the device's page to A4 landscape without margins and draws every page of the job on it,
// at the device's resolution. False when the painter could not begin or end.
bool PaintPages(const Job& job, QPagedPaintDevice& device);

}  // namespace bare
