#pragma once

#include <QString>
#include <vector>

#include "report_grid.h"

namespace sumwick {

// What a page of `columns` and `rows` says at its head when it holds answers and none of the
// questions they answer (a sheet printed so large that its answers go onto pages of their own):
// "答案（第 1–25 题）", the serial numbers of the questions whose answers it holds, runs joined by
// "、". Empty for any other page. The answers' questions come from ReportGrid::AnswersOf.
QString AnswerPageLabel(const ReportGrid& grid, const std::vector<int>& columns,
                        const std::vector<int>& rows);

}  // namespace sumwick
