// The desktop program with the browser build's text: the desktop's parts, but glyphs from
// stb_truetype. The browser tests hold the browser's captures to its captures pixel for pixel.
#include "engine/backends/desktop/DesktopParts.h"
#include "engine/backends/web/StbFontFace.h"
#include "engine/render/RenderParts.h"
#include "main/CrayonboxApp.h"

int main(int argc, char** argv) {
  cb::UseDesktopParts();  // the backend's row asks for them again; a second call changes nothing
  cb::RenderParts parts = cb::UsedRenderParts();
  parts.loadFont = &cb::LoadStbFontFace;
  cb::UseRenderParts(parts);
  return cb::RunCrayonbox(argc, argv, CrayonboxApp());
}
