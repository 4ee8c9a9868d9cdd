#include "class_set_panel.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "class_names.h"

namespace sumwick {
namespace {

const QString kGroup = QStringLiteral("分组框7");
const QString kPathBox = QStringLiteral("编辑框_名单");
const QString kCountLabel = QStringLiteral("标签9");
const QString kClearButton = QStringLiteral("按钮_清除名单");

}  // namespace

ClassSetPanel::ClassSetPanel(QWidget* window, const ui::Controls& controls, Refusal refuse)
    : QObject(window), controls_(controls), refuse_(std::move(refuse)) {
  chooser_ = [window](const QString& startFolder) {
    return QFileDialog::getOpenFileName(window, QStringLiteral("选择名单文件"), startFolder,
                                        QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
  };
  auto* path = controls_.Get<QLineEdit>(kPathBox);
  path->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // a path reads from its start
  path->setPlaceholderText(QStringLiteral("每行一个姓名的文本文件"));
  connect(controls_.Get<QPushButton>(QStringLiteral("按钮_名单")), &QPushButton::clicked, this,
          &ClassSetPanel::ChooseFile);
  connect(controls_.Get<QPushButton>(kClearButton), &QPushButton::clicked, this,
          &ClassSetPanel::ClearNames);
  ShowNames();
}

void ClassSetPanel::ReloadSavedNames() {
  const QString path = controls_.Get<QLineEdit>(kPathBox)->text();
  const NamesReading reading = path.isEmpty() ? NamesReading{} : ReadNamesFile(path);
  names_ = reading.ok() ? reading.names : QStringList();
  if (names_.isEmpty()) controls_.Get<QLineEdit>(kPathBox)->clear();
  ShowNames();
}

bool ClassSetPanel::LoadNames(const QString& path) {
  const NamesReading reading = ReadNamesFile(path);
  if (!reading.ok()) {
    refuse_(reading.error);
    return false;
  }
  names_ = reading.names;
  controls_.Get<QLineEdit>(kPathBox)->setText(QFileInfo(path).absoluteFilePath());
  ShowNames();
  return true;
}

void ClassSetPanel::ClearNames() {
  names_.clear();
  controls_.Get<QLineEdit>(kPathBox)->clear();
  ShowNames();
}

void ClassSetPanel::SetAvailable(bool available) { controls_.Find(kGroup)->setEnabled(available); }

ClassSetRequest ClassSetPanel::Read() const {
  if (!controls_.Find(kGroup)->isEnabled()) return {};
  return ClassSetRequest{controls_.Get<QCheckBox>(QStringLiteral("选择框_每份不同"))->isChecked(),
                         names_,
                         controls_.Get<QCheckBox>(QStringLiteral("选择框_答案页"))->isChecked()};
}

void ClassSetPanel::ChooseFile() {
  const QString current = controls_.Get<QLineEdit>(kPathBox)->text();
  const QString path = chooser_(current.isEmpty() ? QString() : QFileInfo(current).absolutePath());
  if (!path.isEmpty()) LoadNames(path);
}

void ClassSetPanel::ShowNames() {
  controls_.Get<QLabel>(kCountLabel)
      ->setText(names_.isEmpty() ? QStringLiteral("未选名单")
                                 : QStringLiteral("已读 %1 个名字").arg(names_.size()));
  auto* path = controls_.Get<QLineEdit>(kPathBox);
  path->setToolTip(path->text());
  path->setCursorPosition(0);
  controls_.Get<QPushButton>(kClearButton)->setEnabled(!names_.isEmpty());
}

}  // namespace sumwick
