#pragma once
// TKVWinProcs: watches every message of a control and of all controls below it,
// before and after the control's own handling, by replacing each watched
// control's WindowProc with a section's procedure. Controls inserted into a
// watched container are picked up as they arrive.
#include <memory>

#include "toolkit/core/collection.h"
#include "toolkit/core/component.h"
#include "toolkit/core/event.h"

namespace kv {

class TControl;
class TStrings;
class TStringList;
class TKVWinProcs;
struct TMessage;

using TKVMsgEvent = TEvent<TControl*, TMessage&>;
// Sender is the child being inserted or removed; Action arrives true, false vetoes.
using TKVWinEvent = TEvent<TControl*, TMessage&, bool&>;

class TWinProcSection : public TCollectionItem {
  KV_CLASS(TWinProcSection, TCollectionItem)
public:
  explicit TWinProcSection(TCollection* collection);
  ~TWinProcSection() override;

  TControl* Control() const { return FControl; }
  // Hands the held control its procedure back and takes over the new one.
  void SetControl(TControl* control);
  // The replacement dispatch procedure of the watched control.
  void WndProc(TMessage& message);
  // The control is being destroyed: forget it without touching it.
  void DropControl();

  struct THookLink;

private:
  TKVWinProcs* WinProcs() const;
  void ReleaseControl();

  TControl* FControl = nullptr;
  // Shared with the procedure installed on the control, so that a hook laid
  // over this one later keeps a valid procedure after this section is gone.
  std::shared_ptr<THookLink> FLink;
};

class TWinProcSections : public TCollection {
  KV_CLASS(TWinProcSections, TCollection)
public:
  TWinProcSections();

  // Adds the control and everything below it; nullptr when the control is
  // refused or already watched.
  TWinProcSection* Add(TControl* control);
  int IndexofControl(const TControl* control) const;
  TWinProcSection* Items(int index) const;
  TControl* Controls(int index) const;

  TKVWinProcs* WinProcs() const { return FWinProcs; }
  void SetWinProcs(TKVWinProcs* winProcs) { FWinProcs = winProcs; }

private:
  TKVWinProcs* FWinProcs = nullptr;
};

class TKVWinProcs : public TComponent {
  KV_CLASS(TKVWinProcs, TComponent)
public:
  explicit TKVWinProcs(TComponent* owner);
  ~TKVWinProcs() override;

  TKVMsgEvent OnBeforeMsg;
  TKVMsgEvent OnAfterMsg;
  TKVWinEvent OnAdd;
  TKVWinEvent OnDelete;

  TWinProcSections* Sections() const { return FSections.get(); }
  TStrings* NoUseControl() const;
  void SetNoUseControl(TStrings* list);
  // False for nil and for controls whose name or class name is listed.
  bool UseControl(TControl* control) const;
  // Restores every watched control, then watches control and everything below it.
  void Init(TControl* control);

  void Notification(TComponent* component, TOperation operation) override;

private:
  friend class TWinProcSection;
  void ClearSections();

  std::unique_ptr<TWinProcSections> FSections;
  std::unique_ptr<TStringList> FNoUseControl;
};

}  // namespace kv
