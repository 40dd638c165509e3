// The rule of the objects that live for the whole run: the first one made keeps its object
// across scene changes; a later copy destroys itself at once.
#pragma once

#include "engine/core/Engine.h"

// True when `self` became the instance.
template <class T>
bool ClaimPersistentInstance(cb::Ref<T>& instance, T* self) {
  if (instance && instance.get() != self) {
    self->engine().Destroy(&self->gameObject());
    return false;
  }
  instance = self;
  self->engine().DontDestroyOnLoad(&self->gameObject());
  return true;
}
