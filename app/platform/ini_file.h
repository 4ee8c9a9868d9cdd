#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "outcome.h"

namespace sumwick {

// An INI file held as its lines of GBK bytes, read and written the way the ANSI profile functions
// of the original platform do it, so existing configuration files keep working byte for byte:
//
// - lines are "[section]" headers and "key=value" entries; lines end in CR LF when written (LF
// alone
//   is accepted when read); every line that the program does not change is written back unchanged;
// - sections and keys are matched case-insensitively for ASCII letters, the first match wins;
//   white space around names and values is ignored, a value enclosed in a pair of double or single
//   quotes loses them, and lines starting with ";" are comments;
// - a value is read up to kMaxValueBytes bytes; a longer value is cut there (and before a
//   double-byte character that the cut would split);
// - a value whose bytes are not GBK reads as missing, so its control keeps the state it has;
// - a new key goes at the end of its section, a new section at the end of the file.
class IniFile {
 public:
  static constexpr qsizetype kMaxValueBytes = 10239;
  // The largest file that is read. The program's own entries take a few kilobytes (every value
  // at its longest, some 300 KB); a larger file is not a settings file, and reading it would
  // cost the start-up seconds and the memory many times its size.
  static constexpr qint64 kMaxFileBytes = 2 * 1024 * 1024;

  // Reads the file; a missing file gives an empty document. A file that exists but cannot be read
  // (not a regular file, larger than kMaxFileBytes, a read error, text in another encoding) gives
  // an empty document too, and the reason in *problem, which stays as it was otherwise: callers
  // must then never save over it, or it would lose every entry.
  static IniFile Load(const QString& path, QString* problem = nullptr);
  static IniFile FromBytes(const QByteArray& bytes);

  // Why bytes are text in another encoding than GBK, which reading them as GBK would misread
  // (an editor saved the file as UTF-8 or UTF-16): none of the program's names would match, and a
  // save would add its own entries beside the unreadable ones. nullopt for GBK text, plain ASCII
  // included; a few bytes that are not GBK inside GBK text are not enough (such a value alone
  // reads as missing).
  static std::optional<QString> EncodingProblem(const QByteArray& bytes);

  // The value of key in section, empty when the section or the key is missing or the value cannot
  // be decoded.
  QString Value(const QString& section, const QString& key) const;

  // Sets the value of key in section, creating the section and the key as needed. Carriage returns
  // and line feeds in the value are written as spaces, so a value stays one line.
  void SetValue(const QString& section, const QString& key, const QString& value);

  QByteArray ToBytes() const;

  // Writes the whole file to a temporary file beside it and renames that into place, so the file on
  // disk is always either the old one or the new one. A failure says why, in words for the user;
  // the old file is then left as it was.
  Outcome<void> Save(const QString& path) const;

 private:
  // Where the sections and their entries are, by folded name: the header line of the first
  // section of each name, and the first line of each key inside it ("section\nkey"). Built at
  // the first lookup, so that a file is walked once however many values are read; dropped when
  // a line is inserted.
  struct Index {
    QHash<QByteArray, qsizetype> sections;
    QHash<QByteArray, qsizetype> entries;
  };
  const Index& Lookup() const;

  // Index of the header line of the first section named section, or -1.
  qsizetype FindSection(const QByteArray& section) const;
  // Index of the first line of the key inside the first section named section, or -1.
  qsizetype FindKey(const QByteArray& section, const QByteArray& key) const;
  // Index one past the last line of the section starting at header.
  qsizetype SectionEnd(qsizetype header) const;

  QList<QByteArray> lines_;
  mutable std::optional<Index> index_;
};

// Writes bytes to path atomically (temporary file, then rename). A failure says why (the folder,
// the file or the write, with the system's own words), leaving whatever stood at path as it was
// and no temporary file behind.
Outcome<void> WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace sumwick
