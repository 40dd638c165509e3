// The list of items bought with coins, kept under "UnlockedList" as tokens each followed by '|':
// "Color_3|2_image_17|Pattern_0|". Appending never checks for duplicates; reading keeps the empty
// piece after the last '|'; a token is unlocked only by an exact match.
#pragma once

#include <string>
#include <vector>

namespace cb {
class PreferenceStore;
}

namespace UnlockList {

std::string ColorToken(int id);
std::string PatternToken(int id);
std::string StickerToken(int id);
std::string ImageToken(int category, int picture);

// Reads the stored value, appends token + '|', writes it back.
void Append(cb::PreferenceStore& prefs, const std::string& token);
// The stored value split at every '|' (an absent key gives one empty piece).
std::vector<std::string> Split(const std::string& value);
bool Contains(const std::vector<std::string>& list, const std::string& token);

}  // namespace UnlockList
