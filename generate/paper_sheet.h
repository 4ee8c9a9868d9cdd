#pragma once

#include <QString>
#include <vector>

#include "sheet_source.h"
#include "worksheet.h"

namespace sumwick {

// One section of a paper: where its sheets come from, and its type as the JSON names it.
struct PaperPart {
  SheetSource source;
  QString typeName;
};

// The way a section's questions are worked, as its heading names it: 口算 (one line each),
// 用竖式计算 (vertical forms, long division), 脱式计算 (step by step), 填空 (number splitting, a
// blank to fill in), 数一数 (dots to count), 比一比 (circles to compare).
QString SectionWay(const Worksheet& section);

// A section's heading from its place (0 for the first) and its questions: "二、用竖式计算（6题）".
QString SectionHeading(int index, const Worksheet& section);

// The sheets of a paper: for each seed, each part's sheet (the first part's of the seed itself,
// the others' of seeds that follow from it), under its heading, with the paper's title and grade.
// The paper's questions are the sections' in order. `fingerprint` ties its codes to the paper
// (its recipe's text).
SheetSource PaperSheetSource(const QString& title, int grade, std::vector<PaperPart> parts,
                             const QString& fingerprint);

// The sheets with each paper opened into its sections, each a sheet of its own with the paper's
// code and name: for what takes one kind of question a sheet (answer pages, the editable copy).
std::vector<ClassSheet> SectionSheets(const std::vector<ClassSheet>& sheets);

}  // namespace sumwick
