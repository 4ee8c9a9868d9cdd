#pragma once

#include <QStringList>

#include "ui/window_builder.h"

namespace sumwick {

// The main window's layout table: every control with its place, caption and initial value.
const ui::WindowLayout& MainWindowLayout();

// The items of 组合框_进位退位, in the order of CarryRule: 不限, 不进位不退位, 有进位或退位,
// 每步都进位退位.
const QStringList& CarryRuleItems();
// The items of 组合框_填空, in the order of MissingPart: 填得数, 填数字, 随机.
const QStringList& MissingPartItems();

// The address behind the hyperlink label of the page "关于": this program's own home page.
inline constexpr char kHomePage[] = "https://sumwick.example.org/";

}  // namespace sumwick
