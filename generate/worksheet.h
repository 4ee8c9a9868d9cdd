#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "question_list.h"

namespace sumwick {

// Which layout a worksheet is printed with.
enum class WorksheetKind {
  Arithmetic,  // one question per row: serial, prompt, answer
  Split,       // three-line number-split blocks
  Vertical,    // each question written vertically (竖式), a block of rows
  Dots,          // a row of drawn dots to count and a box to write their number in
  Compare,       // two sides with a drawn circle between them to write >, < or = in
  LongDivision,  // the divisor left of the 厂-shaped bracket, the dividend under its bar
  StepByStep,    // the question and, under it, one "=" line per remaining step (递等式)
  VerticalMultiplication,  // the factors in digit columns, the partial products and the product
};

// One generated worksheet, handed from the code that generated it to whatever shows or prints it.
struct Worksheet {
  QuestionList questions;
  int perColumn = 0;  // questions in one worksheet column
  WorksheetKind kind = WorksheetKind::Arithmetic;
  std::uint64_t seed = 0;  // the seed its questions were drawn with
  QString title = {};      // the question type's name; empty for a four-operations sheet
  int grade = 2;           // the school grade it is for, 0 (学龄前) to 6
  // A paper of several sections: each section is a sheet of its own kind, laid out after the
  // other under its heading; `questions` then holds all of them in order, the first section's.
  std::vector<Worksheet> sections = {};
  QString heading = {};   // a section's heading ("二、用竖式计算（6题）"); empty on a whole sheet
  QString typeName = {};  // a section's type as the JSON names it (the --preset name)

  bool IsPaper() const { return !sections.empty(); }
};

}  // namespace sumwick
