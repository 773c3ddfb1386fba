#pragma once
// The screen's logical resolution: 96 pixels per inch unless set otherwise.
// Fonts take it when created; the measurement units convert through it.
namespace kv {

int ScreenPixelsPerInch();
// Values below 1 are ignored.
void SetScreenPixelsPerInch(int pixelsPerInch);

}  // namespace kv
