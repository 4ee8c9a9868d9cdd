#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

#include "class_set_document.h"
#include "message_sink.h"
#include "platform/paths.h"
#include "print_setup_window_layout.h"
#include "printer_system.h"
#include "report_grid.h"
#include "sheet_recording.h"
#include "sheet_source.h"
#include "ui/work_progress_dialog.h"
#include "worksheet.h"
#include "worksheet_layout.h"

namespace sumwick {

class ClassSetPanel;
struct ClassSetRequest;
class ReportGridView;

// "打印设置": shows the worksheet it is given, restyles it, previews and prints it, and makes
// another printer the system's default. Opened modally by a generate action; the opening lays the
// worksheet out as its kind says. Closing it (close button, Esc) saves the window's options, those
// that the kind of sheet forced as the user had them.
class PrintSetupWindow : public QDialog {
  Q_OBJECT
 public:
  // The current time, for the header and the print name; replaceable for tests.
  using Clock = std::function<QDateTime()>;

  PrintSetupWindow(Worksheet worksheet, const SettingsLocation& settings, PrinterSystem& printers,
                   QWidget* parent = nullptr, Clock clock = {}, MessageSink messages = {});

  const Worksheet& worksheet() const { return worksheet_; }
  const ReportGrid& grid() const { return grid_; }
  const WorksheetGeometry& worksheetGeometry() const { return geometry_; }
  const PrintSetupControls& controls() const { return controls_; }
  ReportGridView* view() const { return view_; }

  // The options as the controls now hold them.
  WorksheetStyle ReadStyle() const;

  // Where more sheets of the shown one's settings come from: the shown sheet is the first of
  // them (its seed). Without a source the group "全班试卷" stays disabled.
  void SetSheetSource(SheetSource source);
  ClassSetPanel& classSetPanel() const { return *classSet_; }
  // Where what is printed, previewed or saved is recorded; by default nowhere.
  void SetRecording(SheetRecording recording) { recording_ = std::move(recording); }
  // The sheets that preview and print make of the group "全班试卷" and 打印数量; none when they
  // ask for the shown sheet alone. `progress` is told sheet by sheet.
  Outcome<std::vector<ClassSheet>> RequestedSheets(const WorkProgress& progress = {}) const;

  // The button handlers, also reached by clicking the buttons.
  void Preview();
  void PrintNow();
  void MakeChosenPrinterDefault();
  // "保存…": the pages that preview and print make, saved as a PDF, as PNG pictures (one a page)
  // or as an editable OpenDocument text, as the chosen file's type says.
  void SaveToFile();

  // Asks where to save: a file name with its type's ending, empty when the user cancels. A file
  // dialog unless replaced (tests replace it); `suggested` is the name it opens on.
  using SaveChooser = std::function<QString(const QString& suggested)>;
  void SetSaveChooser(SaveChooser chooser) { saveChooser_ = std::move(chooser); }

  // "按编号重印…": asks for a sheet code and shows that sheet of the history again, its pupil's
  // name and the date it was made in its header, ready to preview, print or save. A code the
  // history does not hold is told and nothing changes.
  void ReprintByCode();
  // Asks for a code: a small dialog unless replaced (tests replace it); empty when cancelled.
  using CodeAsker = std::function<QString()>;
  void SetCodeAsker(CodeAsker asker) { codeAsker_ = std::move(asker); }

 public slots:
  void done(int result) override;

 private:
  void FillPrinterList();
  // The shown sheet as it prints: the print options applied to its grid.
  void ApplyPrintOptionsToShownSheet();
  void LayOutWorksheet();
  // Lays the shown sheet out again from the options: with a class set asked for, as the set's
  // first sheet prints (its name, its code, its answers hidden by 答案页).
  void ShowSheet();
  // ShowSheet when what the group "全班试卷" asks of the shown sheet has changed.
  void FollowClassSet();
  // The sheet with the recalled sheet's pupil's name when it is that sheet and has no name of
  // its own (a set without a names list begins with it).
  ClassSheet NamedAsRecalled(ClassSheet sheet) const;
  // The set's first sheet while a class set is asked for.
  std::optional<ClassSheet> FirstSheetOfSet() const;
  // Where the set's sheets come from: the shown sheet's source, or with 难度一致 its fair source.
  const SheetSource& SetSource(const ClassSetRequest& request) const;
  // The options as the sheets print: ReadStyle, with the answers hidden under 答案页.
  WorksheetStyle SheetStyle() const;
  void ConnectOptionHandlers();
  // Runs a style procedure on the grid, then shows the result.
  void Restyle(const std::function<void(ReportGrid&, const WorksheetGeometry&,
                                        const WorksheetStyle&)>& apply);
  int CopiesWanted() const;
  // Refuses a number outside its box's range (打印数量, the margins), naming the box.
  Outcome<void> CheckNumberBoxes() const;
  // CheckNumberBoxes, the user told when it refuses, with `refusedStep` saying what was not done.
  bool NumberBoxesHold(const QString& refusedStep);
  // The closing step: saves the options, telling the user when that fails.
  void SaveOptions();
  // Records the sheets printed, previewed or saved: a class set's, or the shown sheet alone
  // when `sheets` is empty.
  void Record(SheetAction action, const std::vector<ClassSheet>& sheets);
  // Lays out the requested sheets and answer pages; false (the user told why) when they could not
  // be made. `set` stays empty when the shown sheet alone is asked for. The sheets made go to
  // `made` when given.
  bool BuildRequestedSet(ClassSetDocument& set, ui::WorkProgressDialog& progress,
                         std::vector<ClassSheet>* made = nullptr);

  Worksheet worksheet_;
  SettingsLocation settings_;
  PrinterSystem& printers_;
  Clock clock_;
  MessageSink messages_;
  PrintSetupControls controls_;
  ReportGrid grid_;
  WorksheetGeometry geometry_;
  ReportGridView* view_ = nullptr;
  ClassSetPanel* classSet_ = nullptr;
  SaveChooser saveChooser_;
  CodeAsker codeAsker_;
  // The sheet brought back by its code, while it is shown: its code and pupil's name go on it.
  std::optional<ClassSheet> recalled_;
  SheetSource source_;
  mutable SheetSource fairSource_;  // made from source_ when first asked for
  mutable QString fairSourceOf_;    // the fingerprint of the source it was made from
  SheetRecording recording_;
  QDateTime madeAt_;  // the time in the header of the shown sheet and of every sheet of its set
  QString shownSetSheet_;  // what the shown sheet carries of its set (FollowClassSet)
  bool closed_ = false;
  bool settingsReadable_ = true;
  // The user's own states of the check boxes that a kind of sheet may force: as restored, then as
  // the user changes them in the window.
  struct OwnChoice {
    QCheckBox* box;
    bool checked;
  };
  QList<OwnChoice> ownChoices_;
};

// What "直接打印" says once the printing service has taken the job.
QString SentToPrinterMessage(const QString& printer, int pages, int copies);

}  // namespace sumwick
