// Native peers of the text controls: edit, memo and spin edit.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <climits>

#include "toolkit/controls/edit.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/qt/nativepeer.h"
#include "toolkit/qt/standardpeers.h"

namespace kv {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// What the user typed becomes the model's text (raising OnChange once) and
// marks it modified.
void Typed(TCustomEdit* edit, const QString& text) {
  edit->SetText(text.toStdString());
  edit->SetModified(true);
}

class TEditPeer : public TNativePeer {
public:
  TEditPeer(TEdit* edit, QWidget* parent) : TNativePeer(edit, new QLineEdit(parent)), FEdit(edit) {
    auto* widget = static_cast<QLineEdit*>(Widget());
    // textEdited fires only for edits by the user, not for setText in Sync, so writing the model's
    // text to the widget does not come back here as typing.
    QObject::connect(widget, &QLineEdit::textEdited, [this](const QString& text) {
      FromUser([this, text] { Typed(FEdit, text); });
    });
    ForwardKeys(widget);
    // Runs Sync once, so the new widget starts with the control's text, read-only state, frame and
    // length limit.
    SyncNow();
  }

protected:
  void Sync() override {
    auto* widget = static_cast<QLineEdit*>(Widget());
    // The text is set only when it differs, because QLineEdit::setText moves the cursor to the end
    // and clears the undo history, which would disturb the user on every sync.
    if (widget->text() != Text(FEdit->Text())) widget->setText(Text(FEdit->Text()));
    widget->setReadOnly(FEdit->ReadOnly());
    widget->setFrame(FEdit->BorderStyle() == TBorderStyle::bsSingle);
    // A MaxLength of zero or less means no limit in the model; 32767 is QLineEdit's own default
    // maximum.
    widget->setMaxLength(FEdit->MaxLength() > 0 ? FEdit->MaxLength() : 32767);
  }

private:
  TEdit* FEdit;
};

class TMemoPeer : public TNativePeer {
public:
  TMemoPeer(TMemo* memo, QWidget* parent) : TNativePeer(memo, new QPlainTextEdit(parent)), FMemo(memo) {
    auto* widget = static_cast<QPlainTextEdit*>(Widget());
    // Unlike textEdited, textChanged also fires for setPlainText; those calls happen inside
    // SyncNow with signals blocked, and FromUser drops anything that arrives while syncing.
    QObject::connect(widget, &QPlainTextEdit::textChanged, [this, widget] {
      FromUser([this, widget] { Typed(FMemo, widget->toPlainText()); });
    });
    // In a scroll area the mouse events go to the viewport, not to the QPlainTextEdit, so the
    // forwarder is installed there.
    ForwardMouse(widget->viewport());
    ForwardKeys(widget);
    SyncNow();
  }

protected:
  void Sync() override {
    auto* widget = static_cast<QPlainTextEdit*>(Widget());
    if (widget->toPlainText() != Text(FMemo->Text())) widget->setPlainText(Text(FMemo->Text()));
    widget->setReadOnly(FMemo->ReadOnly());
    widget->setLineWrapMode(FMemo->WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    TScrollStyle bars = FMemo->ScrollBars();
    // A style that names a bar keeps it always shown; any other bar appears only when the content
    // overflows and is never hidden outright.
    auto policy = [](bool shown) { return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded; };
    widget->setHorizontalScrollBarPolicy(
        policy(bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth));
    widget->setVerticalScrollBarPolicy(policy(bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth));
    // With WantTabs off, Tab moves the focus out of the memo instead of inserting a tab character.
    widget->setTabChangesFocus(!FMemo->WantTabs());
    widget->setFrameShape(FMemo->BorderStyle() == TBorderStyle::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
  }

private:
  TMemo* FMemo;
};

class TSpinEditPeer : public TNativePeer {
public:
  TSpinEditPeer(TSpinEdit* spin, QWidget* parent) : TNativePeer(spin, new QSpinBox(parent)), FSpin(spin) {
    auto* widget = static_cast<QSpinBox*>(Widget());
    // valueChanged fires for arrow steps and typed numbers alike, and each value goes to the model
    // and marks it modified.
    QObject::connect(widget, &QSpinBox::valueChanged, [this](int value) {
      FromUser([this, value] {
        FSpin->SetValue(value);
        FSpin->SetModified(true);
      });
    });
    ForwardKeys(widget);
    SyncNow();
  }

protected:
  void Sync() override {
    auto* widget = static_cast<QSpinBox*>(Widget());
    // Equal limits mean none.
    bool limited = FSpin->MinValue() != FSpin->MaxValue();
    // The limits are put in order first: MinValue 10 and MaxValue 1 give the range 1 to 10, while
    // MinValue 5 and MaxValue 5 give the whole int range.
    widget->setRange(limited ? std::min(FSpin->MinValue(), FSpin->MaxValue()) : INT_MIN,
                     limited ? std::max(FSpin->MinValue(), FSpin->MaxValue()) : INT_MAX);
    widget->setSingleStep(FSpin->Increment());
    widget->setReadOnly(FSpin->ReadOnly());
    // The value is set after setRange, so QSpinBox clamps it to the new limits rather than the old
    // ones.
    if (widget->value() != FSpin->Value()) widget->setValue(FSpin->Value());
  }

private:
  TSpinEdit* FSpin;
};

}  // namespace

void RegisterEditPeers() {
  // Each factory creates the peer for one control class; static_cast relies on the control passed
  // in being of the class it was registered with.
  RegisterPeerFactory(TEdit::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TEditPeer>(static_cast<TEdit*>(c), parent);
  });
  RegisterPeerFactory(TMemo::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TMemoPeer>(static_cast<TMemo*>(c), parent);
  });
  RegisterPeerFactory(TSpinEdit::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TSpinEditPeer>(static_cast<TSpinEdit*>(c), parent);
  });
}

}  // namespace kv
