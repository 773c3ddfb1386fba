#pragma once
// TControlWidget: the default peer widget of a windowed control. It paints by
// sending WM_ERASEBKGND and WM_PAINT with a canvas on itself, clipped to the
// area to repaint, and passes mouse, key and hint events to the toolkit.
#include <QWidget>

namespace kv {

class TWinControl;

class TControlWidget : public QWidget {
public:
  TControlWidget(TWinControl* control, QWidget* parent);
  TWinControl* Control() const { return FControl; }
  // A transparent window shows its parent and the siblings below it wherever
  // it paints nothing itself (the selection handles over a control).
  void SetTransparent();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

private:
  TWinControl* FControl;
};

}  // namespace kv
