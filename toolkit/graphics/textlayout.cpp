/*
 * Turns text into the list of lines to draw. Line endings are normalised, paragraphs are split (or
 * joined into one line), and they are optionally wrapped by Qt's text layout. With tfEndEllipsis,
 * the result is then cut to maxLines and each line is elided to the width.
 */
#include "toolkit/graphics/textlayout.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

namespace kv {

namespace {

const QChar kEllipsis(0x2026);

// Trailing whitespace left at a wrap point is dropped so that it takes no width.
QString TrimEnd(QString line) {
  qsizetype end = line.size();
  while (end > 0 && line.at(end - 1).isSpace()) --end;
  line.truncate(end);
  return line;
}

void Wrap(const QFont& font, const QString& paragraph, int32_t width, std::vector<QString>& lines) {
  // An empty paragraph still yields one empty line, so blank lines in the text survive.
  if (paragraph.isEmpty()) {
    lines.push_back(QString());
    return;
  }
  QTextLayout layout(paragraph, font);
  QTextOption option;
  // WrapAtWordBoundaryOrAnywhere lets a word longer than the width break between characters.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines.push_back(TrimEnd(paragraph.mid(line.textStart(), line.textLength())));
  }
  layout.endLayout();
}

}  // namespace

std::vector<QString> BreakTextLines(const QFont& font, const QString& text, int32_t width, int32_t maxLines,
                                    TTextFormat format) {
  QString all = text;
  // CRLF is replaced before lone CR, so that CRLF becomes one break rather than two.
  all.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  std::vector<QString> lines;
  if (format.Contains(TTextFormats::tfSingleLine)) {
    lines.push_back(all.replace(QLatin1Char('\n'), QLatin1Char(' ')));
  } else {
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
      // Without a positive width there is nothing to wrap against, so the paragraph stays whole.
      if (format.Contains(TTextFormats::tfWordBreak) && width > 0) Wrap(font, paragraph, width, lines);
      else lines.push_back(paragraph);
    }
  }
  if (!format.Contains(TTextFormats::tfEndEllipsis)) return lines;

  QFontMetrics metrics(font);
  // A negative width counts as zero room.
  const int32_t room = std::max(0, width);
  if (maxLines > 0 && static_cast<int32_t>(lines.size()) > maxLines) {
    // The last kept line shows that more follows.
    QString last = lines[maxLines - 1];
    lines.resize(maxLines);
    QString marked = last + kEllipsis;
    // If the ellipsis fits after the last kept line, it is simply appended. Otherwise elidedText
    // shortens the marked line to the room.
    lines.back() = metrics.horizontalAdvance(marked) <= room ? marked
                                                              : metrics.elidedText(marked, Qt::ElideRight, room);
  }
  // Every line, including the one just marked, is elided if it is still wider than the room.
  for (QString& line : lines)
    if (metrics.horizontalAdvance(line) > room) line = metrics.elidedText(line, Qt::ElideRight, room);
  return lines;
}

}  // namespace kv
