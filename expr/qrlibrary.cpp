/*
 * Stores registered functions as owned entries and makes elements from them by name; the shared
 * library is a function-local static built on first call.
 */
#include "expr/qrlibrary.h"

#include "expr/qrevelement.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/textutils.h"

namespace kv {

TQRLibrary::TQRLibrary() = default;
TQRLibrary::~TQRLibrary() = default;

void TQRLibrary::RegisterLibraryFunction(TQREvElementClass functionClass, const std::string& name,
                                         const std::string& description, const std::string& argumentSpec,
                                         const std::string& vendor) {
  auto entry = std::make_unique<TQRLibraryEntry>();
  entry->Name = name;
  entry->Description = description;
  entry->Vendor = vendor;
  entry->ArgumentSpec = argumentSpec;
  entry->FunctionClass = functionClass;
  Entries.push_back(std::move(entry));
}

std::unique_ptr<TQREvElement> TQRLibrary::CreateFunction(std::string_view name) const {
  for (const auto& entry : Entries)
    if (SameText(entry->Name, name)) return entry->FunctionClass();
  return std::make_unique<TQREvElementError>();
}

const TQRLibraryEntry& TQRLibrary::GetEntry(int index) const {
  // Indices outside 0 to EntryCount() - 1 go to RaiseListIndexError instead of reading the vector.
  if (index < 0 || index >= EntryCount()) RaiseListIndexError(index);
  return *Entries[static_cast<size_t>(index)];
}

TQRLibrary& QRFunctionLibrary() {
  static TQRFunctionLibrary library;
  return library;
}

}  // namespace kv
