// The integer reading rule on arbitrary UTF-16 text, against a plain reading with a wide
// accumulator: full-width forms as ASCII, white space skipped, a sign, the leading digits; a
// number outside the 32-bit range is "too large" with the value 0.
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "integer_reading.h"

namespace {

char16_t AsAscii(char16_t c) {
  if (c >= u'０' && c <= u'９') return static_cast<char16_t>(u'0' + (c - u'０'));
  if (c == u'＋') return u'+';
  if (c == u'－') return u'-';
  if (c == u'　') return u' ';
  return c;
}

sumwick::IntegerReading Expected(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && QStringView(u" \t\n\r\v\f").contains(QChar(AsAscii(text[i].unicode()))))
    ++i;
  bool negative = false;
  if (i < text.size() &&
      (AsAscii(text[i].unicode()) == u'-' || AsAscii(text[i].unicode()) == u'+')) {
    negative = AsAscii(text[i].unicode()) == u'-';
    ++i;
  }
  sumwick::IntegerReading reading;
  __int128 magnitude = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = AsAscii(text[i].unicode());
    if (c < u'0' || c > u'9') break;
    reading.hasDigits = true;
    if (magnitude < (__int128{1} << 40)) magnitude = magnitude * 10 + (c - u'0');
  }
  const __int128 value = negative ? -magnitude : magnitude;
  reading.tooLarge =
      value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min();
  reading.value = reading.tooLarge ? 0 : static_cast<int>(value);
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  std::memcpy(text.data(), data, size / 2 * 2);
  const sumwick::IntegerReading got = sumwick::ReadInteger(text);
  const sumwick::IntegerReading want = Expected(text);
  if (got.value != want.value || got.hasDigits != want.hasDigits || got.tooLarge != want.tooLarge) {
    std::fprintf(stderr,
                 "integer_reading_fuzzer: \"%s\" read as %d (digits %d, too large %d), "
                 "expected %d (%d, %d)\n",
                 qUtf8Printable(text), got.value, got.hasDigits, got.tooLarge, want.value,
                 want.hasDigits, want.tooLarge);
    std::abort();
  }
  return 0;
}
