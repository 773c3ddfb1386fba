#pragma once
// Errors of the graphics layer.
#include "toolkit/core/exceptions.h"

namespace kv {

// Picture data that cannot be decoded, or a file of an unknown kind.
KV_EXCEPTION(EInvalidGraphic, Exception)
// An operation the canvas or graphic cannot perform (no surface, unknown copy mode).
KV_EXCEPTION(EInvalidGraphicOperation, Exception)

}  // namespace kv
