/*
 * Holds the one process-wide TFormatSettings and fills it from the Qt system locale. Separators
 * are taken from the locale's single characters, and date and time masks are translated from Qt's
 * letters to the toolkit's. A guard object swaps the decimal separator for a scope and restores
 * the saved one when it is destroyed.
 */
#include "toolkit/core/formatsettings.h"

#include <QLocale>
#include <QString>

namespace kv {

// A function-local static, built with the struct's defaults on the first call and shared by every
// caller after that.
TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

namespace {
// Qt's date masks spell months with M and minutes with m; ours use m and n.
std::string FromQtMask(const QString& qtMask) {
  // Example: "h:mm AP" becomes "h:nn " because A and P are dropped, and the trailing blank is then
  // trimmed to give "h:nn".
  std::string out;
  for (QChar ch : qtMask) {
    char c = ch.toLatin1();
    if (c == 'M') out += 'm';
    else if (c == 'm') out += 'n';
    else if (c == 'H') out += 'h';
    else if (c == 'A' || c == 'a' || c == 'P' || c == 'p') continue;  // 24-hour clock only
    else out += ch.isNull() ? '?' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A separator is used only when the locale gives exactly one ASCII character; a longer or
// non-ASCII separator falls back to the given default.
char FirstLatin1(const QString& s, char fallback) {
  return (s.size() == 1 && s[0].unicode() < 128) ? s[0].toLatin1() : fallback;
}
}  // namespace

void LoadSystemFormatSettings() {
  QLocale locale = QLocale::system();
  TFormatSettings& s = FormatSettings();
  s.DecimalSeparator = FirstLatin1(locale.decimalPoint(), '.');
  // The fallback keeps the thousand separator different from the decimal one: a ',' decimal gives
  // '.', and any other gives ','.
  s.ThousandSeparator = FirstLatin1(locale.groupSeparator(), s.DecimalSeparator == ',' ? '.' : ',');
  s.ShortDateFormat = FromQtMask(locale.dateFormat(QLocale::ShortFormat));
  s.LongDateFormat = FromQtMask(locale.dateFormat(QLocale::LongFormat));
  s.ShortTimeFormat = FromQtMask(locale.timeFormat(QLocale::ShortFormat));
  s.LongTimeFormat = FromQtMask(locale.timeFormat(QLocale::LongFormat));
  // The separator is the first character of the translated mask that is not a mask letter:
  // "dd.mm.yyyy" gives '.'. A mask made only of letters leaves the previous separator in place.
  for (char c : s.ShortDateFormat)
    if (c != 'd' && c != 'm' && c != 'y') { s.DateSeparator = c; break; }
  for (char c : s.LongTimeFormat)
    if (c != 'h' && c != 'n' && c != 's') { s.TimeSeparator = c; break; }
}

// The current separator is saved in the initializer before it is replaced, so the destructor can
// restore it.
TDecimalSeparatorGuard::TDecimalSeparatorGuard(char separator) : FSaved(FormatSettings().DecimalSeparator) {
  FormatSettings().DecimalSeparator = separator;
}

TDecimalSeparatorGuard::~TDecimalSeparatorGuard() { FormatSettings().DecimalSeparator = FSaved; }

}  // namespace kv
