/*
 * Ties the group's check boxes, names path box and buttons to a names list held in `names_`. Every
 * load goes through ReadNamesFile. A success replaces the list and the shown path; a refused file
 * is reported through the message sink, and only ReloadSavedNames then drops the list. ShowNames
 * runs after every change to the list and emits changed, as each check box toggle also does, so
 * listeners can call Read again.
 */
#include "class_set_panel.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "class_names.h"

namespace sumwick {

ClassSetPanel::ClassSetPanel(QWidget* window, const ClassSetControls& controls,
                             MessageSink messages)
    : QObject(window), controls_(controls), window_(window), messages_(std::move(messages)) {
  // The default chooser is an open-file dialog over the window; SetFileChooser can replace it.
  chooser_ = [window](const QString& startFolder) {
    return QFileDialog::getOpenFileName(window, QStringLiteral("选择名单文件"), startFolder,
                                        QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
  };
  QLineEdit* path = controls_.namesFile;
  path->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // a path reads from its start
  path->setPlaceholderText(QStringLiteral("每行一个姓名的文本文件"));
  connect(controls_.chooseNames, &QPushButton::clicked, this, &ClassSetPanel::ChooseFile);
  connect(controls_.clearNames, &QPushButton::clicked, this, &ClassSetPanel::ClearNames);
  for (QCheckBox* box : {controls_.differentSheets, controls_.answerKey, controls_.scoreSheet,
                         controls_.fair})
    connect(box, &QCheckBox::toggled, this, &ClassSetPanel::changed);
  ShowNames();
}

void ClassSetPanel::ReloadSavedNames() {
  const QString path = controls_.namesFile->text();
  // The list is emptied first, so an empty, vanished or refused saved path leaves no list behind.
  names_.clear();
  if (!path.isEmpty()) {
    const Outcome<QStringList> names = ReadNamesFile(path);
    if (names) {
      names_ = names.value();
    } else if (QFileInfo::exists(path)) {
      // Still there but no longer a names list (a pipe or a folder now, or spoilt): the teacher
      // would otherwise find "未选名单" without knowing why.
      messages_.Tell(window_, {MessageKind::Warning,
                               QStringLiteral("上次选择的名单已不能使用，已清除。"),
                               names.error()});
    }
  }
  // Clearing the box stops the saved options from keeping a path that gave no names.
  if (names_.isEmpty()) controls_.namesFile->clear();
  ShowNames();
}

bool ClassSetPanel::LoadNames(const QString& path) {
  const Outcome<QStringList> names = ReadNamesFile(path);
  if (!names) {
    messages_.Tell(window_, {MessageKind::Warning, names.error()});
    return false;
  }
  names_ = names.value();
  // Storing the absolute path keeps the saved option valid whatever the working directory is
  // later.
  controls_.namesFile->setText(QFileInfo(path).absoluteFilePath());
  ShowNames();
  return true;
}

void ClassSetPanel::ClearNames() {
  names_.clear();
  controls_.namesFile->clear();
  ShowNames();
}

void ClassSetPanel::SetAvailable(bool available) { controls_.group->setEnabled(available); }

ClassSetRequest ClassSetPanel::Read() const {
  // A disabled group gives a default request, for which WantsSet is false at any copy count.
  if (!controls_.group->isEnabled()) return {};
  return ClassSetRequest{controls_.differentSheets->isChecked(), names_,
                         controls_.answerKey->isChecked(), controls_.fair->isChecked(),
                         controls_.scoreSheet->isChecked()};
}

void ClassSetPanel::ChooseFile() {
  const QString current = controls_.namesFile->text();
  // The dialog starts in the current file's folder; with no file, an empty folder is passed.
  const QString path = chooser_(current.isEmpty() ? QString() : QFileInfo(current).absolutePath());
  if (!path.isEmpty()) LoadNames(path);
}

void ClassSetPanel::ShowNames() {
  controls_.namesCount->setText(names_.isEmpty()
                                    ? QStringLiteral("未选名单")
                                    : QStringLiteral("已读 %1 个名字").arg(names_.size()));
  auto* path = controls_.namesFile;
  // The tooltip shows the full path when the box is too narrow to show all of it.
  path->setToolTip(path->text());
  path->setCursorPosition(0);
  controls_.clearNames->setEnabled(!names_.isEmpty());
  // Emitted after every change to the list, even when the count shown stays the same.
  emit changed();
}

}  // namespace sumwick
