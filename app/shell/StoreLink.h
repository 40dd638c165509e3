// Links to the app store: the page of one of the maker's apps, and rating this one.
#pragma once

#include <string>

namespace cb {
class Engine;
}

// The store page of the app with this package id.
std::string StoreLink(const std::string& packageId);

// Opens this app's own store page, remembers that the child's grown-up was asked ("RateUs", so
// the rating panel does not come back) and counts the click.
void RateThisApp(cb::Engine& engine);
