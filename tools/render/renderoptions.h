#pragma once
// The command line of kvrender: what to render and where to.
#include <string>
#include <utility>
#include <vector>

#include "toolkit/core/exceptions.h"

namespace kv {

// A command line that does not make sense; kvrender answers it with its usage.
KV_EXCEPTION(EUsageError, Exception)

struct TRenderOptions {
  std::string Report;   // the kvr file
  std::string Pdf;      // -o: the PDF to write
  std::string PngDir;   // --png: folder for page-001.png, ...
  std::string Layout;   // --layout: the JSON layout dump
  int Dpi = 96;
  // Global pages to output; ToPage 0 means up to the last page.
  int FromPage = 1;
  int ToPage = 0;
  std::vector<std::pair<std::string, std::string>> Aliases;  // --alias NAME=PATH_OR_URL
  std::vector<std::pair<std::string, std::string>> Params;   // --param NAME=VALUE
  bool Quiet = false;
  bool Help = false;
};

extern const char* const RenderUsage;

// Raises EUsageError naming what is wrong.
TRenderOptions ParseRenderOptions(const std::vector<std::string>& args);

}  // namespace kv
