#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

namespace sumwick {

// Why something could not be done: one line for the user.
struct Failure {
  QString message;
};

// What a step of the program gives back: its value, or a failure with a message for the user.
// The checks, the generators' callers, the documents and the printing service all answer with it;
// `Outcome<void>` is a step that gives nothing but can fail. A failure is a failure even when its
// message is empty.
//
//   Outcome<Worksheet> made = source.make(seed);
//   if (!made) return made.failure();
//   Use(made.value());
template <class T>
class [[nodiscard]] Outcome {
 public:
  // Implicit both ways, so that a function returns its value or `Failure{...}` as it is.
  Outcome(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Outcome(Failure failure) : error_(std::move(failure.message)) {}  // NOLINT

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The failure's message; empty on success.
  const QString& error() const { return error_; }
  Failure failure() const { return {error_}; }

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
};

template <>
class [[nodiscard]] Outcome<void> {
 public:
  Outcome() = default;                                                          // success
  Outcome(Failure failure) : ok_(false), error_(std::move(failure.message)) {}  // NOLINT

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok(); }
  const QString& error() const { return error_; }
  Failure failure() const { return {error_}; }

 private:
  bool ok_ = true;
  QString error_;
};

}  // namespace sumwick
