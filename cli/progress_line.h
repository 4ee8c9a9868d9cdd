#pragma once

#include <QString>

namespace sumwick {

// One line on standard error telling how far a long run has come ("正在生成第 3/200 份…"),
// rewritten in place. Only when standard error is a terminal: pipes, files and the tests see
// nothing of it.
void ShowProgress(const QString& text);

// Ends the progress line, if one is shown, so that what follows starts on a line of its own.
void EndProgress();

}  // namespace sumwick
