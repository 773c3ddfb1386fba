// Native peers of the button-like controls: push button, check box, radio
// group and group box.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>

#include "toolkit/controls/button.h"
#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/groupbox.h"
#include "toolkit/controls/radiogroup.h"
#include "toolkit/core/strings.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/qtconvert.h"
#include "toolkit/qt/standardpeers.h"
#include "toolkit/qt/nativepeer.h"

namespace kv {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

class TButtonPeer : public TNativePeer {
public:
  TButtonPeer(TButton* button, QWidget* parent) : TNativePeer(button, new QPushButton(parent)), FButton(button) {
    auto* widget = static_cast<QPushButton*>(Widget());
    // With autoDefault off, a focused button does not become the default; only the control's
    // Default property sets that, in Sync.
    widget->setAutoDefault(false);
    // A click on the native button is passed to the control's Click inside FromUser.
    QObject::connect(widget, &QPushButton::clicked, [this] { FromUser([this] { FButton->Click(); }); });
    ForwardKeys(widget);
    // SyncNow copies the control's current state into the new widget.
    SyncNow();
  }

protected:
  void Sync() override {
    auto* widget = static_cast<QPushButton*>(Widget());
    widget->setText(Text(FButton->Caption()));
    widget->setDefault(FButton->Default());
  }

private:
  TButton* FButton;
};

class TCheckBoxPeer : public TNativePeer {
public:
  TCheckBoxPeer(TCheckBox* box, QWidget* parent) : TNativePeer(box, new QCheckBox(parent)), FBox(box) {
    auto* widget = static_cast<QCheckBox*>(Widget());
    QObject::connect(widget, &QCheckBox::clicked, [this, widget] {
      FromUser([this, widget] {
        // The state Qt has just moved to is stored on the control; anything other than checked or
        // partially checked is stored as unchecked.
        switch (widget->checkState()) {
          case Qt::Checked: FBox->SetState(TCheckBoxState::cbChecked); break;
          case Qt::PartiallyChecked: FBox->SetState(TCheckBoxState::cbGrayed); break;
          default: FBox->SetState(TCheckBoxState::cbUnchecked); break;
        }
      });
    });
    ForwardKeys(widget);
    SyncNow();
  }

protected:
  void Sync() override {
    auto* widget = static_cast<QCheckBox*>(Widget());
    widget->setText(Text(FBox->Caption()));
    // Tristate stays on while the control is grayed, even when AllowGrayed is off, so that the
    // partially checked state set just below can be shown.
    widget->setTristate(FBox->AllowGrayed() || FBox->State() == TCheckBoxState::cbGrayed);
    widget->setCheckState(FBox->State() == TCheckBoxState::cbChecked   ? Qt::Checked
                          : FBox->State() == TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                                      : Qt::Unchecked);
    // taLeftJustify puts the caption on the left of the box by laying the widget out right to
    // left.
    widget->setLayoutDirection(FBox->Alignment() == TAlignment::taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
  }

private:
  TCheckBox* FBox;
};

// A radio group: a group box with a grid of radio buttons, column by column.
class TRadioGroupPeer : public TNativePeer {
public:
  TRadioGroupPeer(TRadioGroup* group, QWidget* parent)
      : TNativePeer(group, new QGroupBox(parent)), FGroup(group), FButtons(new QButtonGroup(Widget())) {
    new QGridLayout(Widget());
    QObject::connect(FButtons, &QButtonGroup::idClicked, [this](int id) {
      FromUser([this, id] { FGroup->SetItemIndex(id); });
    });
    ForwardKeys(Widget());
    SyncNow();
  }

protected:
  void Sync() override {
    auto* box = static_cast<QGroupBox*>(Widget());
    box->setTitle(Text(FGroup->Caption()));
    TStrings* items = FGroup->Items();
    // The buttons are rebuilt only when the item count, the column count or any caption differs;
    // otherwise the existing buttons are kept.
    bool same = FButtons->buttons().size() == items->Count() && FColumns == FGroup->Columns();
    for (int i = 0; same && i < items->Count(); ++i) same = FButtons->button(i)->text() == Text(items->Strings(i));
    if (!same) Rebuild();
    // The blocker silences the group's signals while checks are set from the control, so nothing
    // is reported back to it.
    QSignalBlocker blocker(FButtons);
    FButtons->setExclusive(false);  // so that no button may be checked
    // Button ids are the item indexes assigned in Rebuild, so at most the button matching
    // ItemIndex is checked.
    for (QAbstractButton* b : FButtons->buttons()) b->setChecked(FButtons->id(b) == FGroup->ItemIndex());
    FButtons->setExclusive(true);
  }

private:
  void Rebuild() {
    auto* layout = static_cast<QGridLayout*>(Widget()->layout());
    for (QAbstractButton* b : FButtons->buttons()) {
      FButtons->removeButton(b);
      // Each button is taken out of the group before it is deleted, and deleting it also removes
      // it from the grid.
      delete b;
    }
    FColumns = FGroup->Columns();
    int count = FGroup->Items()->Count();
    // Rounding up fills each column before starting the next: 5 items in 2 columns give 3 rows,
    // with items 0 to 2 in column 0 and items 3 and 4 in column 1.
    int rows = (count + FColumns - 1) / FColumns;
    for (int i = 0; i < count; ++i) {
      auto* button = new QRadioButton(Text(FGroup->Items()->Strings(i)), Widget());
      FButtons->addButton(button, i);
      layout->addWidget(button, i % rows, i / rows);
      // Widgets added to a parent that is already visible stay hidden until they are shown.
      button->show();
    }
  }

