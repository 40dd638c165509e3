/*
 * Reads the catalogue's JSON into ImageManagerData and loads the pictures it names through the
 * app's content. Parse fills a local copy section by section with Reader, whose methods return
 * false once they have put the place of a fault in the caller's error string. A refused path or a
 * defaulted field only adds a note and parsing goes on. MakeTemplate then carries the data into an
 * object with an ImageManager component, which claims the shared instance when it awakes.
 */
#include "app/catalogue/ImageManager.h"

#include <nlohmann/json.hpp>

#include "app/shell/AppContent.h"
#include "app/shell/Persistent.h"
#include "engine/core/Files.h"

std::string TextureAsset::name() const { return cb::files::FileNameWithoutExtension(path); }

cb::TexturePtr TextureAsset::Load(const cb::Engine& engine) const {
  // An empty path is also what CheckPath leaves of a refused name, so such a picture comes out
  // null without the content being asked.
  if (path.empty()) return nullptr;
  return GetContent(engine).LoadTexture(path, const_cast<cb::Log*>(&engine.log));
}

cb::TexturePtr TextureAsset::LoadShown(cb::Engine& engine) const {
  if (path.empty()) return nullptr;
  return GetContent(engine).LoadArt(path, engine);
}

namespace {

using nlohmann::json;

// A catalogue name is a path inside content/; absolute paths and ".." parts would lead out of it.
bool LeavesContent(const std::string& path) {
  if (path.empty()) return false;
  // A NUL is refused as well, because file calls that take C strings would stop at it and open
  // another path than the one checked here.
  if (path[0] == '/' || path[0] == '\\' || path.find('\0') != std::string::npos) return true;
  size_t start = 0;
  // Whole parts are compared, split at either slash: "a/../b" gives "a" and then "..", and is
  // refused, while "a..b/c" passes. A trailing slash leaves an empty last part starting at size(),
  // which compare still accepts; the next start lies past the end and stops the loop.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// Field readers that name the place of a fault, e.g. "Categories[2].imageInfos[0].Coins".
struct Reader {
  // Both belong to Parse's caller. The notes may be null, and then names are emptied and defaults
  // taken without a word.
  std::string& error;
  std::vector<std::string>* notes;

  // Empties a name that leaves content/, so it loads as a missing file, and says so.
  void CheckPath(const std::string& where, std::string& path) {
    if (!LeavesContent(path)) return;
    if (notes) notes->push_back("Refused a catalogue file name leaving content/: " + where + " \"" + path.substr(0, 200) + "\"");
    path.clear();
  }

  // Returns false so that a reader can report a fault and give up in one return statement.
  bool Fail(const std::string& where, const std::string& what) {
    error = where + " " + what;
    return false;
  }
  bool String(const json& j, const char* key, const std::string& where, std::string& out, bool required) {
    // A missing optional field leaves `out` as it was, so its default is whatever the struct
    // started with. A field that is present but null is not missing: it fails the type test below.
    if (!j.contains(key)) return required ? Fail(where + "." + key, "is missing") : true;
    if (!j[key].is_string()) return Fail(where + "." + key, "is not a string");
    out = j[key].get<std::string>();
    return true;
  }
  bool Bool(const json& j, const char* key, const std::string& where, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return Fail(where + "." + key, "is not true or false");
    out = j[key].get<bool>();
    return true;
  }
  bool Int(const json& j, const char* key, const std::string& where, int& out) {
    if (!j.contains(key)) return true;
    // The number must be written whole: 5 passes, but 5.0 is stored as a float and fails.
    if (!j[key].is_number_integer()) return Fail(where + "." + key, "is not a whole number");
    out = j[key].get<int>();
    return true;
  }
  bool Asset(const json& j, const char* key, const std::string& where, TextureAsset& out, bool required) {
    if (!String(j, key, where, out.path, required)) return false;
    CheckPath(where + "." + key, out.path);
    return true;
  }
  // A field with a default: a missing one takes it, with a note, instead of failing the file.
  bool Defaulted(const json& j, const char* key, const std::string& where, std::string& out, const char* shown) {
    if (!j.contains(key)) {
      // The default is what `out` already holds; `shown` is only its wording in the note, so the
      // two have to be kept in step.
      if (notes) notes->push_back(where + "." + key + " is missing; using " + shown);
      return true;
    }
    return String(j, key, where, out, false);
  }
  bool DefaultedAsset(const json& j, const char* key, const std::string& where, TextureAsset& out) {
    if (!Defaulted(j, key, where, out.path, "no picture")) return false;
    CheckPath(where + "." + key, out.path);
    return true;
  }
  // Reads a list by handing each entry to `each`. `where` is empty at the root or ends in a dot,
  // so "Categories[2]." with the key imageInfos names its first entry
  // "Categories[2].imageInfos[0]". A missing list counts as success and adds nothing.
  template <class T, class F>
  bool List(const json& root, const char* key, const std::string& where, std::vector<T>& out, F each) {
    if (!root.contains(key)) return true;
    const json& list = root[key];
    if (!list.is_array()) return Fail(where + key, "is not a list");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = where + key + "[" + std::to_string(i) + "]";
      // Both shapes pass here because some lists hold objects and others bare paths; the callback
      // then accepts only the one it needs.
      if (!list[i].is_object() && !list[i].is_string()) return Fail(at, "is not an object");
      T item;
      if (!each(list[i], at, item)) return false;
      out.push_back(std::move(item));
    }
    return true;
  }
};

}  // namespace

