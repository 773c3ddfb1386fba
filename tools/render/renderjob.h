#pragma once
// TRenderJob: one run of kvrender: adds the aliases, reads the report into a
// headless report window, paints every output page in global page order and
// writes the PDF, the PNG pages and the layout, all or nothing.
#include <string>

#include "toolkit/core/exceptions.h"
#include "tools/render/renderoptions.h"

namespace kv {

class TKVReport;
class TMDIChild;

// A failure of a run, with the file and (when known, else 0) the line it
// concerns; what() reads "FILE:LINE: message" or "FILE: message".
class ERenderError : public Exception {
public:
  ERenderError(const std::string& file, int line, const std::string& message);
  const std::string& File() const { return FFile; }
  int Line() const { return FLine; }

private:
  std::string FFile;
  int FLine;
};

class TRenderJob {
public:
  explicit TRenderJob(TRenderOptions options);
  ~TRenderJob();
  TRenderJob(const TRenderJob&) = delete;
  TRenderJob& operator=(const TRenderJob&) = delete;

  // Raises ERenderError; nothing is written then.
  void Run();

private:
  void AddAliases();
  void Load();
  TKVReport* FindReport() const;
  void Render(TKVReport* report);

  TRenderOptions FOptions;
  TMDIChild* FChild = nullptr;
};

}  // namespace kv
