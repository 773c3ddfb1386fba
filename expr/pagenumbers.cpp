/*
 * A file-level TPageNumbers holds the numbers; each scope replaces it and restores the saved value
 * when it ends.
 */
#include "expr/pagenumbers.h"

namespace kv {

namespace {
TPageNumbers Current;
}  // namespace

const TPageNumbers& CurrentPageNumbers() { return Current; }

TPageNumbersScope::TPageNumbersScope(TPageNumbers numbers) : FSaved(Current) { Current = numbers; }

TPageNumbersScope::~TPageNumbersScope() { Current = FSaved; }

}  // namespace kv
