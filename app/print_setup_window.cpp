#include "print_setup_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <memory>
#include <vector>

#include "arithmetic_settings.h"
#include "class_set_panel.h"
#include "fair_recipe.h"
#include "fair_sheet_source.h"
#include "grid_geometry.h"
#include "question_profile.h"
#include "sheet_code.h"
#include "integer_reading.h"
#include "print_setup_window_layout.h"
#include "recalled_sheet.h"
#include "report_grid_view.h"
#include "sheet_files.h"
#include "ui/busy_cursor.h"
#include "settings/ranged_restore.h"
#include "settings/settings_store.h"
#include "worksheet_document.h"
#include "worksheet_header.h"
#include "worksheet_kinds.h"

namespace sumwick {

namespace {

int ComboValue(const QComboBox* box) {
  return box->currentIndex() < 0 ? 0 : ReadIntegerValue(box->currentText());
}

// The style a sheet is laid out with: a row height at its initial value leaves the rows fitted
// to their text (never cut); one picked in the window later is applied as picked.
WorksheetStyle LayoutStyle(WorksheetStyle style) {
  if (style.rowHeight == kInitialQuestionRowHeight) style.rowHeight = 0;
  return style;
}

// The number boxes that preview and print read, captioned as the window shows them: 打印数量
// beside its label, the margins by their arrows in the group "页边距设置".
struct ReadBox {
  const QLineEdit* edit;
  NumberBox box;
};

std::vector<ReadBox> PrintNumberBoxes(const PrintSetupControls& c) {
  const auto margin = [](const ui::EditBox* edit, const char* arrow) {
    return ReadBox{edit, {QStringLiteral("页边距设置 ") + QString::fromUtf8(arrow),
                          kMarginRange.low, kMarginRange.high}};
  };
  return {
      {c.copies, {QStringLiteral("打印数量"), kCopiesRange.low, kCopiesRange.high}},
      margin(c.marginTop, "↑"),
      margin(c.marginLeft, "←"),
      margin(c.marginRight, "→"),
      margin(c.marginBottom, "↓"),
  };
}

}  // namespace

PrintSetupWindow::PrintSetupWindow(Worksheet worksheet, const SettingsLocation& settings,
                                   PrinterSystem& printers, QWidget* parent, Clock clock,
                                   MessageSink messages)
    : QDialog(parent),
      worksheet_(std::move(worksheet)),
      settings_(settings),
      printers_(printers),
      clock_(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)),
      messages_(std::move(messages)),
      grid_(PaperSizeUnits(printers.DefaultPaper())) {
  ui::BuildWindow(this, PrintSetupWindowLayout(controls_));
  setModal(true);
  classSet_ = new ClassSetPanel(this, controls_.classSet, messages_);
  classSet_->SetAvailable(false);

  // The opening sequence: saved options, printers, the grid in the shape box, the worksheet.
  // A file that cannot be read is not saved over at the closing (the main window has told the
  // user at the start).
  // Numbers out of the options' ranges are not taken: those controls keep their initial values.
  const RangedRestoreGuard guard(PrintOptionRanges(controls_));
  settingsReadable_ =
      RestoreWindowStates(this, SettingsOrder(controls_), settings_.configFile).isEmpty();
  guard.PutBackOutOfRange();
  classSet_->ReloadSavedNames();
  FillPrinterList();
  QFrame* area = controls_.sheetArea;
  view_ = new ReportGridView(area);
  view_->setGeometry(area->rect());
  view_->SetGrid(&grid_);
  LayOutWorksheet();
  ConnectOptionHandlers();
  // The preview's pages need the installed font families; they are looked up while the window
  // waits for the user, not when 预览 is pressed.
  QTimer::singleShot(0, this, [] { static_cast<void>(CellFontFamilies()); });
  saveChooser_ = [this](const QString& suggested) {
    QString filter;
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("保存试卷"), suggested,
                                                        SaveFileFilters(), &filter);
    return chosen.isEmpty() ? chosen : NameWithEnding(chosen, filter);
  };
  codeAsker_ = [this] {
    bool ok = false;
    const QString code =
        QInputDialog::getText(this, QStringLiteral("按编号重印"),
                              QStringLiteral("试卷脚注上的编号："), QLineEdit::Normal, {}, &ok);
    return ok ? code : QString();
  };
}

