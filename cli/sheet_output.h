#pragma once

#include <QByteArray>
#include <cstdint>

#include "worksheet.h"

namespace sumwick {

// {"questionCount":N,"questionsPerColumn":A,"seed":S,"questions":[{"expression":…,"prompt":…,
// "answer":…,"fullText":…},…]} in UTF-8.
QByteArray QuestionsAsJson(const Worksheet& worksheet, std::uint64_t seed);

// One full text a line; number-split blocks (whose lines end in "\n" here) separated by an empty
// line.
QByteArray QuestionsAsText(const Worksheet& worksheet);

}  // namespace sumwick
