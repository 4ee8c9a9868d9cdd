#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>
#include <vector>

#include "type_rules.h"
#include "worksheet.h"

namespace sumwick {

// The term of a grade whose textbook teaches the type.
enum class Term { First, Second };  // 上册, 下册
QString TermText(Term term);

// The grades of the main window's and the question-type window's pages, from 0 (学龄前) to 6.
inline constexpr int kGradeCount = 7;
QString GradeName(int grade);  // "学龄前", "一年级", ..., "六年级"
QStringList GradeNames();

// What a type's page in the question-type window offers, and what its 出题 does.
enum class TypePage {
  Split,   // the range, the blank's place and a diagram; prints number-split blocks
  Preset,  // writes the type's four-operations settings into the main window and generates there
  Output,  // 出题数量, 每列显示, 不出重复题 and the type's own choices; generates by the type's rule
};

// One of a type's own choices: a drop-down list on its page, `--option KEY=N` on the command line
// (N the position of the item, from 0).
struct TypeChoice {
  const char* key;
  const char* label;
  std::span<const char* const> items;
  int initial = 0;
};

// One ready-made question type: a row of its grade's list, a page of the question-type window and
// a --preset of the command line.
struct QuestionTypeRule {
  int grade;     // 0 学龄前, 1 一年级, ..., 6 六年级
  int gradeRow;  // 序号 in the grade's list, from 1
  Term term;
  const char* title;    // as the list and the page show it
  const char* samples;  // sample questions joined by "、", drawn in the list's picture
  const char* preset;   // --preset NAME
  TypePage page;
  WorksheetKind layout;                      // how its sheet is printed
  QuestionRule rule = nullptr;               // an Output page's rule
  RegroupPlan regroup = RegroupPlan::None;   // which of a sheet's questions carry or borrow
  std::span<const TypeChoice> choices = {};  // an Output page's own choices
  const char* pictureName = nullptr;         // the name drawn in the picture, when not the title
  // The choice 口算 / 竖式 whose second item prints the sheet vertically; -1 for none.
  int verticalChoice = -1;

  QString PictureName() const { return QString::fromUtf8(pictureName ? pictureName : title); }
  // How a sheet of the type with these choices (their initial values where none is given) is
  // printed.
  WorksheetKind LayoutFor(std::span<const int> values) const;
};

// Every type, by grade and then by its row in the grade's list.
std::span<const QuestionTypeRule> QuestionCatalogue();
// The types of one grade, in the order of its list.
std::vector<const QuestionTypeRule*> TypesOfGrade(int grade);
// nullptr when no type has that preset name.
const QuestionTypeRule* FindQuestionType(QStringView preset);
// The type of a preset name that the catalogue holds.
const QuestionTypeRule& QuestionTypeOf(QStringView preset);

// Fills `list` with `count` questions of an Output page's type, with its choices at their
// initial values where `choices` gives none (see GenerateRuleQuestions).
GenerationReport GenerateTypedQuestions(const QuestionTypeRule& type, int count,
                                        const GenerationOptions& options, QuestionList& list,
                                        std::span<const int> choices = {});

}  // namespace sumwick
