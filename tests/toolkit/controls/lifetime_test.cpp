/*
 * Stress test of control lifetimes in one form, run as a seeded random sequence of 3000 steps.
 * Each step adds, frees, reparents, hides or focuses a control, or feeds mouse or Tab input. The
 * test keeps a list of the controls still alive so that no step uses a freed one. After the form
 * is freed, no capture control or drag source may remain.
 */
#include <gtest/gtest.h>

#include <random>

#include "toolkit/controls/dragging.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/speedbutton.h"

using namespace kv;

// Controls are reparented, hidden, focused, captured, dragged and freed in a
// long random sequence; the sanitizers check that no freed control is touched
// through the capture, focus, mouse or drag state.
TEST(Lifetime, RandomTreeChangesLeaveNoDanglingReferences) {
  // A fixed seed makes every run take the same steps, so a failure can be replayed.
  std::mt19937 random(12345);
  // Returns 0 to n - 1. n must be positive, which the callers ensure by checking for an empty list
  // first; the containers list always holds the form.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  TForm* form = TForm::Create(nullptr);
  form->SetBounds(0, 0, 300, 300);
  form->Show();
  std::vector<TControl*> controls;
  // The form plus every windowed control still listed, which are the parents a control can be
  // given.
  auto containers = [&] {
    std::vector<TWinControl*> list{form};
    for (TControl* c : controls)
      if (auto* w = dynamic_cast<TWinControl*>(c)) list.push_back(w);
    return list;
  };
  for (int step = 0; step < 3000; ++step) {
    // Nine outcomes: 0 to 7 as below, and 8, the default, presses Tab.
    switch (pick(9)) {
      case 0: {  // a new control somewhere
        // One in three is a speed button; otherwise pick(2) chooses a panel or a label.
        TControl* c = pick(3) == 0 ? static_cast<TControl*>(TSpeedButton::Create(form))
                                   : pick(2) ? static_cast<TControl*>(TPanel::Create(form))
                                             : static_cast<TControl*>(TLabel::Create(form));
        auto list = containers();
        // Left and top run from 0 to 249, width and height from 10 to 89.
        c->SetBounds(pick(250), pick(250), 10 + pick(80), 10 + pick(80));
        c->SetParent(list[static_cast<size_t>(pick(static_cast<int>(list.size())))]);
        if (pick(4) == 0) c->SetAlign(static_cast<TAlign>(pick(6)));
        if (pick(3) == 0) c->SetDragMode(TDragMode::dmAutomatic);
        controls.push_back(c);
        break;
      }
      case 1:  // free one, with whatever it holds
        if (!controls.empty()) {
          TControl* victim = controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))];
          // Every listed control inside the victim is treated as freed with it and dropped from
          // the list, so no later step touches it.
          std::vector<TControl*> gone{victim};
          if (auto* w = dynamic_cast<TWinControl*>(victim))
            for (TControl* c : controls)
              if (w->ContainsControl(c)) gone.push_back(c);
          victim->Free();
          std::erase_if(controls, [&](TControl* c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); });
        }
        break;
      case 2: {  // move one to another parent, unless that would make a cycle
        if (controls.empty()) break;
        TControl* c = controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))];
        auto list = containers();
        TWinControl* target = list[static_cast<size_t>(pick(static_cast<int>(list.size())))];
        auto* w = dynamic_cast<TWinControl*>(c);
        // Moving a container into itself or into one of its own descendants would make a cycle, so
        // such moves are skipped.
        if (target != c && !(w && w->ContainsControl(target))) c->SetParent(target);
        break;
      }
      case 3:
        if (!controls.empty()) controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))]->SetVisible(pick(2));
        break;
      case 4: {
        if (controls.empty()) break;
        auto* w = dynamic_cast<TWinControl*>(controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))]);
        // Only controls on this form that can take the focus are focused.
        if (w && w->ParentForm() == form && w->CanFocus()) w->SetFocus();
        break;
      }
      case 5: MouseInput(form, WM_LBUTTONDOWN, {pick(300), pick(300)}); break;
      case 6: MouseInput(form, WM_MOUSEMOVE, {pick(300), pick(300)}); break;
      case 7: MouseInput(form, WM_LBUTTONUP, {pick(300), pick(300)}); break;
      default: KeyInput(form, WM_KEYDOWN, VK_TAB); break;
    }
  }
  form->Free();
  // Freeing the form must leave no control holding the capture or the drag.
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(DragSource(), nullptr);
}
