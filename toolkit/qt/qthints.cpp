/*
 * Finds the control under a point of a Qt widget by hit-testing the form's client coordinates,
 * then shows that control's short hint as a Qt tooltip or hides the tooltip when there is none.
 */
#include "toolkit/qt/qthints.h"

#include <QToolTip>
#include <QWidget>

#include "toolkit/controls/input.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/qt/qtinput.h"

namespace kv {

void ShowHintAt(QWidget* widget, const QPoint& pos, const QPoint& globalPos) {
  TWinControl* top = TopControlOf(widget);
  QWidget* client = TopClientWidget(widget);
  if (!top || !client) return;
  // The point goes through global coordinates because pos is relative to widget, which may sit
  // nested inside the form's client widget.
  QPoint p = client->mapFromGlobal(widget->mapToGlobal(pos));
  TControl* control = FindMouseTarget(top, {p.x(), p.y()});
  std::string hint = control && control->ShowHint() ? GetShortHint(control->Hint()) : std::string();
  if (hint.empty())
    QToolTip::hideText();
  else
    QToolTip::showText(globalPos, QString::fromStdString(hint), widget);
}

}  // namespace kv