WorksheetStyle PrintSetupWindow::ReadStyle() const {
  const PrintSetupControls& c = controls_;
  const auto edit = [](const QLineEdit* box) { return ReadIntegerValue(box->text()); };
  WorksheetStyle style;
  style.bold = c.bold->isChecked();
  style.fontSize = ComboValue(c.fontSize);
  style.rowHeight = ComboValue(c.rowHeight);
  style.alignLeft = c.alignLeft->isChecked();
  style.alignCenter = c.alignCenter->isChecked();
  style.hideAnswers = c.hideAnswers->isChecked();
  style.hideSerials = c.hideSerials->isChecked();
  style.hideGrid = c.hideGrid->isChecked();
  style.landscape = c.landscape->isChecked();
  style.marginTop = edit(c.marginTop);
  style.marginLeft = edit(c.marginLeft);
  style.marginBottom = edit(c.marginBottom);
  style.marginRight = edit(c.marginRight);
  style.fitToOnePage = c.fitToOnePage->isChecked();
  style.scalePercent = ComboValue(c.scale);
  style.layout = c.layout->currentIndex() == 1 ? SheetLayout::Practice : SheetLayout::Grid;
  style.answerQr = c.answerQr->isChecked();
  return style;
}

void PrintSetupWindow::FillPrinterList() {
  QComboBox* box = controls_.printer;
  const QStringList names = printers_.PrinterNames();
  box->addItems(names);
  const QString defaultPrinter = printers_.DefaultPrinter();
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemText(i) == defaultPrinter) box->setCurrentIndex(i);
  }
}

void PrintSetupWindow::LayOutWorksheet() {
  const WorksheetKindLayout& kind = KindLayout(worksheet_.kind);
  // The options the kind forces show on their check boxes for this sheet; the user's own choices
  // are kept to be saved at the closing, unless the user changes the boxes here. Laid out again
  // (another sheet shown), the boxes first go back to the user's own choices.
  const bool first = ownChoices_.isEmpty();
  if (first) {
    for (QCheckBox* box : {controls_.hideAnswers, controls_.alignCenter, controls_.alignLeft}) {
      ownChoices_.append({box, box->isChecked()});
    }
  }
  std::vector<std::unique_ptr<QSignalBlocker>> quiet;
  for (const OwnChoice& choice : ownChoices_) {
    if (first) continue;
    quiet.push_back(std::make_unique<QSignalBlocker>(choice.box));
    choice.box->setChecked(choice.checked);
  }
  WorksheetStyle style = ReadStyle();
  kind.forceOptions(style);
  controls_.hideAnswers->setChecked(style.hideAnswers);
  controls_.alignCenter->setChecked(style.alignCenter);
  controls_.alignLeft->setChecked(style.alignLeft);
  quiet.clear();
  for (qsizetype i = 0; first && i < ownChoices_.size(); ++i) {
    connect(ownChoices_[i].box, &QCheckBox::toggled, this,
            [this, i](bool checked) { ownChoices_[i].checked = checked; });
  }
  // A restored row height never cuts a row below what its text needs (a three-line split block
  // included).
  madeAt_ = clock_();
  const Outcome<void> outcome =
      BuildWorksheet(grid_, geometry_, worksheet_, LayoutStyle(style), madeAt_);
  if (!outcome.ok()) messages_.Tell(this, {MessageKind::Error, outcome.error()});
  view_->Refresh();
}

void PrintSetupWindow::Restyle(const std::function<void(ReportGrid&, const WorksheetGeometry&,
                                                        const WorksheetStyle&)>& apply) {
  // A practice sheet and a class set's sheet are laid out whole, as they print.
  if (!shownSetSheet_.isEmpty() || ReadStyle().layout == SheetLayout::Practice) {
    ShowSheet();
    return;
  }
  apply(grid_, geometry_, ReadStyle());
  view_->Refresh();
}

std::optional<ClassSheet> PrintSetupWindow::FirstSheetOfSet() const {
  const ClassSetRequest request = classSet_->Read();
  if (!source_ || !request.WantsSet(std::max(CopiesWanted(), 1))) return std::nullopt;
  if (request.fair) {
    // The set's first sheet is the fair sheet of the shown one's seed (a failure is told when the
    // set is made).
    const SheetSource& fair = SetSource(request);
    Outcome<Worksheet> made = fair.Make(worksheet_.seed & kSheetSeedMask);
    if (made) return NamedAsRecalled(FirstClassSheet(fair, request.names, std::move(made).value()));
  }
  return NamedAsRecalled(FirstClassSheet(source_, request.names, worksheet_));
}

