/*
 * Declares the info dialog, whose constructor creates every control and sets the public pointers
 * below.
 */
#pragma once
// TAboutBox: the designer's info box.
#include "toolkit/controls/form.h"

namespace kv {

class TButton;
class TImage;
class TLabel;
class TPanel;

class TAboutBox : public TForm {
  KV_CLASS(TAboutBox, TForm)
public:
  explicit TAboutBox(TComponent* owner);

  TPanel* Panel1 = nullptr;
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TLabel* Version = nullptr;
  TLabel* Copyright = nullptr;
  TLabel* Comments = nullptr;
  TButton* OKButton = nullptr;
};

}  // namespace kv
