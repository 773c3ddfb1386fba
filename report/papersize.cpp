/*
 * Gives the stored names of TPaperSize and looks up each size's row in TPaperSizeMetrics.
 */
#include "report/papersize.h"

namespace kv {

KV_ENUM_IMPL(TPaperSize, "Default", "Letter", "LetterSmall", "Tabloid", "Ledger", "Legal", "Statement", "Executive",
             "A3", "A4", "A4Small", "A5", "B4", "B5", "Folio", "Quarto", "qr10X14", "qr11X17", "Note", "Env9",
             "Env10", "Env11", "Env12", "Env14", "CSheet", "DSheet", "ESheet", "Custom")

const TPaperMetrics* FindPaperMetrics(TPaperSize size) {
  int ordinal = static_cast<int>(size);
  if (ordinal < static_cast<int>(TPaperSize::Letter) || ordinal > static_cast<int>(TPaperSize::ESheet))
    return nullptr;
  // The table starts at Letter, so A4 (ordinal 9) reads row 8, {210.0, 297.0}.
  return &TPaperSizeMetrics[ordinal - 1];
}

}  // namespace kv