  TRadioGroup* FGroup;
  QButtonGroup* FButtons;
  int FColumns = 0;
};

// The children of a native group box: graphic controls (labels) are painted
// by the toolkit on a transparent layer over the box; windowed ones get their
// own peers inside it.
class TGroupBoxClient : public QWidget {
public:
  TGroupBoxClient(TWinControl* control, QWidget* box) : QWidget(box), FControl(control) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    // A toolkit canvas wraps this widget's painter for this paint only. It is clipped to the
    // damaged rectangle and its handle is cleared before the painter goes out of scope.
    Guarded([&] {
      TCanvas canvas;
      canvas.SetHandle(&painter);
      canvas.IntersectClipRect(FromQRect(event->rect()));
      // The canvas address travels as the message parameter.
      FControl->Perform(WM_PAINT, reinterpret_cast<intptr_t>(&canvas));
      canvas.SetHandle(nullptr);
    });
  }

private:
  TWinControl* FControl;
};

class TGroupBoxPeer : public TNativePeer {
public:
  TGroupBoxPeer(TGroupBox* group, QWidget* parent) : TNativePeer(group, new QGroupBox(parent)), FGroup(group) {
    // The client covers the whole box, and ClientWidget hands it out as the parent for the
    // control's children.
    FClient = new TGroupBoxClient(group, Widget());
    FClient->setGeometry(0, 0, group->Width(), group->Height());
    FClient->show();
    SyncNow();
  }
  QWidget* ClientWidget() const override { return FClient; }
  void BoundsChanged() override {
    TNativePeer::BoundsChanged();
    // The client is resized with the box so that painted children cover its full area.
    FClient->setGeometry(0, 0, FGroup->Width(), FGroup->Height());
  }
  void Invalidate(const TRect& rect, bool erase) override {
    TNativePeer::Invalidate(rect, erase);
    // The repaint also goes to the client, because toolkit-painted children draw on it rather than
    // on the box.
    FClient->update(ToQRect(rect));
  }

protected:
  void Sync() override { static_cast<QGroupBox*>(Widget())->setTitle(Text(FGroup->Caption())); }

private:
  TGroupBox* FGroup;
  QWidget* FClient;
};

}  // namespace

void RegisterButtonPeers() {
  // Each factory ties a toolkit class to its peer. The static cast relies on the factory being
  // chosen by that class.
  RegisterPeerFactory(TButton::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TButtonPeer>(static_cast<TButton*>(c), parent);
  });
  RegisterPeerFactory(TCheckBox::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TCheckBoxPeer>(static_cast<TCheckBox*>(c), parent);
  });
  RegisterPeerFactory(TRadioGroup::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TRadioGroupPeer>(static_cast<TRadioGroup*>(c), parent);
  });
  RegisterPeerFactory(TGroupBox::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TGroupBoxPeer>(static_cast<TGroupBox*>(c), parent);
  });
}

}  // namespace kv