bool ImageManagerData::Parse(const std::string& text, ImageManagerData& out, std::string& error,
                             std::vector<std::string>* notes) {
  // With exceptions off, malformed text comes back as a discarded value, tested next, instead of
  // throwing.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "is not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "is not a JSON object";
    return false;
  }
  Reader r{error, notes};
  // The one list that has to be there, though it may be empty; List lets the others be absent.
  if (!root.contains("Categories")) return r.Fail("Categories", "is missing");
  ImageManagerData data;
  bool ok = r.List(root, "Categories", "", data.Categories, [&](const json& c, const std::string& at, Category& cat) {
    if (!c.is_object()) return r.Fail(at, "is not an object");
    if (!r.Defaulted(c, "CategoryName", at, cat.CategoryName, "\"Null\"") || !r.Int(c, "CategoryID", at, cat.CategoryID))
      return false;
    // The name is a folder of the line drawings (Origine/<CategoryName>/).
    r.CheckPath(at + ".CategoryName", cat.CategoryName);
    if (!r.List(c, "TemporaryImage", at + ".", cat.TemporaryImage, [&](const json& t, const std::string& where, TextureAsset& a) {
          if (!t.is_string()) return r.Fail(where, "is not a path");
          a.path = t.get<std::string>();
          r.CheckPath(where, a.path);
          return true;
        }))
      return false;
    return r.List(c, "imageInfos", at + ".", cat.imageInfos, [&](const json& i, const std::string& where, imageInfo& info) {
      if (!i.is_object()) return r.Fail(where, "is not an object");
      // The chain stops at the first field that fails, so the error keeps naming that field.
      return r.DefaultedAsset(i, "DisplayImage", where, info.DisplayImage) && r.Bool(i, "Ads", where, info.Ads) &&
             r.String(i, "URL", where, info.URL, false) && r.Bool(i, "Locked", where, info.Locked) &&
             r.Bool(i, "LockedByCoins", where, info.LockedByCoins) && r.Int(i, "Coins", where, info.Coins);
    });
  });
  // Once a section has failed, `ok` keeps the later ones from running and overwriting its error.
  ok = ok && r.List(root, "_GlowImages", "", data._GlowImages, [&](const json& g, const std::string& at, GlowImages& item) {
    return g.is_object() ? r.DefaultedAsset(g, "GlowImage", at, item.GlowImage) : r.Fail(at, "is not an object");
  });
  ok = ok && r.List(root, "moreGame", "", data.moreGame, [&](const json& m, const std::string& at, MoreGame& item) {
    if (!m.is_object()) return r.Fail(at, "is not an object");
    // A missing Icon passes without a note, unlike the pictures read through DefaultedAsset.
    return r.Asset(m, "Icon", at, item.Icon, false) && r.String(m, "GameName", at, item.GameName, false) &&
           r.String(m, "GameURL", at, item.GameURL, false);
  });
  ok = ok && r.List(root, "stickers", "", data.stickers, [&](const json& s, const std::string& at, Stickers& item) {
    if (!s.is_object()) return r.Fail(at, "is not an object");
    return r.DefaultedAsset(s, "Sticker", at, item.Sticker) && r.Bool(s, "Locked", at, item.Locked) &&
           r.Bool(s, "LockedByCoins", at, item.LockedByCoins) && r.Int(s, "Coins", at, item.Coins);
  });
  ok = ok && r.List(root, "patterns", "", data.patterns, [&](const json& p, const std::string& at, Patterns& item) {
    if (!p.is_object()) return r.Fail(at, "is not an object");
    return r.DefaultedAsset(p, "Pattern", at, item.Pattern) && r.Bool(p, "Locked", at, item.Locked) &&
           r.Bool(p, "LockedByCoins", at, item.LockedByCoins) && r.Int(p, "Coins", at, item.Coins);
  });
  ok = ok && r.List(root, "ListOfSprites", "", data.ListOfSprites, [&](const json& t, const std::string& at, TextureAsset& a) {
    if (!t.is_string()) return r.Fail(at, "is not a path");
    a.path = t.get<std::string>();
    r.CheckPath(at, a.path);
    return true;
  });
  if (!ok) return false;
  // Handed over only after every section has passed, so a failed parse leaves the caller's `out`
  // untouched, though notes may already have been added.
  out = std::move(data);
  return true;
}

void ImageManager::Awake() { ClaimPersistentInstance(instance, this); }

cb::ObjectTemplate ImageManager::MakeTemplate(ImageManagerData data) {
  // The template owns the catalogue and passes it on without moving it out, so it can be run more
  // than once.
  return [data = std::move(data)](cb::Engine& engine, cb::GameObject* parent) {
    cb::GameObject* object = engine.CreateObject("ImageManager", parent);
    object->AddComponent<ImageManager>(data);
    return object;
  };
}
