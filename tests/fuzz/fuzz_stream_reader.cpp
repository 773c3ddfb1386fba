// libFuzzer target for the text-form reader. Any input must end in a parsed
// tree or an ETextFormError / EClassNotFound, never a crash or a hang; a parsed
// document written back must parse again to the same text; the component
// reader must read or refuse it without leaking or crashing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "testclasses.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/stream/formparser.h"
#include "toolkit/stream/formwriter.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (kvtest::RegisterTestClasses(), true);
  (void)registered;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kvtest::Log().clear();

  // The class-less document form: written text parses to the same text.
  try {
    auto doc = kv::ParseFormDocument(text);
    std::string written = kv::WriteFormDocument(*doc);
    auto again = kv::ParseFormDocument(written);
    if (kv::WriteFormDocument(*again) != written) std::abort();
  } catch (const kv::ETextFormError&) {
  }

  // The component reader, into a root of a known class.
  // What it read, written and read again, writes the same text.
  auto* root = kvtest::TTestForm::Create(nullptr);
  std::string written;
  try {
    kv::TextToComponent(text, root);
    written = kv::ComponentToText(root);
  } catch (const kv::Exception&) {
    written.clear();
  }
  root->Free();
  if (!written.empty()) {
    auto* copy = kvtest::TTestForm::Create(nullptr);
    kv::TextToComponent(written, copy);  // an exception here is a finding
    if (kv::ComponentToText(copy) != written) std::abort();
    copy->Free();
  }
  return 0;
}
