#pragma once

#include <QByteArray>
#include <QDateTime>
#include <vector>

#include "outcome.h"
#include "sheet_source.h"
#include "worksheet_layout.h"

namespace sumwick {

// An editable copy of sheets, for teachers who change them in a word processor: an OpenDocument
// text written by Qt's own writer. Each sheet in turn, each on a page of its own: the title, the
// header line (with the pupil's name), the sheet's code, and its questions as a table of serial,
// question and an empty answer space. When the answers are asked for (`answerKey`, or a style
// that shows the answers on the sheets as the kind of sheet leaves it) they follow on a page of
// their own, each sheet's under its code and name.
Outcome<QByteArray> SheetsAsOdt(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                                bool answerKey, const QDateTime& time);

// Whether the editable copy of sheets under `style` carries the answer pages.
bool OdtHasAnswers(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                   bool answerKey);

}  // namespace sumwick
