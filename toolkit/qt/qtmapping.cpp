/*
 * Translates toolkit values into Qt terms: cursor numbers into Qt shapes, shortcuts into key
 * sequences, model screen points into Qt global points, and form activation into raising its
 * window or MDI sub-window.
 */
#include "toolkit/qt/qtmapping.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "toolkit/controls/form.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/qt/qtform.h"
#include "toolkit/qt/qtinput.h"

namespace kv {

namespace {
struct TCursorShape {
  TCursor Cursor;
  Qt::CursorShape Shape;
};

constexpr TCursorShape CursorShapes[] = {
    {crDefault, Qt::ArrowCursor},    {crNone, Qt::BlankCursor},          {crArrow, Qt::ArrowCursor},
    {crCross, Qt::CrossCursor},      {crIBeam, Qt::IBeamCursor},         {crSizeNESW, Qt::SizeBDiagCursor},
    {crSizeNS, Qt::SizeVerCursor},   {crSizeNWSE, Qt::SizeFDiagCursor},  {crSizeWE, Qt::SizeHorCursor},
    {crUpArrow, Qt::UpArrowCursor},  {crHourGlass, Qt::WaitCursor},      {crDrag, Qt::DragMoveCursor},
    {crNoDrop, Qt::ForbiddenCursor}, {crHSplit, Qt::SplitHCursor},       {crVSplit, Qt::SplitVCursor},
    {crMultiDrag, Qt::DragCopyCursor}, {crSQLWait, Qt::WaitCursor},      {crNo, Qt::ForbiddenCursor},
    {crAppStart, Qt::BusyCursor},    {crHelp, Qt::WhatsThisCursor},      {crHandPoint, Qt::PointingHandCursor},
    {crSizeAll, Qt::SizeAllCursor},
};
}  // namespace

// Cursors not listed in CursorShapes show as the arrow.
Qt::CursorShape CursorShape(TCursor cursor) {
  for (const TCursorShape& entry : CursorShapes)
    if (entry.Cursor == cursor) return entry.Shape;
  return Qt::ArrowCursor;
}

QKeySequence ToQKeySequence(TShortCut shortCut) {
  // The low byte of the shortcut is the virtual-key code; a code QtKey does not know gives an
  // empty sequence even when modifier bits are set.
  int key = QtKey(shortCut & 0xFF);
  if (!key) return {};
  if (shortCut & scShift) key |= Qt::SHIFT;
  if (shortCut & scCtrl) key |= Qt::CTRL;
  if (shortCut & scAlt) key |= Qt::ALT;
  return QKeySequence(key);
}

QPoint ModelToGlobal(const TControl* control, const TPoint& screenPoint) {
  // A point is first turned into the top form's client coordinates by the model's ScreenToClient,
  // then mapped by Qt from that form's client widget, which adds the frames and menu bars the
  // model does not know about.
  const TControl* top = control;
  while (top && top->Parent()) top = top->Parent();
  auto* topWin = dynamic_cast<const TWinControl*>(top);
  TQtWindowPeer* peer = PeerOf(topWin);
  // Without a windowed top form, the last mouse window stands in; with neither, the point is
  // returned unchanged.
  QWidget* client = peer ? peer->ClientWidget() : MouseWindow();
  if (!client) return {screenPoint.X, screenPoint.Y};
  if (!topWin) topWin = TopControlOf(client);
  TPoint local = topWin ? topWin->ScreenToClient(screenPoint) : screenPoint;
  return client->mapToGlobal(QPoint(local.X, local.Y));
}

void ActivateWindowOf(TCustomForm* form) {
  TFormPeer* peer = FormPeerOf(form);
  if (!peer || !peer->Window()) return;
  // An MDI child is made its area's active sub-window before the window is raised and activated.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(peer->Window()); sub && sub->mdiArea())
    sub->mdiArea()->setActiveSubWindow(sub);
  peer->Window()->raise();
  peer->Window()->activateWindow();
}

}  // namespace kv
