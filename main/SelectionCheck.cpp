/*
 * Compares the chosen category, picture and glow indexes with the catalogue's lists and returns a
 * message for the first that is out of range, in that order, or an empty string. The catalogue is
 * read only when at least one of them was given.
 */
#include "main/SelectionCheck.h"

#include "app/catalogue/ImageManager.h"
#include "app/shell/AppStart.h"
#include "engine/core/Files.h"

namespace {

// Range(5) gives "0 to 4". Zero is handled apart because count - 1 would wrap round to a huge
// number.
std::string Range(size_t count) { return count == 0 ? "none" : "0 to " + std::to_string(count - 1); }

}  // namespace

std::string CheckSelection(const cb::LaunchOptions& options) {
  if (!options.category && !options.picture && !options.glow) return {};
  std::optional<std::string> json =
      cb::files::ReadText(cb::files::Join(FindContentFolder(options.contentDir), "ImageManager.json"));
  ImageManagerData catalogue;
  std::string error;
  if (!json || !ImageManagerData::Parse(*json, catalogue, error)) return {};

  // Without --category the picture is looked up in category 0, so "--picture 3" alone needs that
  // category to have at least four pictures.
  const int category = options.category.value_or(0);
  const size_t categories = catalogue.Categories.size();
  if (category < 0 || static_cast<size_t>(category) >= categories) {
    std::string names;
    for (size_t i = 0; i < categories; ++i)
      names += (i ? ", " : "") + std::to_string(i) + " " + catalogue.Categories[i].CategoryName;
    return "--category " + std::to_string(category) + " is not a category; the categories are " + names;
  }
  const ImageManagerData::Category& chosen = catalogue.Categories[static_cast<size_t>(category)];
  if (options.picture && (*options.picture < 0 || static_cast<size_t>(*options.picture) >= chosen.imageInfos.size()))
    return "--picture " + std::to_string(*options.picture) + " is not a picture of category " +
           std::to_string(category) + " (" + chosen.CategoryName + "); its pictures are " +
           Range(chosen.imageInfos.size());
  // Glow pictures form one list for the whole catalogue, so the category plays no part in this
  // limit.
  if (options.glow && (*options.glow < 0 || static_cast<size_t>(*options.glow) >= catalogue._GlowImages.size()))
    return "--glow " + std::to_string(*options.glow) + " is not a glow picture; they are " +
           Range(catalogue._GlowImages.size());
  return {};
}
