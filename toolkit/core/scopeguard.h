#pragma once
// Scope guards: a change made for the length of a scope is undone when the
// scope ends, whether normally or by an exception, so each undo is written once.

#include <exception>
#include <type_traits>
#include <utility>

namespace kv {

// TRestore puts a variable back to the value it had when the guard was made;
// the two-argument form also sets a value for the scope.
template <typename T>
class TRestore {
public:
  explicit TRestore(T& target) : FTarget(target), FSaved(target) {}
  TRestore(T& target, std::type_identity_t<T> value) : FTarget(target), FSaved(std::exchange(target, std::move(value))) {}
  ~TRestore() { FTarget = std::move(FSaved); }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

private:
  T& FTarget;
  T FSaved;
};

// TScopeExit runs an action when the scope ends. When the scope is left by an
// exception, a failure of the action itself is dropped: the first error is the
// one reported. On a normal exit the action's exception goes to the caller.
template <typename F>
class TScopeExit {
public:
  explicit TScopeExit(F action) : FAction(std::move(action)) {}
  ~TScopeExit() noexcept(false) {
    if (std::uncaught_exceptions() <= FUncaught) {
      FAction();
      return;
    }
    try {
      FAction();
    } catch (...) {
    }
  }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

private:
  F FAction;
  int FUncaught = std::uncaught_exceptions();
};

// TScopeFail runs an action only when the scope is left by an exception: the
// undo of a step that stays done when everything succeeds.
template <typename F>
class TScopeFail {
public:
  explicit TScopeFail(F action) : FAction(std::move(action)) {}
  ~TScopeFail() {
    if (std::uncaught_exceptions() <= FUncaught) return;
    try {
      FAction();
    } catch (...) {
    }
  }
  TScopeFail(const TScopeFail&) = delete;
  TScopeFail& operator=(const TScopeFail&) = delete;

private:
  F FAction;
  int FUncaught = std::uncaught_exceptions();
};

}  // namespace kv
