#pragma once
// Hints: a control's Hint is "short|long". The short part shows as a tooltip
// where ShowHint applies; the long part becomes Application.Hint on hover.
class QWidget;
class QPoint;

namespace kv {

// Shows the tooltip of the control under pos (widget coordinates), or hides it.
void ShowHintAt(QWidget* widget, const QPoint& pos, const QPoint& globalPos);

}  // namespace kv
