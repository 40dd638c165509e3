#include "engine/core/Md5.h"

#include <gtest/gtest.h>

namespace cb {

TEST(Md5Test, Rfc1321Vectors) {
  struct Case {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5Test, CharactersBeyondAsciiHashAsQuestionMarks) {
  struct Case {
    const char* text;
    const char* ascii;
  } cases[] = {
      {"caf\xC3\xA9", "caf?"},                 // two-byte character
      {"\xE2\x82\xAC" "5", "?5"},              // three-byte character
      {"\xF0\x9F\x98\x80!", "?" "?!"},          // beyond U+FFFF: a surrogate pair, so two
      {"a\xFF" "b", "a?b"},                    // a byte that starts nothing
      {"\xE2\x82", "??"},                      // a character cut short
      {"\xC0\xAF", "??"},                      // an overlong form is not a character
  };
  for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.text), Md5Hex(c.ascii)) << c.ascii;
}

}  // namespace cb
