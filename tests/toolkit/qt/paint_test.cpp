// Painting and dragging on the real windows.
#include <QImage>
#include <QPixmap>
#include <QScrollBar>

#include "tests/toolkit/qt/qthost_test.h"
#include "toolkit/controls/dragging.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/scrollbox.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/qtconvert.h"

using namespace kv;
using namespace kv::testing;

namespace {

// What the designer drags from its field list: the field's name.
class TFieldDrag : public TDragObject {
public:
  // Holds the dragged field's name; Band's handlers reach it by casting the drag source back to
  // TFieldDrag.
  std::string Field;
};

// Renders the control with PaintTo into a bitmap of its own size, at the origin. Converting to
// RGB32, as the grab is converted too, makes QImage equality compare the pixels rather than the
// formats.
QImage PaintedByPaintTo(TWinControl* control) {
  TBitmap bitmap;
  bitmap.SetSize(control->Width(), control->Height());
  control->PaintTo(bitmap.Canvas(), 0, 0);
  return bitmap.Image().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The label has no widget and is painted by the panel, while Inner has a widget of its own. The
// grab includes Inner's widget, so PaintTo must draw both kinds of child for the images to match.
TEST_F(QtHostTest, ThePeersPixelsEqualPaintToOfTheSameControl) {
  TPanel* panel = AddPanel(Form, "Panel", 10, 10, 160, 90);
  panel->SetCaption("Hello, peers");
  panel->SetBevelInner(TBevelCut::bvLowered);
  panel->SetColor(clInfoBk);
  TLabel* label = TLabel::Create(Form);  // a graphic child, painted by the panel
  label->SetCaption("Label");
  label->SetBounds(4, 4, 60, 16);
  label->SetParent(panel);
  TPanel* inner = AddPanel(panel, "Inner", 100, 50, 50, 30);  // a windowed child of its own
  inner->SetColor(clRed);
  ShowForm(Form);
  QImage grabbed = WidgetOf(panel)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(grabbed, PaintedByPaintTo(panel));
}

TEST_F(QtHostTest, InvalidateAndUpdateRepaintTheChangedArea) {
  TPanel* panel = AddPanel(Form, "Panel", 10, 10, 100, 60);
  ShowForm(Form);
  int paints = 0;
  TWndMethod saved = panel->WindowProc;
  panel->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_PAINT) ++paints;
    saved(m);
  };
  panel->SetColor(clBlue);  // invalidates
  // SetColor only invalidates; Update paints the invalid area at once, so exactly one WM_PAINT has
  // arrived before the check.
  panel->Update();          // and paints now
  EXPECT_EQ(paints, 1);
  QImage grabbed = WidgetOf(panel)->grab().toImage();
  EXPECT_EQ(FromQRgb(grabbed.pixel(6, 30)), clBlue);  // beside the caption
  panel->WindowProc = saved;
}

// The point (60,45) lies both in A, at 20..100 by 25..65 after SetBounds, and in B, at 50..150 by
// 30..90. B was added later and is on top until BringToFront raises A.
TEST_F(QtHostTest, PeersFollowGeometryVisibilityZOrderAndEnabledState) {
  TPanel* a = AddPanel(Form, "A", 10, 10, 100, 60);
  TPanel* b = AddPanel(Form, "B", 50, 30, 100, 60);
  ShowForm(Form);
  a->SetBounds(20, 25, 80, 40);
  EXPECT_EQ(WidgetOf(a)->geometry(), QRect(20, 25, 80, 40));
  EXPECT_EQ(WidgetOf(Form)->childAt(60, 45), WidgetOf(b));
  a->BringToFront();
  EXPECT_EQ(WidgetOf(Form)->childAt(60, 45), WidgetOf(a));
  a->Hide();
  EXPECT_FALSE(WidgetOf(a)->isVisible());
  b->SetEnabled(false);
  EXPECT_FALSE(WidgetOf(b)->isEnabled());
}

// Far's top at 300 lies beyond the box's height of 150, so the vertical bar is needed. Setting the
// bar to 100 scrolls the box and moves each child up by 100, in the model and in the widget alike,
// taking Far from 300 to 200.
TEST_F(QtHostTest, ScrollBarsShowTheRangesAndScrollTheChildren) {
  TScrollBox* box = TScrollBox::Create(Form);
  box->SetBounds(0, 0, 200, 150);
  box->SetParent(Form);
  TPanel* far = AddPanel(box, "Far", 10, 300, 50, 50);
  ShowForm(Form);
  QCoreApplication::processEvents();  // the bars follow the ranges after the children moved
  auto bars = WidgetOf(box)->findChildren<QScrollBar*>();
  QScrollBar* vertical = nullptr;
  for (QScrollBar* bar : bars)
    if (bar->orientation() == Qt::Vertical) vertical = bar;
  ASSERT_NE(vertical, nullptr);
  EXPECT_TRUE(vertical->isVisible());
  EXPECT_EQ(vertical->maximum(), box->VertScrollBar()->MaxPosition());
  vertical->setValue(100);
  EXPECT_EQ(box->VertScrollBar()->Position(), 100);
  EXPECT_EQ(far->Top(), 200);
  EXPECT_EQ(WidgetOf(far)->y(), 200);
}