const SheetSource& PrintSetupWindow::SetSource(const ClassSetRequest& request) const {
  if (!request.fair) return source_;
  if (!fairSource_ || fairSourceOf_ != source_.fingerprint) {
    fairSource_ = FairSheetSource(source_);
    fairSourceOf_ = source_.fingerprint;
  }
  return fairSource_;
}

ClassSheet PrintSetupWindow::NamedAsRecalled(ClassSheet sheet) const {
  if (recalled_ && sheet.name.isEmpty() && sheet.code == recalled_->code)
    sheet.name = recalled_->name;
  return sheet;
}

WorksheetStyle PrintSetupWindow::SheetStyle() const {
  ClassSetOptions options;
  options.answerKey = source_ && classSet_->Read().answerKey;
  return ClassSheetStyle(ReadStyle(), options);
}

void PrintSetupWindow::ShowSheet() {
  const WorksheetStyle style = LayoutStyle(SheetStyle());
  grid_ = ReportGrid(grid_.PaperSize());  // nothing of the sheet shown before stays
  geometry_ = WorksheetGeometry{};
  const std::optional<ClassSheet> first = FirstSheetOfSet();
  const SheetLabels labels = first       ? ClassSheetLabels(*first)
                             : recalled_ ? ClassSheetLabels(*recalled_)
                                         : SheetLabels{};
  const Outcome<void> outcome =
      BuildWorksheet(grid_, geometry_, first ? first->worksheet : worksheet_, style, madeAt_, labels);
  if (!outcome.ok()) messages_.Tell(this, {MessageKind::Error, outcome.error()});
  view_->Refresh();
}

void PrintSetupWindow::FollowClassSet() {
  const std::optional<ClassSheet> first = FirstSheetOfSet();
  const QString shown =
      first ? QStringList{first->code, first->name, SheetStyle().hideAnswers ? "1" : "0"}.join(u'\n')
            : QString();
  if (shown == shownSetSheet_) return;
  shownSetSheet_ = shown;
  ShowSheet();
}

void PrintSetupWindow::ConnectOptionHandlers() {
  const PrintSetupControls& c = controls_;
  const auto onClick = [this](QCheckBox* box, void (*apply)(ReportGrid&, const WorksheetGeometry&,
                                                            const WorksheetStyle&)) {
    connect(box, &QCheckBox::clicked, this, [this, apply] { Restyle(apply); });
  };
  const auto align = [](ReportGrid& g, const WorksheetGeometry& geo, const WorksheetStyle& s) {
    ApplyQuestionAlignment(g, geo, s);
  };
  onClick(c.bold, &ApplyBoldAndRefit);
  onClick(c.alignLeft, align);
  onClick(c.alignCenter, align);
  onClick(c.hideAnswers, &ApplyAnswerVisibility);
  onClick(c.hideSerials, &ApplySerialColumns);
  onClick(c.hideGrid, &ApplyGridLines);

  connect(c.fontSize, &QComboBox::activated, this,
          [this] {
            Restyle([](ReportGrid& g, const WorksheetGeometry& geo, const WorksheetStyle& s) {
              ApplyQuestionFontSize(g, geo, s.fontSize);
            });
          });
  connect(c.rowHeight, &QComboBox::activated, this,
          [this] {
            Restyle([](ReportGrid& g, const WorksheetGeometry& geo, const WorksheetStyle& s) {
              ApplyQuestionRowHeight(g, geo, s.rowHeight);
            });
          });

  // A practice sheet is portrait unless the orientation buttons are changed after choosing it.
  connect(c.layout, &QComboBox::activated, this, [this](int index) {
    if (index == 1) controls_.portrait->setChecked(true);
    ShowSheet();
  });
  // The code's room at the foot changes the whole layout.
  connect(c.answerQr, &QCheckBox::toggled, this, &PrintSetupWindow::ShowSheet);
  connect(c.portrait, &QRadioButton::toggled, this, [this] {
    if (ReadStyle().layout == SheetLayout::Practice) ShowSheet();
  });

  // The shown sheet is the first of the class set asked for.
  connect(classSet_, &ClassSetPanel::changed, this, &PrintSetupWindow::FollowClassSet);
  connect(c.copies, &QLineEdit::textChanged, this, &PrintSetupWindow::FollowClassSet);

  connect(c.preview, &QPushButton::clicked, this, &PrintSetupWindow::Preview);
  connect(c.print, &QPushButton::clicked, this, &PrintSetupWindow::PrintNow);
  connect(c.save, &QPushButton::clicked, this, &PrintSetupWindow::SaveToFile);
  connect(c.makeDefaultPrinter, &QPushButton::clicked, this,
          &PrintSetupWindow::MakeChosenPrinterDefault);
  connect(c.reprintByCode, &QPushButton::clicked, this, &PrintSetupWindow::ReprintByCode);
}

