#include <gtest/gtest.h>

#include "evalhelpers.h"

using namespace kv;
using kv::test::Eval;

TEST(Evaluator, Smoke) {
  EXPECT_EQ(Eval("10 - 2 + 3"), "INTEGER 11");
}
