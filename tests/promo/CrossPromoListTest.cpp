#include "app/promo/CrossPromoList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CrossPromoList, OnlyTextInTheListFormatIsTaken) {
  struct Case {
    std::string text;
    bool wellFormed;
  } cases[] = {
      {"1|com.example.one;", true},
      {"1|x;", true},
      {"3|com.example.three;7|com.example.seven;", true},
      {"1|com.a;2|com.b_c;\r\n", true},  // a line break after the last entry
      {"1|com.a;\n2|com.b;", false},      // ... but not inside one
      {"1|com.a;;2|com.b;", true},        // an empty entry is skipped
      {"", false},
      {";;\n", false},                     // no entry at all
      {"1|com.a", false},                  // the last entry lacks its ';'
      {"1com.a;", false},                  // no '|'
      {"one|com.a;", false},               // id not a number
      {"1|;", false},                      // no package id
      {"1|com a;", false},                 // a blank inside the package id
      {"1|com.a|extra;", false},
      {"1234567890|com.a;", false},        // an id too long to be a file name
      {"1|" + std::string(201, 'a') + ";", false},
      {"<html><body>Not Found</body></html>", false},
      {std::string("1|com.a;\0", 9), false},
      {"1|com.\xC3\xA9;", false},           // not printable ASCII
  };
  for (const Case& c : cases) EXPECT_EQ(CrossPromoList::IsWellFormed(c.text), c.wellFormed) << c.text;
}

}  // namespace
