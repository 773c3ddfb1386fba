#pragma once
// TPdfSink: pages to a PDF file of a given paper size, text staying text.
// The file appears under its name only when Finish succeeds.
#include <memory>
#include <string>

#include "tools/render/pendingfile.h"

namespace kv {

class TMetafile;
class TPrinter;

class TPdfSink {
public:
  // Paper width and length in tenths of a millimetre, as the pages lie
  // (a width above the length is landscape).
  TPdfSink(const std::string& path, int paperWidth, int paperLength, const std::string& title);
  ~TPdfSink();

  // Stretches a printed page over the next PDF page.
  void AddPage(const TMetafile& page);
  void Finish();

private:
  TPendingFile FFile;
  std::unique_ptr<TPrinter> FPrinter;
};

}  // namespace kv
