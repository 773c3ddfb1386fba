/*
 * Implements the shared dialog helpers: a trim of leading and trailing control bytes and blanks,
 * and the common caption, border, position, font and size.
 */
#include "designer/dialogs/dialogparts.h"

#include "toolkit/graphics/font.h"

namespace kv {

std::string Trim(std::string_view s) {
  // Compared as unsigned, so bytes above 127, as in UTF-8 text, are never taken for blanks.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

void SetDialogLook(TForm* form, const char* caption, int clientWidth, int clientHeight, int fontHeight) {
  form->SetCaption(caption);
  form->SetBorderStyle(TFormBorderStyle::bsDialog);
  form->SetPosition(TPosition::poScreenCenter);
  form->Font()->SetName("MS Sans Serif");
  form->Font()->SetHeight(fontHeight);
  form->SetClientWidth(clientWidth);
  form->SetClientHeight(clientHeight);
}

}  // namespace kv
