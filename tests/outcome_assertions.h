#pragma once

#include <gtest/gtest.h>

#include "outcome.h"

namespace sumwick::test {

// `ASSERT_TRUE(Succeeded(step()))`: on failure the assertion shows the outcome's message.
template <class T>
testing::AssertionResult Succeeded(const Outcome<T>& outcome) {
  if (outcome.ok()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "failed: " << outcome.error().toStdString();
}

}  // namespace sumwick::test
