// The native peer of the status bar: a QStatusBar with a label per panel, or
// the simple text as its message.
#include <QLabel>
#include <QStatusBar>
#include <vector>

#include "toolkit/controls/statusbar.h"
#include "toolkit/qt/nativepeer.h"
#include "toolkit/qt/standardpeers.h"

namespace kv {

namespace {

// Mirrors the panels into QLabels on the QStatusBar, one label per panel in the same order, and
// shows SimpleText as the bar's message in simple mode.
class TStatusBarPeer : public TNativePeer {
public:
  TStatusBarPeer(TStatusBar* bar, QWidget* parent) : TNativePeer(bar, new QStatusBar(parent)), FBar(bar) {
    SyncNow();
  }

protected:
  // The label count is matched first, dropping and adding at the end, and then every label is
  // rewritten from its panel.
  void Sync() override {
    auto* widget = static_cast<QStatusBar*>(Widget());
    widget->setSizeGripEnabled(FBar->SizeGrip());
    TStatusPanels* panels = FBar->Panels();
    while (static_cast<int>(FLabels.size()) > panels->Count()) {
      // Deleting the QLabel also takes it off the status bar.
      delete FLabels.back();
      FLabels.pop_back();
    }
    while (static_cast<int>(FLabels.size()) < panels->Count()) {
      auto* label = new QLabel(widget);
      widget->addWidget(label, 0);
      FLabels.push_back(label);
    }
    for (int i = 0; i < panels->Count(); ++i) {
      TStatusPanel* panel = panels->Items(i);
      QLabel* label = FLabels[static_cast<size_t>(i)];
      label->setText(QString::fromStdString(panel->Text()));
      // Every panel except the last gets a fixed width equal to its Width; the last one has no
      // width limits. For example, with widths 100, 80 and 50, only the first two are fixed.
      bool last = i == panels->Count() - 1;
      label->setMinimumWidth(last ? 0 : panel->Width());
      label->setMaximumWidth(last ? QWIDGETSIZE_MAX : panel->Width());
      label->setFrameShape(panel->Bevel() == TStatusPanelBevel::pbNone ? QFrame::NoFrame : QFrame::Panel);
      // pbNone gives no frame; pbRaised gives a raised panel; any other bevel gives a sunken one.
      label->setFrameShadow(panel->Bevel() == TStatusPanelBevel::pbRaised ? QFrame::Raised : QFrame::Sunken);
      label->setAlignment((panel->Alignment() == TAlignment::taCenter         ? Qt::AlignHCenter
                           : panel->Alignment() == TAlignment::taRightJustify ? Qt::AlignRight
                                                                              : Qt::AlignLeft) |
                          Qt::AlignVCenter);
      // In simple mode all panel labels are hidden, and the message shows instead.
      label->setVisible(!FBar->SimplePanel());
    }
    // The message is shown with no timeout, so it stays until the next Sync.
    if (FBar->SimplePanel()) widget->showMessage(QString::fromStdString(FBar->SimpleText()));
    else widget->clearMessage();
  }

private:
  TStatusBar* FBar;
  std::vector<QLabel*> FLabels;
};

}  // namespace

void RegisterStatusBarPeer() {
  RegisterPeerFactory(TStatusBar::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TStatusBarPeer>(static_cast<TStatusBar*>(c), parent);
  });
}

}  // namespace kv
