#include "ranged_restore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "integer_reading.h"

namespace sumwick {
namespace {

bool InRange(const QString& text, const OptionRange& range) {
  const IntegerReading reading = ReadInteger(text);
  return !reading.tooLarge && range.Contains(reading.value);
}

bool ComboInRange(const QComboBox* combo, const OptionRange& range) {
  if (combo->currentIndex() < 0) return range.Contains(0);
  for (int i = 0; i < combo->count(); ++i) {
    if (!InRange(combo->itemText(i), range)) return false;
  }
  return true;
}

}  // namespace

std::vector<RangedControl> PrintOptionRanges() {
  return {
      {QStringLiteral("组合框_自定义字号"), kFontSizeRange},
      {QStringLiteral("组合框_设置行高"), kRowHeightRange},
      {QStringLiteral("组合框_设置缩放"), kScaleRange},
      {QStringLiteral("编辑框_页边距上"), kMarginRange},
      {QStringLiteral("编辑框_页边距下"), kMarginRange},
      {QStringLiteral("编辑框_页边距左"), kMarginRange},
      {QStringLiteral("编辑框_页边距右"), kMarginRange},
  };
}

RangedRestoreGuard::RangedRestoreGuard(QWidget* window, std::vector<RangedControl> controls)
    : window_(window) {
  for (RangedControl& control : controls) {
    Kept kept{std::move(control), {}, {}, -1, {}};
    if (const auto* combo = window_->findChild<QComboBox*>(kept.control.name)) {
      for (int i = 0; i < combo->count(); ++i) {
        kept.items << combo->itemText(i);
        kept.itemValues << combo->itemData(i).toInt();
      }
      kept.currentIndex = combo->currentIndex();
    } else if (const auto* edit = window_->findChild<QLineEdit*>(kept.control.name)) {
      kept.text = edit->text();
    }
    kept_.push_back(std::move(kept));
  }
}

QStringList RangedRestoreGuard::PutBackOutOfRange() const {
  QStringList putBack;
  for (const Kept& kept : kept_) {
    const OptionRange& range = kept.control.range;
    if (auto* combo = window_->findChild<QComboBox*>(kept.control.name)) {
      if (ComboInRange(combo, range)) continue;
      combo->clear();
      for (qsizetype i = 0; i < kept.items.size(); ++i)
        combo->addItem(kept.items[i], kept.itemValues[i]);
      combo->setCurrentIndex(kept.currentIndex);
    } else if (auto* edit = window_->findChild<QLineEdit*>(kept.control.name)) {
      if (InRange(edit->text(), range)) continue;
      edit->setText(kept.text);
    } else {
      continue;
    }
    putBack << kept.control.name;
  }
  return putBack;
}

}  // namespace sumwick
