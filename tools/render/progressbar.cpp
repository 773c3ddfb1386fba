#include "tools/render/progressbar.h"

#include <unistd.h>

#include <string>

namespace kv {

namespace {
constexpr int BarWidth = 30;
}

TProgressBar::TProgressBar(int total, bool quiet, FILE* stream)
    : FStream(stream), FTotal(total), FShown(!quiet && total > 0 && isatty(fileno(stream))) {}

TProgressBar::~TProgressBar() {
  if (FDrawn) std::fputc('\n', FStream);
}

void TProgressBar::Step(int done) {
  if (!FShown) return;
  const int filled = done * BarWidth / FTotal;
  const std::string bar = std::string(filled, '#') + std::string(BarWidth - filled, '-');
  std::fprintf(FStream, "\r[%s] %d/%d", bar.c_str(), done, FTotal);
  std::fflush(FStream);
  FDrawn = true;
}

}  // namespace kv
