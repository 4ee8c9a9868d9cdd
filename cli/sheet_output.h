#pragma once

#include <QByteArray>
#include <cstdint>

#include "program_state.h"
#include "sheet_source.h"

namespace sumwick {

// {"questionCount":N,"questionsPerColumn":A,"seed":S,"questions":[{"expression":…,"prompt":…,
// "answer":…,"fullText":…},…]} in UTF-8.
QByteArray QuestionsAsJson(const QuestionList& questions, const WorksheetParams& params,
                           std::uint64_t seed);

// Several sheets: {"questionCount":N,"questionsPerColumn":A,"sheets":[{"code":…,"name":…,
// "seed":S,"questions":[…]},…]}, the questions as above.
QByteArray ClassSetAsJson(const std::vector<ClassSheet>& sheets, const WorksheetParams& params);

// One full text a line; number-split blocks (whose lines end in "\n" here) separated by an empty
// line.
QByteArray QuestionsAsText(const QuestionList& questions, bool split);
// Each sheet under a line "编号：<code>" (and "  姓名：<name>"), sheets separated by an empty line.
QByteArray ClassSetAsText(const std::vector<ClassSheet>& sheets, bool split);

}  // namespace sumwick
