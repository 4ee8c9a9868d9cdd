#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace sumwick::test {

// Makes a file or folder immutable (chattr +i) while it lives: nobody, root included, can then
// replace or rename the file, or create, rename or remove anything in the folder. Tests run as
// root, for whom a read-only mode changes nothing. ok() is false where the file system or the
// process cannot set the flag.
class Immutable {
 public:
  explicit Immutable(const QString& path) : path_(path) { ok_ = SetFlag(true); }
  ~Immutable() {
    if (ok_) SetFlag(false);
  }
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool ok() const { return ok_; }

 private:
  bool SetFlag(bool on) const {
    const int fd = open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
  }

  QString path_;
  bool ok_ = false;
};

}  // namespace sumwick::test
