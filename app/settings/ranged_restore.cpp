/*
 * Lists the print setup window's numeric controls with their ranges and guards a settings restore
 * on them. Before the restore, the guard snapshots each combo box's items, values and selection,
 * or each edit box's text. PutBackOutOfRange, called after the restore, puts the snapshot back on
 * any control whose new content falls outside its range and reports that control's name.
 */
#include "ranged_restore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "integer_reading.h"
#include "print_setup_window_layout.h"

namespace sumwick {
namespace {

bool InRange(const QString& text, const OptionRange& range) {
  const IntegerReading reading = ReadInteger(text);
  // A number too large to read is out of range, whatever the bounds.
  return !reading.tooLarge && range.Contains(reading.value);
}

bool ComboInRange(const QComboBox* combo, const OptionRange& range) {
  // No selection reads as 0, so the box passes only if 0 is in range; otherwise every item must be
  // in range, not just the selected one.
  if (combo->currentIndex() < 0) return range.Contains(0);
  for (int i = 0; i < combo->count(); ++i) {
    if (!InRange(combo->itemText(i), range)) return false;
  }
  return true;
}

}  // namespace

std::vector<RangedControl> PrintOptionRanges(const PrintSetupControls& c) {
  return {
      {c.fontSize, kFontSizeRange},  {c.rowHeight, kRowHeightRange}, {c.scale, kScaleRange},
      {c.marginTop, kMarginRange},   {c.marginBottom, kMarginRange}, {c.marginLeft, kMarginRange},
      {c.marginRight, kMarginRange},
      // The spinner's range: a saved 0 comes back as it was.
      {c.copies, {0, kCopiesRange.high}},
  };
}

RangedRestoreGuard::RangedRestoreGuard(std::vector<RangedControl> controls) {
  for (RangedControl& control : controls) {
    Kept kept{std::move(control), {}, {}, -1, {}};
    if (const auto* combo = qobject_cast<const QComboBox*>(kept.control.control)) {
      for (int i = 0; i < combo->count(); ++i) {
        kept.items << combo->itemText(i);
        kept.itemValues << combo->itemData(i).toInt();
      }
      kept.currentIndex = combo->currentIndex();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(kept.control.control)) {
      kept.text = edit->text();
    }
    kept_.push_back(std::move(kept));
  }
}

QStringList RangedRestoreGuard::PutBackOutOfRange() const {
  QStringList putBack;
  for (const Kept& kept : kept_) {
    const OptionRange& range = kept.control.range;
    if (auto* combo = qobject_cast<QComboBox*>(kept.control.control)) {
      if (ComboInRange(combo, range)) continue;
      combo->clear();
      for (qsizetype i = 0; i < kept.items.size(); ++i)
        combo->addItem(kept.items[i], kept.itemValues[i]);
      combo->setCurrentIndex(kept.currentIndex);
    } else if (auto* edit = qobject_cast<QLineEdit*>(kept.control.control)) {
      if (InRange(edit->text(), range)) continue;
      edit->setText(kept.text);
    } else {
      // A control that is neither a combo box nor an edit box is not checked, and its name is not
      // reported.
      continue;
    }
    putBack << kept.control.control->objectName();
  }
  return putBack;
}

}  // namespace sumwick
