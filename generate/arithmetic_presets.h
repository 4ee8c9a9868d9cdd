#pragma once

#include <QList>
#include <QString>

#include "arithmetic_settings.h"
#include "carry_borrow.h"
#include "missing_number.h"

namespace sumwick {

// A ready-made choice of four-operations settings: the question-type window's preset pages and the
// command line's --preset use the same ones.
struct ArithmeticPreset {
  QString name;  // the command line's name for it, e.g. "add10"
  int operandCount = 2;
  QString operators;  // as ArithmeticSettings::operators
  int minValue = 1;
  int maxValue = 9;
  int maxAnswer = 10;
  // The additions of the four-operations page, which a preset sets too: left as another sheet
  // had them, they would refuse the preset's few questions or blank its numbers.
  bool unique = false;
  CarryRule carry = CarryRule::Any;
  MissingPart missing = MissingPart::Result;

  // Writes the preset into `settings`; the question count stays.
  void ApplyTo(ArithmeticSettings& settings) const;
};

// The presets, in the order the command line's help lists them.
const QList<ArithmeticPreset>& ArithmeticPresets();

// The preset called `name`; nullptr when there is none.
const ArithmeticPreset* FindArithmeticPreset(const QString& name);

}  // namespace sumwick
