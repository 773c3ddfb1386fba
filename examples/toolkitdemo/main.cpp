// toolkitdemo: a toolkit form on screen through the Qt host. A panel, a scroll
// box with children, a main menu and a popup menu; every mouse and key
// message that reaches a control's WindowProc is printed on standard output.
//
//   toolkitdemo                      runs until the window is closed
//   toolkitdemo --screenshot F.png   shows the popup menu, saves the screen, quits
//   toolkitdemo --gallery [--screenshot F.png]   one of every standard control
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/scrollbox.h"
#include "toolkit/graphics/font.h"
#include "toolkit/qt/qthost.h"

#include "gallery.h"

using namespace kv;

namespace {

struct TMessageName {
  uint32_t Msg;
  const char* Name;
};

// Only the messages listed here are printed; any other message passes through silently.
constexpr TMessageName MessageNames[] = {
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},       {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_KEYDOWN, "WM_KEYDOWN"},           {WM_KEYUP, "WM_KEYUP"},             {WM_CHAR, "WM_CHAR"},
    {WM_CONTEXTMENU, "WM_CONTEXTMENU"},   {WM_SETFOCUS, "WM_SETFOCUS"},       {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {CM_MOUSEENTER, "CM_MOUSEENTER"},     {CM_MOUSELEAVE, "CM_MOUSELEAVE"},
};

// Prints the messages of interest that pass the control, as a hook sees them.
void PrintMessages(TControl* control) {
  // Wraps the control's current WindowProc. The new one prints a matching message and then always
  // calls the saved one, so the control behaves as before. Hooking a control twice would print
  // each message twice.
  TWndMethod saved = control->WindowProc;
  control->WindowProc = [control, saved](TMessage& m) {
    for (const TMessageName& name : MessageNames)
      if (name.Msg == m.Msg) {
        // Messages numbered from WM_MOUSEMOVE to WM_RBUTTONUP, including the double-click and
        // right-button ones, carry a point in LParam and key flags in WParam. The rest print
        // WParam as a number.
        if (m.Msg >= WM_MOUSEMOVE && m.Msg <= WM_RBUTTONUP) {
          TPoint p = LParamToPoint(m.LParam);
          std::printf("%-10s %-16s (%d,%d) keys=0x%x\n", control->Name().c_str(), name.Name, p.X, p.Y,
                      static_cast<unsigned>(m.WParam));
        } else {
          std::printf("%-10s %-16s wParam=%ld\n", control->Name().c_str(), name.Name, static_cast<long>(m.WParam));
        }
        // Flushes each line so the output shows at once, even when standard output is a pipe.
        std::fflush(stdout);
      }
    saved(m);
  };
}

TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const std::string& caption,
                   std::function<void()> onClick = nullptr) {
  TMenuItem* item = TMenuItem::Create(owner);
  item->SetCaption(caption);
  // The click handler drops the sender, so callers can pass plain lambdas.
  if (onClick) item->OnClick = [onClick](TObject*) { onClick(); };
  parent->Add(item);
  return item;
}

TPanel* AddPanel(TForm* form, TWinControl* parent, const std::string& name, const std::string& caption, TRect bounds,
                 TColor color) {
  TPanel* panel = TPanel::Create(form);
  panel->SetName(name);
  panel->SetCaption(caption);
  // Every panel made here is owned by the form but may have another parent, such as the scroll
  // box.
  panel->SetParent(parent);
  panel->SetBoundsRect(bounds);
  panel->SetColor(color);
  PrintMessages(panel);
  return panel;
}

// Grabs the top left of the screen into file once the windows have settled.
void ScreenshotLater(const char* file, int width, int height) {
  // Window id 0 grabs the screen itself, so the file holds the top-left width by height of the
  // primary screen, whatever windows lie there. The 900 ms delay lets the windows appear first,
  // including the demo's popup opened at 400 ms.
  QTimer::singleShot(900, [=] {
    QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, width, height).save(file);
    Application().Terminate();
  });
}

