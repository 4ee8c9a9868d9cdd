#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace sumwick {

// The page margins of a printed grid, in grid units (report_grid.h).
struct PageMargins {
  double top = 0, left = 0, bottom = 0, right = 0;
  friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

// A QR code printed at the foot of a grid's pages (answer_qr.h): `size` x `size` modules row
// after row, non-zero dark, printed `width` units wide with its quiet zone. Empty: none.
struct QrSymbol {
  int size = 0;
  std::vector<std::uint8_t> modules;
  double width = 0;
  bool IsEmpty() const { return size == 0; }
  bool Dark(int x, int y) const { return modules[static_cast<size_t>(y * size + x)] != 0; }
  friend bool operator==(const QrSymbol&, const QrSymbol&) = default;
};

// How a grid goes onto paper: everything that prints the same cells differently. It travels with
// the grid as one value; the cells never change it.
struct PageSetup {
  bool landscape = false;
  PageMargins margins;
  double scale = 1.0;           // 1.0: natural size (ChoosePrintScale picks the one that fits)
  // The fit search goes no lower: the sizes on paper a layout promises hold down to it. 0: the
  // search's own limit alone.
  double smallestScale = 0;
  bool printGridLines = false;  // the on-screen grid lines print too
  int copies = 1;
  QString documentName;  // the print job's and the PDF's title
  QString footer;        // small print at the foot of every page (a sheet's code); empty: none
  int repeatedRows = 0;  // the first rows (a sheet's header) print at the top of every page
  // The fit search keeps the questions at least this large on paper (points); 0: its usual floor.
  double legiblePoints = 0;
  // The painter numbers the pages of a sheet of several ("第 n / m 页") at their foot; off for a
  // layout that lays out its own foot.
  bool pageNumbers = true;
  // Printed at the bottom left of every page, below the bottom margin (which keeps it clear).
  QrSymbol answerQr;
  friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

}  // namespace sumwick
