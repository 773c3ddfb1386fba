#pragma once
// TChildWinHost: what a report child window asks of the designer around it:
// the insert tools of the main window, its status bar, its dialogs and its
// save commands. Headless, the default host answers "no" to everything and
// opens nothing, so a child window works without a designer.
#include <string>

#include "toolkit/graphics/color.h"

namespace kv {

class TDataSet;
class TFont;
class TKVBand;
class TMDIChild;
class TObject;
class TStaticText;

class TChildWinHost {
public:
  virtual ~TChildWinHost() = default;

  // Pressed state of the main window's band and text tools.
  virtual bool BandToolDown() const { return false; }
  virtual bool TextToolDown() const { return false; }
  // Clicks the arrow tool and presses it: back to select mode.
  virtual void ReturnToSelectMode() {}
  virtual void SetStatusText(const std::string& text) {}

  // The font and colour dialogs, loaded with the value; true when confirmed,
  // with the chosen value written back.
  virtual bool ChooseFont(TFont* font) { return false; }
  virtual bool ChooseColor(TColor& color) { return false; }
  // The text editor and band options dialogs.
  virtual void EditText(TStaticText* text) {}
  virtual void EditBandOptions(TKVBand* band) {}

  // The field a drag from the palette's fields list carries: its name and the
  // dataset it belongs to; false for any other drag source.
  virtual bool DraggedField(TObject* source, std::string& fieldName, TDataSet*& dataset) { return false; }

  // The main window's Save and Save as for this child; true when it was saved.
  virtual bool SaveChild(TMDIChild* child) { return false; }
  virtual bool SaveChildAs(TMDIChild* child) { return false; }
};

// The host in use; never null. Setting nullptr restores the headless host.
TChildWinHost& ChildWinHost();
void SetChildWinHost(TChildWinHost* host);

}  // namespace kv
