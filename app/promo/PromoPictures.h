// Pictures of the promoted apps: fetched from the promotion server once and kept in the
// download cache (the temporary-cache folder's "Cache/", each file named by the MD5 of the
// picture's file name), then read from there.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

namespace promo_pictures {

std::string CacheFolder(const cb::Engine& engine);
std::string CachedPath(const cb::Engine& engine, const std::string& fileName);
// A file:// read of the cached copy; it fails like any unreadable file when there is none.
std::shared_ptr<cb::WebRequest> ReadCached(cb::Engine& engine, const std::string& fileName);
// The picture from the promotion server, with no time-out.
std::shared_ptr<cb::WebRequest> Download(cb::Engine& engine, const std::string& fileName);
// Writes the picture into the cache as PNG (the folder is made when missing). When it cannot
// be kept the views simply fetch from the server next time; a log line says so.
bool Keep(cb::Engine& engine, const std::string& fileName, const cb::Texture& picture);

}  // namespace promo_pictures
