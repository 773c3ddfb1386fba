#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "toolkit/core/scopeguard.h"

using namespace kv;

TEST(ScopeGuard, RestoreAndExitUndoOnBothWaysOut) {
  for (bool fail : {false, true}) {
    bool flag = false;
    std::string text = "saved";
    int exits = 0;
    int failures = 0;
    try {
      TRestore restoreFlag(flag, true);
      TRestore restoreText(text);
      TScopeExit exit([&] { ++exits; });
      TScopeFail onFailure([&] { ++failures; });
      text = "changed";
      EXPECT_TRUE(flag);
      if (fail) throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(flag) << fail;
    EXPECT_EQ(text, "saved") << fail;
    EXPECT_EQ(exits, 1) << fail;
    EXPECT_EQ(failures, fail ? 1 : 0);
  }
}

TEST(ScopeGuard, TheFirstErrorIsReported) {
  // An undo that fails while an error is on its way out does not replace it;
  // one that fails on a normal exit reaches the caller.
  try {
    TScopeExit exit([] { throw std::runtime_error("undo"); });
    throw std::logic_error("first");
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "first");
  }
  EXPECT_THROW({ TScopeExit exit([] { throw std::runtime_error("undo"); }); }, std::runtime_error);
}

TEST(ScopeGuard, AGuardMadeDuringUnwindingRunsAsANormalExit) {
  // A destructor that runs because of an exception may use guards of its own.
  int failures = 0;
  struct Cleanup {
    int& Failures;
    ~Cleanup() { TScopeFail onFailure([this] { ++Failures; }); }
  };
  try {
    Cleanup cleanup{failures};
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(failures, 0);
}