// The press on the list at (20,20) is form (30,30). A move to (32,32) stays under the drag
// threshold. The move to (40,40) starts the drag over the list, which has no OnDragOver and so
// refuses it. Band starts at (150,10), so (200,50) and (210,60) arrive as (50,40) and (60,50): the
// first OnDragOver comes with state 0 and the next with 2. The release drops at the last point
// without another OnDragOver.
TEST_F(QtHostTest, ADragFromAListOntoAPanelOffersAndDropsTheDraggedItem) {
  TPanel* list = AddPanel(Form, "List", 10, 10, 80, 150);
  list->SetDragMode(TDragMode::dmAutomatic);
  TFieldDrag drag;
  drag.Field = "CUSTNO";
  // OnStartDrag hands out the test's own drag object, so the source seen by Band's handlers is
  // this TFieldDrag.
  list->OnStartDrag = [&](TObject*, TDragObject*& object) { object = &drag; };
  // endedOn starts as the list, so the final check shows that OnEndDrag reported Band as the
  // target.
  TObject* endedOn = list;
  list->OnEndDrag = [&](TObject*, TObject* target, int, int) { endedOn = target; };
  TPanel* band = AddPanel(Form, "Band", 150, 10, 150, 100);
  std::vector<std::string> overs;
  band->OnDragOver = [&](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
    auto* field = dynamic_cast<TFieldDrag*>(source);
    overs.push_back(std::to_string(static_cast<int>(state)) + " " + std::to_string(x) + "," + std::to_string(y) +
                    " " + (field ? field->Field : "?"));
    accept = field != nullptr;
  };
  std::string dropped;
  TPoint droppedAt;
  band->OnDragDrop = [&](TObject*, TObject* source, int x, int y) {
    dropped = static_cast<TFieldDrag*>(source)->Field;
    droppedAt = {x, y};
  };
  ShowForm(Form);
  QWidget* client = WidgetOf(Form);
  QTest::mousePress(WidgetOf(list), Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseMove(client, QPoint(32, 32));  // under the threshold: no drag yet
  EXPECT_FALSE(DragActive());
  QTest::mouseMove(client, QPoint(40, 40));  // over the list, which takes nothing
  EXPECT_TRUE(DragActive());
  EXPECT_EQ(client->cursor().shape(), Qt::ForbiddenCursor);
  QTest::mouseMove(client, QPoint(200, 50));
  EXPECT_EQ(client->cursor().shape(), Qt::DragMoveCursor);
  QTest::mouseMove(client, QPoint(210, 60));
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(210, 60));
  EXPECT_EQ(overs, (std::vector<std::string>{"0 50,40 CUSTNO", "2 60,50 CUSTNO"}));
  EXPECT_EQ(dropped, "CUSTNO");
  EXPECT_EQ(droppedAt, (TPoint{60, 50}));
  EXPECT_EQ(endedOn, band);
  EXPECT_FALSE(DragActive());
}

// DrawFocusRect on the screen canvas inverts the pixels of the frame's outline. The frame corner
// at panel (20,20) is form (30,30), since the panel starts at (10,10), and there each channel
// shows inverted; (60,60), inside the frame, stays as it was. A second identical call inverts the
// same pixels back.
TEST_F(QtHostTest, AFrameDrawnTwiceOnTheScreenCanvasLeavesTheScreenAsItWas) {
  TPanel* panel = AddPanel(Form, "Panel", 10, 10, 200, 150);
  ShowForm(Form);
  QWidget* client = WidgetOf(Form);
  QImage before = client->grab().toImage();
  TCanvas* screen = PlatformHost().ScreenCanvas();
  ASSERT_NE(screen, nullptr);
  TRect frame = Rect(panel->ClientToScreen({20, 20}).X, panel->ClientToScreen({20, 20}).Y,
                     panel->ClientToScreen({120, 80}).X, panel->ClientToScreen({120, 80}).Y);
  screen->DrawFocusRect(frame);
  QCoreApplication::processEvents();
  QImage shown = client->grab().toImage();
  QRgb corner = before.pixel(30, 30);  // the panel's (20, 20)
  EXPECT_EQ(shown.pixel(30, 30), qRgb(255 - qRed(corner), 255 - qGreen(corner), 255 - qBlue(corner)));
  EXPECT_EQ(shown.pixel(60, 60), before.pixel(60, 60));  // inside the frame
  screen->DrawFocusRect(frame);
  QCoreApplication::processEvents();
  EXPECT_EQ(client->grab().toImage(), before);
}

// A pixmap twice the widget's size with a device pixel ratio of 2 receives the widget painted at
// double scale, so model pixel p covers device pixels 2p to 2p+1 in each direction. The sampled
// points include the left edge columns 0 and 1, the right edge 119, the bottom row 79 and inner
// points.
TEST_F(QtHostTest, PeersRenderCrisplyAtADevicePixelRatioOfTwo) {
  TPanel* panel = AddPanel(Form, "Panel", 10, 10, 120, 80);
  panel->SetBevelInner(TBevelCut::bvLowered);
  ShowForm(Form);
  QWidget* widget = WidgetOf(panel);
  QImage single = widget->grab().toImage();
  QPixmap pixmap(widget->size() * 2);
  pixmap.setDevicePixelRatio(2);
  widget->render(&pixmap);
  QImage doubled = pixmap.toImage();
  // Model pixels are device-independent: each covers 2x2 device pixels of
  // its own colour, bevel lines included, with nothing blurred between.
  for (QPoint p : {QPoint(0, 40), QPoint(1, 40), QPoint(119, 40), QPoint(60, 79), QPoint(10, 70)})
    for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
      EXPECT_EQ(doubled.pixel(p * 2 + d), single.pixel(p)) << p.x() << "," << p.y();
}
