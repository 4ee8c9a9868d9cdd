#pragma once

#include <QDateTime>
#include <QLocale>
#include <QSizeF>
#include <vector>

#include "answer_key.h"

namespace sumwick {

// The answer pages of a class set of drawn forms (long division, vertical multiplication, step
// by step, dots, comparisons): each sheet laid out as it prints, every block worked (the quotient
// with each product and what is left, the partial products and the product, the steps, the
// relation in its circle, the count in its box), under a title row "答案" with the sheet's code
// and pupil's name in bold. One grid a sheet, on `paper`
// with the style's orientation and margins, as many pages as it needs. Each grid goes to `sink`
// before the next sheet is laid out, so a class set's key never holds more than one.
Outcome<void> LayOutWorkedAnswerKey(const std::vector<ClassSheet>& sheets,
                                    const WorksheetStyle& style, QSizeF paper,
                                    const QDateTime& time, const QLocale& locale,
                                    const PageSink& sink);

}  // namespace sumwick
