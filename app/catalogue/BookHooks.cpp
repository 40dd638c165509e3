/*
 * Keeps one unowned pointer that Set replaces and Get returns.
 */
#include "app/catalogue/BookHooks.h"

namespace {
BookHooks* current = nullptr;
}

namespace book {
BookHooks* Get() { return current; }
void Set(BookHooks* hooks) { current = hooks; }
}  // namespace book
