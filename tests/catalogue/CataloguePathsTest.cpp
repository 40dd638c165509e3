// Catalogue file names are paths inside content/: one that leads out of it (a "..", an absolute
// path) is refused, with a line saying which, and the rest of the catalogue still serves.
#include <gtest/gtest.h>

#include "app/catalogue/ImageManager.h"

namespace {

// One text mixes good and bad names. Parsing must still succeed, and a refused entry keeps its
// place with an empty string, so the indexes below match the text.
TEST(CataloguePaths, NamesLeavingTheContentFolderAreRefusedOneByOne) {
  // Inside the raw string the doubled backslashes are JSON escapes: the glow name reads
  // Glow\..\..\x.png, which checks that a backslash separates folders too.
  const std::string text = R"({
    "Categories": [
      { "CategoryName": "Animals", "imageInfos": [
          { "DisplayImage": "Display/Animals/cat.png" },
          { "DisplayImage": "../../etc/passwd.png" },
          { "DisplayImage": "/etc/passwd.png" },
          { "DisplayImage": "Display/Animals/..png" } ] },
      { "CategoryName": "..", "imageInfos": [ { "DisplayImage": "Display/x/a..b.png" } ] },
      { "CategoryName": "Animals/../../../tmp", "imageInfos": [] }
    ],
    "stickers": [ { "Sticker": "Stickers/../../x.png" }, { "Sticker": "Stickers/star.png" } ],
    "_GlowImages": [ { "GlowImage": "Glow\\..\\..\\x.png" } ],
    "ListOfSprites": [ "/abs.png" ]
  })";
  ImageManagerData catalogue;
  std::string error;
  std::vector<std::string> notes, refused;
  ASSERT_TRUE(ImageManagerData::Parse(text, catalogue, error, &notes)) << error;
  // The notes can also tell of missing fields that took a default, so only refusals are picked out
  // by their opening words.
  for (const std::string& note : notes)
    if (note.rfind("Refused a catalogue file name", 0) == 0) refused.push_back(note);
  ASSERT_EQ(catalogue.Categories.size(), 3u);
  const auto& animals = catalogue.Categories[0].imageInfos;
  ASSERT_EQ(animals.size(), 4u);
  EXPECT_EQ(animals[0].DisplayImage.path, "Display/Animals/cat.png");
  EXPECT_EQ(animals[1].DisplayImage.path, "");
  EXPECT_EQ(animals[2].DisplayImage.path, "");
  EXPECT_EQ(animals[3].DisplayImage.path, "Display/Animals/..png") << "dots inside a name are fine";
  // Only the name is blanked; the category's picture is judged by itself, and "a..b.png" has no
  // part that is exactly "..".
  EXPECT_EQ(catalogue.Categories[1].CategoryName, "");
  EXPECT_EQ(catalogue.Categories[1].imageInfos[0].DisplayImage.path, "Display/x/a..b.png");
  EXPECT_EQ(catalogue.Categories[2].CategoryName, "");
  EXPECT_EQ(catalogue.stickers[0].Sticker.path, "");
  EXPECT_EQ(catalogue.stickers[1].Sticker.path, "Stickers/star.png");
  EXPECT_EQ(catalogue._GlowImages[0].GlowImage.path, "");
  EXPECT_EQ(catalogue.ListOfSprites[0].path, "");

  // Two pictures, two category names, a sticker, a glow image and a sprite make seven.
  ASSERT_EQ(refused.size(), 7u);
  EXPECT_NE(refused[0].find("Categories[0].imageInfos[1].DisplayImage"), std::string::npos) << refused[0];
  EXPECT_NE(refused[0].find("../../etc/passwd.png"), std::string::npos) << refused[0];
}

}  // namespace
