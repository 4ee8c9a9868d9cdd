/*
 * Checks the sheet code round trip. MakeSheetCode turns a seed and a settings fingerprint into an
 * eight-character code, and ReadSheetCode gives the seed back only under the same fingerprint. The
 * tests cover the code's alphabet and length, forgiving reading of typed codes, refusal under
 * other settings or after typos, and that FreshSheetSeed stays within kSheetSeedMask.
 */
#include "sheet_code.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "random_source.h"

namespace sumwick {
namespace {

const QString kSettings = QStringLiteral("arithmetic;operands=4;operators=+-;count=100");
const QString kOtherSettings = QStringLiteral("arithmetic;operands=3;operators=+-;count=100");

TEST(SheetCode, IsEightLettersAndDigitsThatGiveTheSeedBack) {
  // Digits and capitals without I, L, O and U make 32 symbols, so eight characters hold 40 bits:
  // the 28 seed bits plus the 12 check bits.
  const QRegularExpression form(QStringLiteral("^[0-9A-HJKMNP-TV-Z]{8}$"));
  RandomSource random(7);
  for (int i = 0; i < 500; ++i) {
    // The seed is masked so that it fits the code and is expected back unchanged.
    const std::uint64_t seed = random.Next() & kSheetSeedMask;
    const QString code = MakeSheetCode(seed, kSettings);
    ASSERT_TRUE(form.match(code).hasMatch()) << code.toStdString();
    const Outcome<std::uint64_t> reading = ReadSheetCode(code, kSettings);
    ASSERT_TRUE(reading.ok()) << reading.error().toStdString();
    EXPECT_EQ(reading.value(), seed);
  }
  // Both ends of the seed range: zero still gives the full length, and the largest seed comes back
  // whole.
  EXPECT_EQ(MakeSheetCode(0, kSettings).size(), kSheetCodeLength);
  EXPECT_EQ(ReadSheetCode(MakeSheetCode(kSheetSeedMask, kSettings), kSettings).value(),
            kSheetSeedMask);
}

TEST(SheetCode, IsReadAsPeopleTypeIt) {
  const std::uint64_t seed = 0x00ABCDE;
  const QString code = MakeSheetCode(seed, kSettings);
  // Lowercase, a spaced hyphen after the fourth character, and o and l for 0 and 1 must all read
  // as the plain code.
  QString typed = code.toLower();
  typed.insert(4, QStringLiteral(" - "));
  typed.replace(u'0', u'o').replace(u'1', u'l');
  const Outcome<std::uint64_t> reading = ReadSheetCode(typed, kSettings);
  ASSERT_TRUE(reading.ok()) << typed.toStdString();
  EXPECT_EQ(reading.value(), seed);
}

TEST(SheetCode, OfOtherSettingsIsRefusedAlmostAlways) {
  // The check has 12 bits: about one code in 4096 passes with other settings.
  RandomSource random(11);
  int passed = 0;
  for (int i = 0; i < 4000; ++i) {
    // Seeds are not masked here, because only whether the check passes is counted.
    const QString code = MakeSheetCode(random.Next(), kSettings);
    const Outcome<std::uint64_t> reading = ReadSheetCode(code, kOtherSettings);
    if (reading) {
      ++passed;
    } else {
      EXPECT_TRUE(reading.error().contains(QStringLiteral("不是按这些设置出的试卷")))
          << reading.error().toStdString();
    }
  }
  // At about one in 4096, 4000 tries expect roughly one pass, and six leaves room for chance.
  EXPECT_LE(passed, 6);
}

TEST(SheetCode, MistypedCodesAreRefused) {
  const QString code = MakeSheetCode(123456, kSettings);
  // The cases are too short, too long, a U outside the alphabet, empty, and a character outside
  // the alphabet.
  for (const QString& bad : {code.left(7), code + u'7', code.left(7) + u'U', QString(),
                             QStringLiteral("ABC*EFGH")}) {
    const Outcome<std::uint64_t> reading = ReadSheetCode(bad, kSettings);
    EXPECT_FALSE(reading.ok()) << bad.toStdString();
    EXPECT_FALSE(reading.error().isEmpty());
  }
  // One changed character is caught by the check (or names another seed's valid code rarely).
  int caught = 0;
  for (int position = 0; position < kSheetCodeLength; ++position) {
    QString changed = code;
    // Puts in 7, or 8 where the character is already 7, so every position really changes.
    changed[position] = changed[position] == u'7' ? u'8' : u'7';
    if (!ReadSheetCode(changed, kSettings)) ++caught;
  }
  // One position may slip through as another seed's valid code.
  EXPECT_GE(caught, kSheetCodeLength - 1);
}

TEST(SheetCode, FreshSeedsFitACode) {
  // No bit is set above kSheetSeedMask, so every fresh seed can be written as a code.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(FreshSheetSeed() & ~kSheetSeedMask, 0u);
}

}  // namespace
}  // namespace sumwick
