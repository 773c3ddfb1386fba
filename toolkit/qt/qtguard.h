#pragma once
// The boundary between Qt's event dispatch and the toolkit: no exception
// crosses it. What a handler throws goes to Application.HandleException
// (OnException, else the exception box) and the program goes on. Forms
// released by the handler are freed from the event loop afterwards, when no
// handler of theirs runs any more.
#include <exception>
#include <utility>

namespace kv {

void HandleBoundaryException(std::exception_ptr error) noexcept;
void FreeReleasedFormsLater() noexcept;

template <typename F>
void Guarded(F&& handler) noexcept {
  try {
    std::forward<F>(handler)();
  } catch (...) {
    HandleBoundaryException(std::current_exception());
  }
  FreeReleasedFormsLater();
}

}  // namespace kv
