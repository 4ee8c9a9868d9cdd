#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

namespace sumwick {

// What kind of failure it was; the command line's exit status follows it.
enum class FailureKind {
  Refused,    // the request can never be met as it is: bad input, impossible settings
  GaveUp,     // the settings are met too rarely: the effort limit was reached
  Failed,     // the system could not do it: a file, a printer
  Cancelled,  // the user stopped it
};

// Why something could not be done: one line for the user, and its kind.
struct Failure {
  QString message;
  FailureKind kind = FailureKind::Refused;
};

// What a step of the program gives back: its value, or a failure with a message for the user.
// The checks, the generators' callers, the documents and the printing service all answer with it;
// `Outcome<void>` is a step that gives nothing but can fail. A failure is a failure even when its
// message is empty.
//
//   Outcome<Worksheet> made = source.Make(seed);
//   if (!made) return made.failure();
//   Use(made.value());
template <class T>
class [[nodiscard]] Outcome {
 public:
  // Implicit both ways, so that a function returns its value or `Failure{...}` as it is.
  Outcome(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Outcome(Failure failure) : error_(std::move(failure.message)), kind_(failure.kind) {}  // NOLINT

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The failure's message; empty on success.
  const QString& error() const { return error_; }
  FailureKind kind() const { return kind_; }
  Failure failure() const { return {error_, kind_}; }

  // The value; only on success.
  const T& value() const& {
    Q_ASSERT(ok());
    return *value_;
  }
  T& value() & {
    Q_ASSERT(ok());
    return *value_;
  }
  // By value, so that `for (x : Make().value())` does not outlive the temporary outcome.
  T value() && {
    Q_ASSERT(ok());
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
  QString error_;
  FailureKind kind_ = FailureKind::Refused;
};

template <>
class [[nodiscard]] Outcome<void> {
 public:
  Outcome() = default;                                                          // success
  Outcome(Failure failure)  // NOLINT
      : ok_(false), error_(std::move(failure.message)), kind_(failure.kind) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok(); }
  const QString& error() const { return error_; }
  FailureKind kind() const { return kind_; }
  Failure failure() const { return {error_, kind_}; }

 private:
  bool ok_ = true;
  QString error_;
  FailureKind kind_ = FailureKind::Refused;
};

}  // namespace sumwick
