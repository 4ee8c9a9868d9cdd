#include "progress_line.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sumwick {
namespace {

bool shown = false;

bool StandardErrorIsATerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) == 1;
#endif
}

}  // namespace

void ShowProgress(const QString& text) {
  static const bool terminal = StandardErrorIsATerminal();
  if (!terminal) return;
  // Back to the start of the line, the text, then the rest of the line cleared.
  std::fprintf(stderr, "\r%s\033[K", qUtf8Printable(text));
  std::fflush(stderr);
  shown = true;
}

void EndProgress() {
  if (!shown) return;
  std::fputc('\n', stderr);
  std::fflush(stderr);
  shown = false;
}

}  // namespace sumwick
