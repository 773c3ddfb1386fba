#pragma once
// TPngSink: one PNG per page (page-001.png, ...) in a folder, at a given
// resolution. The files get their names only when Finish succeeds.
#include <string>
#include <vector>

#include "tools/render/pendingfile.h"

namespace kv {

class TMetafile;

class TPngSink {
public:
  // Makes the folder when it is missing; raises EFCreateError when it cannot.
  TPngSink(const std::string& folder, int dpi);

  // Draws page number (global, from 1) of width x height pixels at 96 dpi
  // onto a white image at the sink's resolution.
  void AddPage(int number, const TMetafile& page, int width, int height);
  void Finish();

private:
  std::string FFolder;
  int FDpi;
  std::vector<TPendingFile> FFiles;
};

}  // namespace kv
