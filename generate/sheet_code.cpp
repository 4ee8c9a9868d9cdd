#include "sheet_code.h"

#include "random_source.h"

namespace sumwick {
namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kCheckBits = kSheetCodeLength * 5 - kSheetSeedBits;

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// FNV-1a of the fingerprint's UTF-8 bytes, mixed with the seed.
std::uint64_t Check(std::uint64_t seed, const QString& fingerprint) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char c : fingerprint.toUtf8()) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ULL;
  }
  return Mix(hash ^ Mix(seed + 0x9E3779B97F4A7C15ULL)) >> (64 - kCheckBits);
}

// The seed is written scrambled, so that the codes of small or neighbouring seeds look as
// different as any others: an offset, then an odd multiplier between two xorshifts, each step undone by its own
// inverse modulo 2^28.
constexpr std::uint64_t kScramble = 0x5F3759D;  // odd
constexpr std::uint64_t kOffset = 0xA5C3E17;     // so that seed 0 is no "0000…" either

std::uint64_t HalfXorShift(std::uint64_t x) { return (x ^ (x >> (kSheetSeedBits / 2))) & kSheetSeedMask; }

constexpr std::uint64_t ModularInverse(std::uint64_t a) {
  std::uint64_t x = a;  // Newton's iteration: each step doubles the correct low bits
  for (int i = 0; i < 5; ++i) x *= 2 - a * x;
  return x;
}

std::uint64_t ScrambleSeed(std::uint64_t seed) {
  return HalfXorShift((HalfXorShift(seed ^ kOffset) * kScramble) & kSheetSeedMask);
}

std::uint64_t UnscrambleSeed(std::uint64_t value) {
  return HalfXorShift((HalfXorShift(value) * ModularInverse(kScramble)) & kSheetSeedMask) ^ kOffset;
}

int DigitValue(QChar c) {
  c = c.toUpper();
  if (c == u'O') return 0;
  if (c == u'I' || c == u'L') return 1;
  for (int i = 0; i < 32; ++i) {
    if (c == QLatin1Char(kAlphabet[i])) return i;
  }
  return -1;
}

}  // namespace

std::uint64_t FreshSheetSeed() { return RandomSource::FreshSeed() & kSheetSeedMask; }

QString MakeSheetCode(std::uint64_t seed, const QString& fingerprint) {
  seed &= kSheetSeedMask;
  std::uint64_t value = (ScrambleSeed(seed) << kCheckBits) | Check(seed, fingerprint);
  QString code(kSheetCodeLength, u'0');
  for (int i = kSheetCodeLength - 1; i >= 0; --i) {
    code[i] = QLatin1Char(kAlphabet[value & 31]);
    value >>= 5;
  }
  return code;
}

Outcome<std::uint64_t> ReadSheetCode(const QString& code, const QString& fingerprint) {
  const auto malformed = [&code] {
    // The code as typed is never read as a pattern.
    return Failure{QStringLiteral("“") + code +
                   QStringLiteral("”不是试卷编号：编号是试卷脚注上的 %1 位字母和数字。")
                       .arg(kSheetCodeLength)};
  };
  std::uint64_t value = 0;
  int digits = 0;
  for (const QChar c : code) {
    if (c == u'-' || c.isSpace()) continue;
    const int digit = DigitValue(c);
    if (digit < 0 || ++digits > kSheetCodeLength) return malformed();
    value = (value << 5) | static_cast<std::uint64_t>(digit);
  }
  if (digits != kSheetCodeLength) return malformed();
  const std::uint64_t seed = UnscrambleSeed(value >> kCheckBits);
  const std::uint64_t check = value & ((std::uint64_t{1} << kCheckBits) - 1);
  if (check != Check(seed, fingerprint)) {
    return Failure{QStringLiteral("编号 ") + code +
                   QStringLiteral(" 不是按这些设置出的试卷：请用出这份试卷时的设置。")};
  }
  return seed;
}

}  // namespace sumwick
