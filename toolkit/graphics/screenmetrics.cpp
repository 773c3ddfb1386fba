/*
 * Holds the resolution in one process-wide value that starts at 96 and is replaced only by a
 * positive value.
 */
#include "toolkit/graphics/screenmetrics.h"

namespace kv {

namespace {
int gPixelsPerInch = 96;
}

int ScreenPixelsPerInch() { return gPixelsPerInch; }

void SetScreenPixelsPerInch(int pixelsPerInch) {
  if (pixelsPerInch > 0) gPixelsPerInch = pixelsPerInch;
}

}  // namespace kv
