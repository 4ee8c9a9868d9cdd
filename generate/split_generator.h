#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "outcome.h"
#include "question_list.h"
#include "random_source.h"

namespace sumwick {

// Which number of a split question is left blank for the child.
enum class SplitBlankMode {
  Left = 1,         // "左下"
  Right = 2,        // "右下"
  Whole = 3,        // "上"
  LeftOrRight = 4,  // "左下右下随机"
  Any = 5,          // "上 左下 右上 随机"
};

enum class SplitPosition { Whole, Left, Right };

// A number-split worksheet's settings as the question-type window first shows them; the command
// line starts from them too.
struct SplitDefaults {
  int range = 10;
  int questionCount = 50;
  int perColumn = 10;
  SplitBlankMode blank = SplitBlankMode::LeftOrRight;
};
inline constexpr SplitDefaults kSplitDefaults{};

inline const QString& kSplitBlank = kBlank;
inline const QString kSplitArrows = QStringLiteral("↙ ↘");

// One question block of three lines joined by CR LF: the whole, the arrows, then the left and
// the right part three spaces apart; the number at `blank` is shown as "(    )".
QString MakeSplitBlock(int whole, int left, int right, SplitPosition blank);

// One question: its block (MakeSplitBlock) as the prompt, and as its parts the whole, the left
// and the right part with the blank among them and the number that fills it.
QuestionRecord MakeSplitQuestion(int whole, int left, int right, SplitPosition blank);

// `count` questions of wholes from 2 to `range`, each split into two parts of at least 1.
// Settings that CheckSplitSettings refuses (a range below 2, a count outside 1 to
// kMaxQuestionCount) give no questions at all, and the number of attempts is bounded. With
// `unique` no two blocks print alike, each set of different blocks being equally likely; settings
// that CheckDistinctSplitQuestions refuses then give no questions either.
QuestionList GenerateSplitQuestions(int range, int count, SplitBlankMode mode, RandomSource& random,
                                    bool unique = false);

// How many blocks that print differently the settings allow: every whole from 2 to `range` split
// into two parts of at least 1, times the places `mode` may leave blank. 0 below range 2.
std::int64_t DistinctSplitQuestionCount(int range, SplitBlankMode mode);

// Refuses, in the four-operations sheets' words, `count` different blocks when the settings allow
// fewer.
Outcome<void> CheckDistinctSplitQuestions(int range, int count, SplitBlankMode mode);

}  // namespace sumwick
