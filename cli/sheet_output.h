#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

#include "outcome.h"

#include "sheet_source.h"
#include "worksheet.h"

class QIODevice;

namespace sumwick {

// {"questionCount":N,"questionsPerColumn":A,"layout":L,"seed":S,"questions":[{"type":…,
// "expression":…,"prompt":…,"answer":…,"fullText":…},…]} in UTF-8; `type` is the question type's
// preset name ("g2-mixed", "arithmetic"), and step-by-step questions add "steps":[…], the lines
// of their working after the first without "=".
QByteArray QuestionsAsJson(const Worksheet& worksheet, std::uint64_t seed, const QString& type);

// Several sheets: {"questionCount":N,"questionsPerColumn":A,"layout":L,"sheets":[{"code":…,
// "name":…,"seed":S,"questions":[…]},…]}, the questions as above.
QByteArray ClassSetAsJson(const std::vector<ClassSheet>& sheets, const QString& type);

// One full text a line; number-split blocks (whose lines end in "\n" here) separated by an empty
// line.
QByteArray QuestionsAsText(const Worksheet& worksheet);
// Each sheet under a line "编号：<code>" (and "  姓名：<name>"), sheets separated by an empty line.
QByteArray ClassSetAsText(const std::vector<ClassSheet>& sheets);

// Writes the output to path: standard output for an empty path or "-"; a device or a pipe in
// place; anything else replaced whole through a temporary file beside it, so that a failure
// leaves the old file as it was. Every write is checked as it happens (nothing waits in a buffer
// to fail unseen at close). False on any failure, with the cause in *error, one line.
bool WriteSheetOutput(const QString& path, const QByteArray& bytes, QString* error);

// Writes a PDF that `make` paints into a device. A file is replaced as WriteSheetOutput does it,
// the PDF written into the new file as it is made (never whole in memory); standard output, a
// device or a pipe gets it once it is whole. Its creation date is `time`
// (StampPdfCreationDate). False with *error on any failure: a failed write, or what `make` said.
using PdfMaker = std::function<Outcome<void>(QIODevice& out)>;
bool WritePdfOutput(const QString& path, const QDateTime& time, const PdfMaker& make,
                    QString* error);

}  // namespace sumwick
