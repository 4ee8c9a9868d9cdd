// The expression evaluator on arbitrary text, and the number formatter on arbitrary doubles. The
// evaluator may refuse a text but never fails otherwise, and Eval writes what Evaluate computes;
// the formatter writes the shortest digits that read back to the same double (those of
// std::to_chars) in the script language's form.
#include <QString>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "expression_evaluator.h"
#include "script_number.h"

namespace {

using sumwick::FormatScriptNumber;

void Require(bool condition, const char* what, const std::string& detail) {
  if (condition) return;
  std::fprintf(stderr, "evaluator_fuzzer: %s: %s\n", what, detail.c_str());
  std::abort();
}

// The significant digits of a decimal text and the power of ten of its first digit.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits SignificantDigits(const std::string& text) {
  Digits d;
  std::string mantissa = text;
  int exponent = 0;
  if (const auto e = text.find_first_of("eE"); e != std::string::npos) {
    mantissa = text.substr(0, e);
    exponent = std::stoi(text.substr(e + 1));
  }
  if (!mantissa.empty() && mantissa[0] == '-') mantissa.erase(0, 1);
  const auto point = mantissa.find('.');
  const int integerDigits = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
  if (point != std::string::npos) mantissa.erase(point, 1);
  const auto firstNonZero = mantissa.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return {"0", 0};
  d.digits = mantissa.substr(firstNonZero);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  d.exponent = exponent + integerDigits - 1 - static_cast<int>(firstNonZero);
  return d;
}

void CheckFormat(double value) {
  const std::string text = FormatScriptNumber(value).toStdString();
  char buffer[40];
  Require(sumwick::FormatScriptNumber(value, buffer) == static_cast<int>(text.size()) &&
              std::memcmp(buffer, text.data(), text.size()) == 0,
          "both formatters agree", text);
  if (std::isnan(value)) return Require(text == "NaN", "NaN", text);
  if (std::isinf(value))
    return Require(text == (value > 0 ? "Infinity" : "-Infinity"), "infinity", text);
  Require(std::strtod(text.c_str(), nullptr) == value, "the text reads back to the number", text);
  Require((text[0] == '-') == (value < 0), "the sign", text);
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  Require(error == std::errc(), "to_chars", text);
  const Digits want = SignificantDigits(std::string(buffer, end));
  const Digits got = SignificantDigits(text);
  Require(got.digits == want.digits && got.exponent == want.exponent, "the shortest digits",
          text + " against " + std::string(buffer, end));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    CheckFormat(value);
  }
  // The evaluator's texts are ASCII; Latin-1 reads every byte as one character.
  const QString text =
      QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  sumwick::ExpressionEvaluator evaluator;
  const sumwick::Evaluation evaluation = evaluator.Evaluate(text);
  const QString printed = evaluator.Eval(text);
  if (evaluation.valid) {
    CheckFormat(evaluation.value);
    Require(printed == sumwick::FormatScriptNumber(evaluation.value), "Eval prints the value",
            text.toStdString());
  } else {
    Require(printed.isEmpty() && !evaluator.LastError().isEmpty(), "a refused text has a reason",
            text.toStdString());
  }
  return 0;
}
