#pragma once
// The error of the database layer: failed connections, SQL that cannot be
// prepared or run, unknown aliases and fields, unreachable bookmarks.
#include "toolkit/core/exceptions.h"

namespace kv {

KV_EXCEPTION(EDatabaseError, Exception)

}  // namespace kv
