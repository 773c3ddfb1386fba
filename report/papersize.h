#pragma once
// Paper sizes: the identifiers reports store, their portrait dimensions and the
// printer driver's paper codes.
#include <array>
#include <cstdint>

#include "toolkit/core/typinfo.h"

namespace kv {

// Stored in report files by name: the identifiers and their order are fixed.
enum class TPaperSize {
  Default, Letter, LetterSmall, Tabloid, Ledger, Legal, Statement, Executive, A3, A4, A4Small, A5, B4, B5,
  Folio, Quarto, qr10X14, qr11X17, Note, Env9, Env10, Env11, Env12, Env14, CSheet, DSheet, ESheet, Custom
};
KV_ENUM_DECL(TPaperSize)

// Width and length in millimetres, portrait.
struct TPaperMetrics {
  long double Width;
  long double Length;
};

// The sizes from Letter to ESheet, in that order (Default and Custom have none).
// Ledger is listed landscape and Note 279.0 long, as printer drivers list them.
inline constexpr std::array<TPaperMetrics, 26> TPaperSizeMetrics{{
    {215.9L, 279.4L}, {215.9L, 279.4L}, {279.4L, 431.8L}, {431.8L, 279.4L}, {215.9L, 355.6L},
    {139.7L, 215.9L}, {190.5L, 254.0L}, {297.0L, 420.0L}, {210.0L, 297.0L}, {210.0L, 297.0L},
    {148.0L, 210.0L}, {250.0L, 354.0L}, {182.0L, 257.0L}, {215.9L, 330.2L}, {215.0L, 275.0L},
    {254.0L, 355.6L}, {279.4L, 431.8L}, {215.9L, 279.0L}, {98.43L, 225.4L}, {104.8L, 241.3L},
    {114.3L, 263.5L}, {101.6L, 279.4L}, {127.0L, 292.1L}, {100.0L, 100.0L}, {100.0L, 100.0L},
    {100.0L, 100.0L},
}};

// The metrics of size, or nullptr for Default and Custom.
const TPaperMetrics* FindPaperMetrics(TPaperSize size);

// The printer driver's paper code of each size from Default to ESheet (0: the
// printer's default).
inline constexpr std::array<int32_t, 27> TPaperTranslate{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                         14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

}  // namespace kv
