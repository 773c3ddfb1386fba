#include "toolkit/controls/registration.h"

#include "toolkit/controls/button.h"
#include "toolkit/controls/datamodule.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/scrollbox.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/core/classregistry.h"

namespace kv {

void RegisterControlClasses() {
  RegisterClasses<TForm, TDataModule, TPanel, TLabel, TStaticText, TEdit, TSpeedButton, TTabControl, TScrollBox,
                  TButton, TMainMenu, TPopupMenu, TMenuItem>();
}

}  // namespace kv
