#include "split_generator.h"

#include <cstdint>

#include "arithmetic_settings.h"

namespace sumwick {
namespace {

SplitPosition ChooseBlank(SplitBlankMode mode, RandomSource& random) {
  switch (mode) {
    case SplitBlankMode::Left:
      return SplitPosition::Left;
    case SplitBlankMode::Right:
      return SplitPosition::Right;
    case SplitBlankMode::Whole:
      return SplitPosition::Whole;
    case SplitBlankMode::LeftOrRight:
      return random.RandomInRange(1, 2) == 1 ? SplitPosition::Left : SplitPosition::Right;
    case SplitBlankMode::Any:
      break;
  }
  switch (random.RandomInRange(1, 3)) {
    case 1:
      return SplitPosition::Left;
    case 2:
      return SplitPosition::Right;
    default:
      return SplitPosition::Whole;
  }
}

QString NumberOrBlank(int number, bool blank) {
  return blank ? kSplitBlank : QString::number(number);
}

}  // namespace

QString MakeSplitBlock(int whole, int left, int right, SplitPosition blank) {
  return NumberOrBlank(whole, blank == SplitPosition::Whole) + QStringLiteral("\r\n") +
         kSplitArrows + QStringLiteral("\r\n") + NumberOrBlank(left, blank == SplitPosition::Left) +
         QStringLiteral("   ") + NumberOrBlank(right, blank == SplitPosition::Right);
}

QuestionRecord MakeSplitQuestion(int whole, int left, int right, SplitPosition blank) {
  QuestionRecord record;
  record.prompt = MakeSplitBlock(whole, left, right, blank);
  record.parts.shape = QuestionShape::Split;
  record.parts.numbers = {whole, left, right};
  record.parts.blank = blank == SplitPosition::Whole ? 0 : blank == SplitPosition::Left ? 1 : 2;
  record.parts.answer = record.parts.numbers[static_cast<size_t>(record.parts.blank)];
  return record;
}

QuestionList GenerateSplitQuestions(int range, int count, SplitBlankMode mode,
                                    RandomSource& random) {
  QuestionList questions;
  if (!CheckSplitSettings(range, count)) return questions;
  questions.Reserve(count);
  // Half of all attempts give a block (the first number drawn is the larger one), so this bound
  // is never reached in practice; it only keeps the effort finite whatever the random source does.
  const std::int64_t maxAttempts = std::int64_t{64} * count + 64;
  for (std::int64_t attempt = 0; questions.Size() < count && attempt < maxAttempts; ++attempt) {
    // The larger of two different numbers is the whole, the smaller the left part.
    const std::vector<int> drawn = random.DrawDistinct(2, 1, range);
    const int p = drawn[0];
    const int q = drawn[1];
    if (p < q) continue;
    questions.Append(MakeSplitQuestion(p, q, p - q, ChooseBlank(mode, random)));
  }
  return questions;
}

}  // namespace sumwick
