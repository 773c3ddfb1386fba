/*
 * Turns anything thrown inside a handler that Qt dispatches into a call to
 * Application().HandleException. It then queues at most one pass of Application().ProcessMessages
 * on the Qt event loop, so forms released in the meantime are freed after the handler has
 * returned.
 */
#include "toolkit/qt/qtguard.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "toolkit/controls/application.h"
#include "toolkit/core/exceptions.h"

namespace kv {

void HandleBoundaryException(std::exception_ptr error) noexcept {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Application().HandleException(e);
    } catch (...) {
      Application().HandleException(Exception("Unknown error"));
    }
  } catch (...) {
    // The handler itself failed: nothing is left to report it to.
  }
}

void FreeReleasedFormsLater() noexcept {
  static bool posted = false;
  if (posted || !Application().HasReleasedForms() || !QCoreApplication::instance()) return;
  // The flag is cleared before the queued pass runs, so forms released during that pass can post
  // another one.
  posted = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        posted = false;
        Guarded([] { Application().ProcessMessages(); });
      },
      Qt::QueuedConnection);
}

}  // namespace kv