int ShowGallery(const char* screenshot) {
  TForm* form = CreateGallery();
  form->Show();
  Application().SetMainForm(form);
  // The gallery gets a larger grab, 720 by 540, than the demo form's 640 by 500.
  if (screenshot) ScreenshotLater(screenshot, 720, 540);
  Application().Run();
  form->Free();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool gallery = argc > 1 && std::strcmp(argv[1], "--gallery") == 0;
  const int rest = gallery ? 2 : 1;
  // --gallery is recognised only as the first argument. --screenshot is recognised only when
  // exactly one argument follows it: toolkitdemo --gallery --screenshot g.png has argc 4 and rest
  // 2, and takes argv[3].
  const char* screenshot = argc == rest + 2 && std::strcmp(argv[rest], "--screenshot") == 0 ? argv[rest + 1] : nullptr;
  TQtHost host;
  Application().SetTitle("Toolkit demo");
  if (gallery) return ShowGallery(screenshot);

  TForm* form = TForm::Create(nullptr);
  form->SetName("Form");
  form->SetCaption("Toolkit demo");
  form->SetBounds(40, 40, 560, 380);
  PrintMessages(form);

  TMainMenu* mainMenu = TMainMenu::Create(form);
  TMenuItem* file = AddItem(form, mainMenu->Items(), "&File");
  AddItem(form, file, "&Open...")->SetShortCut(scCtrl | 'O');
  AddItem(form, file, "-");
  AddItem(form, file, "E&xit", [form] { form->Close(); });
  TMenuItem* view = AddItem(form, mainMenu->Items(), "&View");
  AddItem(form, view, "&Rulers")->SetChecked(true);
  AddItem(form, view, "&Grid");
  AddItem(form, mainMenu->Items(), "&Help");
  form->SetMenu(mainMenu);

  TPanel* top = AddPanel(form, form, "Toolbar", "A panel aligned at the top", Rect(0, 0, 560, 36), clBtnFace);
  top->SetAlign(TAlign::alTop);
  TPanel* status = AddPanel(form, form, "Status", "Move the mouse over the controls", Rect(0, 0, 560, 24), clBtnFace);
  status->SetAlign(TAlign::alBottom);
  status->SetBevelOuter(TBevelCut::bvLowered);
  status->SetAlignment(TAlignment::taLeftJustify);
  // Each change of the application's hint is copied into the status panel's caption.
  Application().OnHint = [status](TObject*) { status->SetCaption(Application().Hint()); };

  TScrollBox* box = TScrollBox::Create(form);
  box->SetName("ScrollBox");
  box->SetAlign(TAlign::alClient);
  box->SetColor(clWindow);
  box->SetParent(form);
  PrintMessages(box);

  TPopupMenu* popup = TPopupMenu::Create(form);
  AddItem(form, popup->Items(), "&Bring to front", [popup] {
    // PopupComponent is the component the menu was opened for; if that is not a control, or there
    // is none, the command does nothing.
    if (auto* c = dynamic_cast<TControl*>(popup->PopupComponent())) c->BringToFront();
  });
  AddItem(form, popup->Items(), "&Send to back", [popup] {
    if (auto* c = dynamic_cast<TControl*>(popup->PopupComponent())) c->SendToBack();
  });
  AddItem(form, popup->Items(), "-");
  AddItem(form, popup->Items(), "&Delete")->SetEnabled(false);

  const TColor colors[] = {clInfoBk, RGB(0xD8, 0xE8, 0xF8), RGB(0xE0, 0xF0, 0xD8), RGB(0xF8, 0xE0, 0xD8)};
  for (int i = 0; i < 4; ++i) {
    // Each band moves 30 right and 110 down from the last. Band 4 starts at (110, 350) and ends at
    // y 440, below the 380-high form, so the scroll box has content to scroll.
    TPanel* band = AddPanel(form, box, "Band" + std::to_string(i + 1), "Band " + std::to_string(i + 1),
                            Bounds(20 + 30 * i, 20 + 110 * i, 360, 90), colors[i]);
    band->SetBevelInner(TBevelCut::bvLowered);
    band->SetPopupMenu(popup);
    band->SetHint("Band " + std::to_string(i + 1) + "|Right-click for the band's menu");
    band->SetShowHint(true);
    TLabel* label = TLabel::Create(form);
    label->SetCaption("A label on band " + std::to_string(i + 1));
    label->SetBounds(8, 6, 200, 16);
    label->SetTransparent(true);
    label->SetParent(band);
  }
  form->Show();
  Application().SetMainForm(form);

  if (screenshot) {
    // The lambda refers to main's locals, which live until Run returns, after the timer has fired.
    // The popup is told its component before it opens on Band2 at client point (200, 40), so its
    // commands act on that band.
    QTimer::singleShot(400, [&] {
      TPanel* band = static_cast<TPanel*>(form->FindComponent("Band2"));
      popup->SetPopupComponent(band);
      popup->Popup(band->ClientToScreen({200, 40}));
    });
    ScreenshotLater(screenshot, 640, 500);
  }
  Application().Run();
  // Freed only after Run returns, once the window has closed or Terminate was called.
  form->Free();
  return 0;
}
