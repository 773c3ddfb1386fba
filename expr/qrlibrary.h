#pragma once
// The function library: the functions of the expression language by name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class TQREvElement;

// Creates a new element of one class: the library's "class reference".
using TQREvElementClass = std::unique_ptr<TQREvElement> (*)();

template <typename T>
std::unique_ptr<TQREvElement> NewElement() { return std::make_unique<T>(); }

struct TQRLibraryEntry {
  std::string Name;
  std::string Description;   // syntax, "|", explanation
  std::string Vendor;
  std::string ArgumentSpec;  // group digit, then N, S, B or V per argument
  TQREvElementClass FunctionClass = nullptr;
};

class TQRLibrary {
public:
  TQRLibrary();
  virtual ~TQRLibrary();
  TQRLibrary(const TQRLibrary&) = delete;
  TQRLibrary& operator=(const TQRLibrary&) = delete;

  void RegisterLibraryFunction(TQREvElementClass functionClass, const std::string& name,
                               const std::string& description, const std::string& argumentSpec,
                               const std::string& vendor);
  // A new element of the class registered for name (compared without regard to
  // case), or a new TQREvElementError when there is none.
  std::unique_ptr<TQREvElement> CreateFunction(std::string_view name) const;
  // Entries in registration order, for the expression builder.
  const TQRLibraryEntry& GetEntry(int index) const;
  int EntryCount() const { return static_cast<int>(Entries.size()); }

  std::vector<std::unique_ptr<TQRLibraryEntry>> Entries;
};

// The library of the language's functions, registered in the builder's order.
class TQRFunctionLibrary : public TQRLibrary {
public:
  TQRFunctionLibrary();
};

// The one library in use, made on first use and freed at program end.
TQRLibrary& QRFunctionLibrary();

}  // namespace kv
