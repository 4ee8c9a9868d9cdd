#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "message_sink.h"
#include "print_setup_window_layout.h"

class QWidget;

namespace sumwick {

// What the group "全班试卷" of the print setup window asks for, with 打印数量 `copies`.
struct ClassSetRequest {
  bool differentSheets = false;  // 选择框_每份不同: every copy a different sheet
  QStringList names;             // the names list: one different sheet per name
  bool answerKey = false;        // 选择框_答案页
  bool fair = false;             // 选择框_难度一致: the set's sheets all of one profile
  bool scoreSheet = false;       // 选择框_登分表

  // Without any of them the window prints its own sheet as it always has: one sheet, its copies,
  // no code at its foot.
  bool WantsSet(int copies) const {
    return !names.isEmpty() || answerKey || scoreSheet || (differentSheets && copies > 1);
  }
  // A names list gives a sheet per name and 打印数量 copies of each; 每份不同 alone makes every
  // copy a sheet of its own.
  int SheetCount(int copies) const {
    if (!names.isEmpty()) return static_cast<int>(names.size());
    return differentSheets ? copies : 1;
  }
  int CopiesEach(int copies) const { return names.isEmpty() && differentSheets ? 1 : copies; }
};

// The group "全班试卷": the check boxes "每份不同", "答案页", "登分表" and "难度一致", and the names list chosen with
// "名单…", its path in 编辑框_名单 (saved with the window's options), how many names it holds in
// 标签9 and "清除" to do without it. A refused file is reported and changes nothing.
class ClassSetPanel : public QObject {
  Q_OBJECT
 public:
  // Asks the user for a names file; an empty text when the user cancelled.
  using FileChooser = std::function<QString(const QString& startFolder)>;

  // A refused names file is told through `messages`, over `window`.
  ClassSetPanel(QWidget* window, const ClassSetControls& controls, MessageSink messages);

  // Reads the names file whose path the restored options hold. A file gone since is dropped
  // without a word; one that is there but refused (a pipe or a folder now, or spoilt) is dropped
  // with a message. The group then shows that no list is chosen.
  void ReloadSavedNames();
  // Reads the names file at `path`; false (the user told why, nothing changed) when refused.
  bool LoadNames(const QString& path);
  void ClearNames();
  // Without a way to make more sheets of the shown one's settings, the group is shown disabled.
  void SetAvailable(bool available);

  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
  // What the group asks for; nothing when it is disabled.
  ClassSetRequest Read() const;
  const QStringList& names() const { return names_; }

 signals:
  // What the group asks for may have changed: a check box, the names list.
  void changed();

 private:
  void ChooseFile();
  void ShowNames();

  ClassSetControls controls_;
  QWidget* window_;
  MessageSink messages_;
  FileChooser chooser_;
  QStringList names_;
};

}  // namespace sumwick
