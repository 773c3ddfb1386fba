#pragma once
// Breaking text into the lines that TCanvas::TextRect draws (internal to the
// graphics layer).
#include <QString>
#include <vector>

#include "toolkit/graphics/canvas.h"

class QFont;

namespace kv {

// Splits text at line breaks (or joins it into one line with tfSingleLine),
// wraps lines wider than width at word boundaries with tfWordBreak (a word wider
// than width is broken between characters, so nothing is lost), and with
// tfEndEllipsis shortens lines wider than width and, when more lines than
// maxLines result, ends the last kept line with an ellipsis.
std::vector<QString> BreakTextLines(const QFont& font, const QString& text, int32_t width, int32_t maxLines,
                                    TTextFormat format);

}  // namespace kv
