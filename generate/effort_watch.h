#pragma once

#include <chrono>

#include "generation_report.h"

namespace sumwick {

// Bounds a generation run: looks at the clock every so many attempts, stops the run once the
// effort limit has passed, and calls the progress callback on its interval.
class EffortWatch {
 public:
  explicit EffortWatch(const GenerationOptions& options)
      : options_(options), start_(Clock::now()), nextProgress_(start_ + options.progressInterval) {}

  // True when the run must stop now: the report then says GaveUp (the caller words the message)
  // or Cancelled (with its message).
  bool ShouldStop(GenerationReport& report) {
    if (report.attempts % kCheckEvery != 0) return false;
    const auto now = Clock::now();
    if (now - start_ >= options_.effortLimit) {
      report.status = GenerationStatus::GaveUp;
      return true;
    }
    if (options_.progress && now >= nextProgress_) {
      nextProgress_ = now + options_.progressInterval;
      if (!options_.progress(report.found, report.wanted)) {
        report.status = GenerationStatus::Cancelled;
        report.message = QStringLiteral("出题已取消。");
        return true;
      }
    }
    return false;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int kCheckEvery = 256;  // attempts between looks at the clock

  const GenerationOptions& options_;
  Clock::time_point start_;
  Clock::time_point nextProgress_;
};

}  // namespace sumwick
