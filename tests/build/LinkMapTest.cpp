// The link map of the build (link-map.txt, written by CMakeLists.txt) against the symbols the
// floors' libraries really use, read with nm: a floor calls into no floor it may not see (an
// include against the floors that slipped through would still not link), each outside library is
// linked by exactly the floors whose code calls it, and every one it links is used.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cb {
namespace {

struct Library {
  std::string archive;
  std::set<std::string> sees;      // libraries of the floors it may use, its own among them
  std::set<std::string> outside;   // outside libraries it links
  std::unordered_set<std::string> defined, undefined;
};

struct LinkMap {
  std::map<std::string, Library> libraries;
  std::set<std::string> known;  // every outside library of the build
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

LinkMap ReadLinkMap() {
  LinkMap map;
  std::ifstream in(CRAYONBOX_BINARY_DIR "/link-map.txt");
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (words[0] == "known") {
      map.known.insert(words.begin() + 1, words.end());
    } else if (words.size() >= 2) {
      Library& library = map.libraries[words[1]];
      if (words[0] == "library" && words.size() == 3) library.archive = words[2];
      if (words[0] == "sees") library.sees.insert(words.begin() + 2, words.end());
      if (words[0] == "outside") library.outside.insert(words.begin() + 2, words.end());
    }
  }
  return map;
}

// (symbol, nm type) of every global symbol nm lists with `flags`.
std::vector<std::pair<std::string, char>> Symbols(const std::string& flags, const std::string& file) {
  std::vector<std::pair<std::string, char>> symbols;
  const std::string command = "nm -P -g " + flags + " '" + file + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return symbols;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) {
    std::vector<std::string> words = Words(buffer);
    // "name type [value size]"; an archive's member headers end in ':', and a shared library's
    // names carry their version after an '@'.
    if (words.size() < 2 || words[1].size() != 1 || words[0].back() == ':') continue;
    symbols.emplace_back(words[0].substr(0, words[0].find('@')), words[1][0]);
  }
  return symbols;
}

// Defined here for good, not a copy every user may make (inline functions, templates).
bool Strong(char type) { return std::string_view("TDBRi").find(type) != std::string_view::npos; }

std::string Readable(const std::string& symbol) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : symbol;
}

class LinkMapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    map_ = new LinkMap(ReadLinkMap());
    for (auto& [name, library] : map_->libraries) {
      for (const auto& [symbol, type] : Symbols("--defined-only", library.archive)) {
        library.defined.insert(symbol);
        if (Strong(type)) strongIn_[symbol] = name;
      }
      for (const auto& [symbol, type] : Symbols("--undefined-only", library.archive)) library.undefined.insert(symbol);
    }
    for (const std::string& outside : map_->known)
      for (const auto& [symbol, type] : Symbols("-D --defined-only", outside)) outsideIn_.emplace(symbol, outside);
  }
  static void TearDownTestSuite() { delete map_; }

  static LinkMap* map_;
  static std::unordered_map<std::string, std::string> strongIn_;   // symbol -> floor library
  static std::unordered_map<std::string, std::string> outsideIn_;  // symbol -> outside library
};

LinkMap* LinkMapTest::map_ = nullptr;
std::unordered_map<std::string, std::string> LinkMapTest::strongIn_;
std::unordered_map<std::string, std::string> LinkMapTest::outsideIn_;

TEST_F(LinkMapTest, TheMapNamesEveryFloorAndItsArchive) {
  ASSERT_GE(map_->libraries.size(), 19u);
  for (const auto& [name, library] : map_->libraries) {
    EXPECT_FALSE(library.archive.empty()) << name;
    EXPECT_FALSE(library.defined.empty() && library.undefined.empty()) << name << ": nm read nothing in " << library.archive;
  }
  EXPECT_TRUE(map_->libraries.count("crayonbox_core") && map_->libraries.count("crayonbox_desktop"));
  EXPECT_GE(map_->known.size(), 7u);
}

TEST_F(LinkMapTest, AFloorCallsOnlyTheFloorsItMaySee) {
  for (const auto& [name, library] : map_->libraries)
    for (const std::string& symbol : library.undefined) {
      if (library.defined.count(symbol)) continue;
      auto owner = strongIn_.find(symbol);
      if (owner == strongIn_.end()) continue;
      EXPECT_TRUE(library.sees.count(owner->second))
          << name << " uses " << Readable(symbol) << " of " << owner->second << ", a floor it may not see";
    }
}

TEST_F(LinkMapTest, EachOutsideLibraryIsLinkedByTheFloorsThatCallIt) {
  for (const auto& [name, library] : map_->libraries) {
    std::set<std::string> used;
    for (const std::string& symbol : library.undefined) {
      auto outside = outsideIn_.find(symbol);
      if (outside == outsideIn_.end() || library.defined.count(symbol)) continue;
      used.insert(outside->second);
      EXPECT_TRUE(library.outside.count(outside->second))
          << name << " calls " << Readable(symbol) << " of " << outside->second << " but does not link it";
    }
    for (const std::string& outside : library.outside)
      EXPECT_TRUE(used.count(outside)) << name << " links " << outside << " but calls nothing of it";
  }
}

}  // namespace
}  // namespace cb
