#pragma once
// A shown form to put controls on, with a click at a point of the form.
#include "toolkit/controls/form.h"
#include "toolkit/controls/input.h"

namespace kvtest {

struct FormFixture {
  kv::TForm* Form = kv::TForm::Create(nullptr);
  FormFixture() {
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }
  ~FormFixture() {
    kv::SetCaptureControl(nullptr);
    Form->Free();
  }
  template <typename T>
  T* Add(kv::TRect bounds, kv::TWinControl* parent = nullptr) {
    T* c = T::Create(Form);
    c->SetBoundsRect(bounds);
    c->SetParent(parent ? parent : Form);
    return c;
  }
  void ClickAt(kv::TPoint p) {
    kv::MouseInput(Form, kv::WM_LBUTTONDOWN, p);
    kv::MouseInput(Form, kv::WM_LBUTTONUP, p);
  }
};

}  // namespace kvtest
