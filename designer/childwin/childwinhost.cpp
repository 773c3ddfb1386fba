/*
 * Keeps the current host in a function-local static pointer, which falls back to a static headless
 * host whenever nullptr is set.
 */
#include "designer/childwin/childwinhost.h"

namespace kv {

namespace {
TChildWinHost* HeadlessHost() {
  static TChildWinHost headless;
  return &headless;
}
TChildWinHost*& CurrentHost() {
  static TChildWinHost* host = HeadlessHost();
  return host;
}
}  // namespace

TChildWinHost& ChildWinHost() { return *CurrentHost(); }

void SetChildWinHost(TChildWinHost* host) { CurrentHost() = host ? host : HeadlessHost(); }

}  // namespace kv
