// Preloaded into sumwick-sheet by the output tests (LD_PRELOAD): close() of a file whose path
// starts with $FAILING_CLOSE_PREFIX closes it and then fails with EIO, as a network file system
// does when a write is lost on the way to the server.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int close(int fd) {
  using Close = int (*)(int);
  static const Close real = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "close"));
  const char* prefix = std::getenv("FAILING_CLOSE_PREFIX");
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = prefix != nullptr ? readlink(link, path, sizeof path - 1) : -1;
  const int result = real(fd);
  if (length > 0) {
    path[length] = '\0';
    if (std::strncmp(path, prefix, std::strlen(prefix)) == 0) {
      errno = EIO;
      return -1;
    }
  }
  return result;
}