void PrintSetupWindow::SetSheetSource(SheetSource source) {
  source_ = std::move(source);
  classSet_->SetAvailable(static_cast<bool>(source_));
  FollowClassSet();
}

int PrintSetupWindow::CopiesWanted() const {
  return ReadIntegerValue(controls_.copies->text());
}

Outcome<void> PrintSetupWindow::CheckNumberBoxes() const {
  for (const ReadBox& read : PrintNumberBoxes(controls_)) {
    const Outcome<int> value = ReadNumberBox(read.edit->text(), read.box);
    if (!value) return value.failure();
  }
  return {};
}

bool PrintSetupWindow::NumberBoxesHold(const QString& refusedStep) {
  const Outcome<void> checked = CheckNumberBoxes();
  if (!checked) messages_.Tell(this, {MessageKind::Warning, checked.error(), refusedStep});
  return checked.ok();
}

Outcome<std::vector<ClassSheet>> PrintSetupWindow::RequestedSheets(
    const WorkProgress& progress) const {
  // Nothing is made of a number out of its box's range: 99999 copies would be a set of that
  // many sheets.
  if (const Outcome<void> checked = CheckNumberBoxes(); !checked) return checked.failure();
  const ClassSetRequest request = classSet_->Read();
  const int copies = CopiesWanted();
  if (!source_ || !request.WantsSet(copies)) return std::vector<ClassSheet>();
  Outcome<std::vector<ClassSheet>> sheets = MakeClassSet(
      SetSource(request), request.SheetCount(copies), request.names, worksheet_.seed, progress);
  if (!sheets || sheets.value().empty()) return sheets;
  std::vector<ClassSheet> named = std::move(sheets).value();
  named.front() = NamedAsRecalled(std::move(named.front()));
  return named;
}

bool PrintSetupWindow::BuildRequestedSet(ClassSetDocument& set, ui::WorkProgressDialog& progress,
                                         std::vector<ClassSheet>* made) {
  set = ClassSetDocument{};
  const auto refused = [&](const QString& why) {
    progress.Close();
    // Cancelled by the user: nothing to say.
    if (!progress.cancelled())
      messages_.Tell(this, {MessageKind::Error, QStringLiteral("无法生成全班试卷。"), why});
    set = ClassSetDocument{};
    return false;
  };
  const Outcome<std::vector<ClassSheet>> sheets =
      RequestedSheets(progress.Step(0, QStringLiteral("正在出题……")));
  if (!sheets) return refused(sheets.error());
  if (sheets.value().empty()) return true;
  const ClassSetRequest request = classSet_->Read();
  ClassSetOptions options{request.CopiesEach(std::max(CopiesWanted(), 1)), request.answerKey,
                          progress.Step(1, QStringLiteral("正在排版……"))};
  if (request.fair) options.keyFooter = FairProfileLine(sheets.value().front().worksheet.questions);
  options.scoreSheet = request.scoreSheet;
  const Outcome<void> built = BuildClassSet(set, sheets.value(), LayoutStyle(ReadStyle()), options,
                                            madeAt_, grid_.PaperSize());
  if (!built) return refused(built.error());
  if (made != nullptr) *made = sheets.value();
  return true;
}

void PrintSetupWindow::Preview() {
  if (!NumberBoxesHold(QStringLiteral("没有预览。"))) return;
  if (printers_.PrinterNames().isEmpty()) {
    // Without a printer the preview still shows the pages, and its print button can save them
    // as a PDF file; say so rather than leave the user guessing.
    messages_.Tell(this, {MessageKind::Warning, NoPrinterMessage(),
                          QStringLiteral("预览窗口中的打印按钮仍可以把试卷保存为 PDF 文件。")});
  }
  ClassSetDocument set;
  ui::WorkProgressDialog progress(this, QStringLiteral("打印预览"), 3);
  std::vector<ClassSheet> made;
  if (!BuildRequestedSet(set, progress, &made)) return;
  if (!set.sheets.empty()) {
    if (PrintPreview(set.PrintOrder(), this, progress.Step(2, QStringLiteral("正在准备预览……")))) {
      Record(SheetAction::Previewed, made);
    }
    return;
  }
  progress.Close();
  ApplyPrintOptionsToShownSheet();
  PrintPreview(grid_, this);
  Record(SheetAction::Previewed, {});
}

