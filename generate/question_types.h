#pragma once

#include <QString>
#include <QStringView>
#include <span>

#include "generation_report.h"
#include "question_list.h"
#include "worksheet.h"

namespace sumwick {

// The ready-made question types of the grade lists that are more than one operator over a range:
// grade two's nine types of 100以内的加法和减法, and grade one's mixed addition and subtraction
// within 10.
enum class QuestionType {
  Add2,            // 两位数加两位数（不进位）
  Add2Carry,       // 两位数加两位数（进位）
  Sub2,            // 两位数减两位数（不退位）
  Sub2Borrow,      // 两位数减两位数（退位）
  Add3,            // 连加
  Add3Vertical,    // 连加（竖式）
  Sub3,            // 连减
  AddSub3,         // 加减混合
  AddSubVertical,  // 加减法竖式
  Mix10,           // 10以内加减混合 (never a number added and taken away again next to it)
};

// How a type's questions are printed: on one line ("25+36+18=") or in vertical form.
enum class QuestionForm { Horizontal, Vertical };

struct QuestionTypeRule {
  QuestionType type;
  const char* preset;  // the command line's --preset name
  const char* title;   // the type's name as the grade list and the type page show it
  QuestionForm form;
  int grade;     // the grade whose list offers the type: 1 or 2
  int gradeRow;  // 序号 of the type's row in that list
};

// Every type: grade two's in the order of its list (rows 1 to 9), then grade one's fourth.
std::span<const QuestionTypeRule> QuestionTypeRules();
const QuestionTypeRule& RuleOf(QuestionType type);
// nullptr when no type has that preset name.
const QuestionTypeRule* FindQuestionType(QStringView preset);
// The worksheet a type's questions are printed on.
WorksheetKind SheetKindOf(const QuestionTypeRule& rule);

// Fills `list` with `count` questions of `type`, each drawn uniformly among the questions its rule
// allows (for 加减法竖式: half of them, at random places, with carrying or borrowing). With
// options.unique no two questions print alike; the other options' seed, effort limit and progress
// act as for the four-operations generator. The list is cleared first; unless the run completes it
// holds the questions found before it stopped (a count beyond what the type can give uniquely gives
// up after the effort limit with a message).
GenerationReport GenerateTypedQuestions(QuestionType type, int count,
                                        const GenerationOptions& options, QuestionList& list);

}  // namespace sumwick
