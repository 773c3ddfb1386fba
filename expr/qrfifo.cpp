/*
 * Appends elements to the prepared list, which takes ownership of each.
 */
#include "expr/qrfifo.h"

#include "expr/qrevelement.h"

namespace kv {

TQRFiFo::TQRFiFo() = default;
TQRFiFo::~TQRFiFo() = default;

void TQRFiFo::Add(std::unique_ptr<TQREvElement> element) { Items.push_back(std::move(element)); }

}  // namespace kv