void PrintSetupWindow::Record(SheetAction action, const std::vector<ClassSheet>& sheets) {
  // A sheet brought back by its code is recorded with its code and pupil's name.
  const std::vector<ClassSheet> shown =
      sheets.empty() && recalled_ ? std::vector<ClassSheet>{*recalled_} : sheets;
  // A fair set's sheets are recorded as fair, so that their codes bring back the fair sheets.
  const ClassSetRequest request = classSet_->Read();
  const bool fair = request.fair && !sheets.empty();
  const QString recipe = fair && !recording_.recipe.isEmpty() ? FairRecipeText(recording_.recipe)
                                                              : recording_.recipe;
  RecordSheets(recording_, this, messages_,
               SheetsEntry(worksheet_, fair ? SetSource(request) : source_, recipe, shown, action,
                           clock_(), recording_.typePreset));
}

void PrintSetupWindow::ReprintByCode() {
  const QString code = codeAsker_().trimmed();
  if (code.isEmpty()) return;  // cancelled
  const Outcome<RecalledSheet> recalled =
      recording_.database != nullptr ? RecallSheet(*recording_.database, code)
                                     : Outcome<RecalledSheet>(Failure{CodeNotInHistoryMessage(code)});
  if (!recalled) {
    messages_.Tell(this, {MessageKind::Warning, recalled.error(),
                          QStringLiteral("窗口中的试卷没有改变。")});
    return;
  }
  const RecalledSheet& sheet = recalled.value();
  worksheet_ = sheet.sheet.worksheet;
  recalled_ = sheet.sheet;
  recording_.recipe = sheet.recipe;
  recording_.typePreset = sheet.typePreset;
  // The sheet is shown and printed as it was: not as the first of a names list or of different
  // sheets (the answer pages stay as chosen).
  {
    const QSignalBlocker quiet(classSet_);
    classSet_->ClearNames();
    controls_.classSet.differentSheets->setChecked(false);
    controls_.classSet.fair->setChecked(false);
  }
  LayOutWorksheet();
  madeAt_ = sheet.madeAt;
  source_ = sheet.source;
  classSet_->SetAvailable(true);
  shownSetSheet_.clear();
  FollowClassSet();
  ShowSheet();
}

void PrintSetupWindow::ApplyPrintOptionsToShownSheet() {
  const WorksheetStyle style = ReadStyle();
  if (style.layout == SheetLayout::Practice) {
    ShowSheet();  // with the margins as they are now; a practice sheet prints at its own size
    return;
  }
  ApplyPrintOrientation(grid_, style);
  ApplyPrintMargins(grid_, style);
  grid_.SetPrintOption(PrintOption::GridLines, false);
  ChoosePrintScale(grid_, style);
}

void PrintSetupWindow::SaveToFile() {
  if (!NumberBoxesHold(QStringLiteral("没有保存。"))) return;
  const QString path = saveChooser_(QDir::home().filePath(PrintName(madeAt_) + QStringLiteral(".pdf")));
  if (path.isEmpty()) return;
  ClassSetDocument set;
  ui::WorkProgressDialog progress(this, QStringLiteral("保存"), 2);
  SheetsToSave what;
  if (!BuildRequestedSet(set, progress, &what.sheets)) return;
  progress.Close();
  what.style = SheetStyle();
  what.time = madeAt_;
  if (set.sheets.empty()) {
    ApplyPrintOptionsToShownSheet();
    what.pages = {&grid_};
    what.sheets = {recalled_ ? *recalled_ : ClassSheet{{}, {}, worksheet_}};
  } else {
    what.pages = set.PrintOrder();
    what.answerKey = classSet_->Read().answerKey;
  }
  ui::BusyCursor busy;
  const Outcome<QString> saved = SaveSheets(path, what);
  busy.Release();
  if (saved) {
    Record(SheetAction::SavedToFile, set.sheets.empty() ? std::vector<ClassSheet>() : what.sheets);
    messages_.Tell(this, {MessageKind::Information, saved.value()});
  } else {
    messages_.Tell(this, {MessageKind::Error, QStringLiteral("保存失败。"), saved.error()});
  }
}

