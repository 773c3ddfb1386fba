/*
 * Checks that the UTF-8 text helpers count, slice and change case by character rather than by
 * byte, including empty text and starts past the end.
 */
#include <gtest/gtest.h>

#include "expr/exprtext.h"

using namespace kv;

TEST(ExprText, CountsAndCopiesCharactersNotBytes) {
  EXPECT_EQ(CharCount("abc"), 3u);
  EXPECT_EQ(CharCount("héllo€"), 6u);
  EXPECT_EQ(CharCount(""), 0u);
  EXPECT_EQ(CharCount("\x80\x80x"), 2u);  // stray continuation bytes count as one
  // Positions are zero-based characters, so index 1 of "héllo€" is the two-byte é.
  EXPECT_EQ(CharCopy("héllo€", 1, 2), "él");
  EXPECT_EQ(CharCopy("héllo€", 5, 9), "€");
  EXPECT_EQ(CharCopy("abc", 7, 1), "");
  EXPECT_EQ(CharCopy("abc", 0, 0), "");
}

TEST(ExprText, LetterCaseCoversLatinLetters) {
  EXPECT_EQ(LocaleUpperCase("abc äöü éèê ñ ß"), "ABC ÄÖÜ ÉÈÊ Ñ SS");
  EXPECT_EQ(LocaleLowerCase("ABC ÄÖÜ ÉÈÊ Ñ"), "abc äöü éèê ñ");
}
