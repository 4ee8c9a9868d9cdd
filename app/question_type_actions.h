#pragma once

#include <functional>

#include "question_type_window.h"
#include "worksheet_actions.h"

class QWidget;

namespace sumwick {

class MainWindow;
namespace ui {
class ListView;
}  // namespace ui

// How the question-type window is run once made: exec() unless replaced (tests replace it).
using QuestionTypeRunner = std::function<int(QuestionTypeWindow&)>;

// A grade list's row opened (double-clicked, or Enter or Space on it; the list of 学龄前, grade
// one's to four's): reads the list's selected row and the main window's current page into a
// GradeSelection, then opens the question-type window modally with its generate buttons
// connected, and returns when it has closed. Does nothing when no row is selected. Returns
// whether the window was opened.
bool OpenQuestionType(MainWindow& mainWindow, const ui::ListView& list, AppContext& app,
                      const QuestionTypeRunner& runModal = {});

// A preset page's button: writes the preset (two numbers from 1 to 9 with answers within 10, the
// page's operator only, the page's count and per-column items) into the main window's
// four-operations controls, then runs that page's generate action over `parent` with them.
void WriteArithmeticPreset(MainWindow& mainWindow, const PresetChoice& choice);
ActionOutcome ApplyArithmeticPreset(MainWindow& mainWindow, QWidget* parent, AppContext& app,
                                    const PresetChoice& choice);

// The number-split page's button: refuses a range below 2 (or a count or per-column below 1) with
// a message and changes nothing; otherwise generates a number-split worksheet and opens the print
// setup window on it over `parent`.
ActionOutcome GenerateSplitWorksheet(QWidget* parent, AppContext& app, const SplitRequest& request);

// A typed page's button: refuses a count or per-column below 1 with a message; otherwise makes
// the page's questions (without repeats when "不出重复题" is checked; a count the type cannot
// give without repeats stops with a message) and opens the print setup window on them, in
// vertical form for the vertical types.
ActionOutcome GenerateTypedWorksheet(QWidget* parent, AppContext& app, const TypedChoice& choice);

// Connects the opening of a row of the main window's grade lists (double-click, Enter, Space) to
// OpenQuestionType.
void ConnectGradeListActions(MainWindow& mainWindow, AppContext& app,
                             QuestionTypeRunner runModal = {});

}  // namespace sumwick
