/*
 * Holds the preset table in a function-local static built on first use and finds entries by exact,
 * case-sensitive name. ApplyTo copies only the five number and operator fields, so the preset's
 * unique, carry and missing fields must be applied by the caller.
 */
#include "arithmetic_presets.h"

namespace sumwick {

void ArithmeticPreset::ApplyTo(ArithmeticSettings& settings) const {
  settings.operandCount = operandCount;
  settings.operators = operators;
  settings.minValue = minValue;
  settings.maxValue = maxValue;
  settings.maxAnswer = maxAnswer;
}

const QList<ArithmeticPreset>& ArithmeticPresets() {
  // Grade one: two numbers from 1 to 9 with answers up to 10, one operator.
  static const QList<ArithmeticPreset> presets{
      {QStringLiteral("add10"), 2, QStringLiteral("+"), 1, 9, 10},
      {QStringLiteral("sub10"), 2, QStringLiteral("-"), 1, 9, 10},
  };
  return presets;
}

const ArithmeticPreset* FindArithmeticPreset(const QString& name) {
  for (const ArithmeticPreset& preset : ArithmeticPresets()) {
    // The pointer refers into the static table, so it stays valid for the rest of the program.
    if (preset.name == name) return &preset;
  }
  return nullptr;
}

}  // namespace sumwick
