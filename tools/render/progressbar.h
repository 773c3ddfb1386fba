#pragma once
// TProgressBar: "[#####-----] 5/10" on standard error, redrawn in place. It
// draws only when standard error is a terminal, so logs and pipes stay clean.
#include <cstdio>

namespace kv {

class TProgressBar {
public:
  // Draws nothing when quiet or when stream is not a terminal.
  TProgressBar(int total, bool quiet, FILE* stream = stderr);
  ~TProgressBar();
  void Step(int done);

private:
  FILE* FStream;
  int FTotal;
  bool FShown;
  bool FDrawn = false;
};

}  // namespace kv