void PrintSetupWindow::PrintNow() {
  if (!NumberBoxesHold(QStringLiteral("没有打印。"))) return;
  const int copies = CopiesWanted();
  if (printers_.PrinterNames().isEmpty()) {
    messages_.Tell(this, {MessageKind::Error, NoPrinterMessage()});
    return;
  }
  const QString printer = printers_.DefaultPrinter();
  if (printer.isEmpty()) {
    messages_.Tell(
        this, {MessageKind::Error, QStringLiteral("系统没有默认打印机。请在“打印机设置”中选择一台打"
                                                  "印机，点“设置默认打印机”后再打印。")});
    return;
  }
  ClassSetDocument set;
  ui::WorkProgressDialog progress(this, QStringLiteral("打印"), 3);
  std::vector<ClassSheet> made;
  if (!BuildRequestedSet(set, progress, &made)) return;
  const QString name = PrintName(clock_());
  Outcome<void> printed;
  int pages = 0;
  int jobCopies = copies;
  if (!set.sheets.empty()) {
    // The whole set is one job: its copies are already among its pages.
    jobCopies = 1;
    for (const ReportGrid* grid : set.PrintOrder()) pages += grid->GetPrintPageCount();
    printed = printers_.Print({printer, name, jobCopies}, [&set, &progress](QPrinter& device) {
      return PaintDocumentPages(set.PrintOrder(), device,
                                progress.Step(2, QStringLiteral("正在生成打印页面……")))
          .ok();
    });
    progress.Close();
    if (progress.cancelled()) return;  // nothing was sent
  } else {
    if (ReadStyle().layout == SheetLayout::Practice) ShowSheet();
    grid_.SetPrintCopies(copies);
    grid_.SetSheetName(name);
    pages = grid_.GetPrintPageCount();
    printed = printers_.Print({printer, name, copies}, [this](QPrinter& device) {
      return PaintGridPages(grid_, device).ok();
    });
    progress.Close();
  }
  if (!printed) {
    messages_.Tell(this, {MessageKind::Error, QStringLiteral("打印失败。"), printed.error()});
    return;
  }
  Record(SheetAction::Printed, made);
  messages_.Tell(this, {MessageKind::Information, SentToPrinterMessage(printer, pages, jobCopies)});
}

QString SentToPrinterMessage(const QString& printer, int pages, int copies) {
  return QStringLiteral("已发送到 %1：%2 页 × %3 份")
      .arg(printer, QString::number(pages), QString::number(copies));
}

void PrintSetupWindow::MakeChosenPrinterDefault() {
  const QComboBox* box = controls_.printer;
  const Outcome<void> set = box->currentIndex() < 0
                                ? Outcome<void>(Failure{NoPrinterMessage()})
                                : printers_.SetDefaultPrinter(box->currentText());
  if (set) {
    messages_.Tell(this, {MessageKind::Information, QStringLiteral("默认打印机设置成功！")});
  } else {
    messages_.Tell(this, {MessageKind::Error, QStringLiteral("默认打印机设置失败！"), set.error()});
  }
}

void PrintSetupWindow::SaveOptions() {
  // The boxes a kind forces are saved as the user left them, not as the sheet forced them.
  QList<std::pair<QCheckBox*, bool>> shown;
  for (const OwnChoice& choice : ownChoices_) {
    shown.append({choice.box, choice.box->isChecked()});
    const QSignalBlocker quiet(choice.box);
    choice.box->setChecked(choice.checked);
  }
  const Outcome<void> saved = SaveWindowStates(this, SettingsOrder(controls_), settings_.configFile,
                                               controls_.printer->objectName());
  for (const auto& [box, checked] : shown) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
  }
  if (!saved) {
    messages_.Tell(
        this, {MessageKind::Error, SettingsNotSavedMessage(settings_.configFile, saved.error())});
  }
}

void PrintSetupWindow::done(int result) {
  // The closing step, once however the window closes: the options are saved (never the printer
  // box); a save that fails is told.
  if (!closed_) {
    closed_ = true;
    if (settingsReadable_) SaveOptions();
  }
  QDialog::done(result);
}

}  // namespace sumwick
