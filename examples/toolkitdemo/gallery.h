#pragma once
// A form that shows one of every standard control, as the designer's windows
// use them.
namespace kv {
class TForm;
}

kv::TForm* CreateGallery();
