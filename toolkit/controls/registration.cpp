/*
 * Registers the toolkit's forms, data module, controls and menus in one call, so the stream reader
 * can create them by name.
 */
#include "toolkit/controls/registration.h"

#include "toolkit/controls/button.h"
#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/datamodule.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/groupbox.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radiogroup.h"
#include "toolkit/controls/scrollbox.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/controls/splitter.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/controls/statusbar.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/controls/treeview.h"
#include "toolkit/core/classregistry.h"

namespace kv {

void RegisterControlClasses() {
  // Each type in the template list is registered. A new control class has to be added to this list
  // to become known by name.
  RegisterClasses<TForm, TDataModule, TPanel, TLabel, TStaticText, TEdit, TSpeedButton, TTabControl, TScrollBox,
                  TButton, TCheckBox, TRadioGroup, TGroupBox, TComboBox, TListBox, TTreeView, TMemo, TSpinEdit,
                  TStatusBar, TSplitter, TImage, TMainMenu, TPopupMenu, TMenuItem>();
}

}  // namespace kv
