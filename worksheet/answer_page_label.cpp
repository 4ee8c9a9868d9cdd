/*
 * Labels a page that holds answers but none of their questions. ReportGrid::AnswersOf shows which
 * columns hold serial numbers; a page showing any of them gets no label, and otherwise the serials
 * beside its answer cells are read and written as runs.
 */
#include "answer_page_label.h"

#include <algorithm>
#include <set>

namespace sumwick {

QString AnswerPageLabel(const ReportGrid& grid, const std::vector<int>& columns,
                        const std::vector<int>& rows) {
  std::set<int> serialColumns;
  for (int column = 1; column <= grid.GetColumnCount(); ++column)
    if (const int serial = grid.AnswersOf(column); serial > 0) serialColumns.insert(serial);
  std::set<int> serials;
  for (int column : columns) {
    if (serialColumns.contains(column)) return {};  // questions on the page
    const int serialColumn = grid.AnswersOf(column);
    if (serialColumn == 0) continue;
    for (int row : rows) {
      // Repeated heading rows print on every page and hold none of this page's serials.
      if (row <= grid.Page().repeatedRows) continue;
      bool ok = false;
      const int serial = grid.CellText(serialColumn, row).toInt(&ok);
      // A vertical form's answer stands rows below its serial, in the same block on the page.
      if (ok && serial > 0) serials.insert(serial);
    }
  }
  if (serials.empty()) return {};
  QStringList runs;
  // The set gives the serials sorted, so consecutive ones join into a run: {1, 2, 3, 7} gives
  // "1–3、7".
  for (auto it = serials.begin(); it != serials.end();) {
    const int first = *it;
    int last = first;
    while (++it != serials.end() && *it == last + 1) last = *it;
    runs << (first == last ? QString::number(first)
                           : QString::number(first) + u'–' + QString::number(last));
  }
  return QStringLiteral("答案（第 ") + runs.join(u'、') + QStringLiteral(" 题）");
}

}  // namespace sumwick
