/*
 * Keeps one screen-sized mask bitmap that callers draw on through QtScreenCanvas, and for each
 * visible form a transparent overlay that difference-blends the mask onto the form's client area.
 * Each call to QtScreenCanvas queues at most one RefreshScreenOverlays on the event loop, which
 * creates or reuses overlays, sizes and raises them, and repaints them. ReleaseScreenCanvas
 * deletes the overlays and the mask; the next QtScreenCanvas call starts again with a black mask.
 */
#include "toolkit/qt/qtscreencanvas.h"

#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/screen.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/qt/qtform.h"

namespace kv {

namespace {
// Null until the first QtScreenCanvas call and again after ReleaseScreenCanvas.
std::unique_ptr<TBitmap> gMask;
// True while a refresh is queued, so a burst of drawing posts only one refresh.
bool gRefreshPosted = false;

// Inverts the form's pixels where the mask is set, over everything in the client.
class TOverlay : public QWidget {
public:
  TOverlay(TCustomForm* form, QWidget* client) : QWidget(client), FForm(form) {
    // Clicks pass through the overlay to the widgets below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  TCustomForm* Form() const { return FForm; }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!gMask) return;
    QPainter painter(this);
    // An MDI frame leaves its children's area to their own overlays.
    if (TFormPeer* peer = FormPeerOf(FForm); peer && peer->MdiArea())
      painter.setClipRegion(QRegion(rect()) - QRegion(peer->MdiArea()->geometry()));
    // Difference with black leaves a pixel as it is, and with white inverts it, so only the set
    // parts of the mask show.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    TPoint origin = FForm->ClientOrigin();
    // The source rectangle starts at the client's screen origin. For example, a client at (100,50)
    // sized 300x200 reads mask pixels (100,50) to (400,250).
    painter.drawImage(QPoint(0, 0), gMask->Image(), QRect(origin.X, origin.Y, width(), height()));
  }

private:
  TCustomForm* FForm;
};

// An entry becomes null when Qt deletes its overlay along with the client widget;
// RefreshScreenOverlays prunes those entries.
std::vector<QPointer<TOverlay>>& Overlays() {
  static std::vector<QPointer<TOverlay>> overlays;
  return overlays;
}

// An overlay is reused only for the same form and the same client widget; a new client widget gets
// a new overlay.
TOverlay* OverlayOf(TCustomForm* form, QWidget* client) {
  for (const auto& overlay : Overlays())
    if (overlay && overlay->Form() == form && overlay->parentWidget() == client) return overlay;
  auto* overlay = new TOverlay(form, client);
  Overlays().push_back(overlay);
  return overlay;
}
}  // namespace

TCanvas* QtScreenCanvas() {
  if (!gMask) {
    gMask = std::make_unique<TBitmap>();
    // The mask takes the screen size at the moment it is created.
    QImage black(Screen().Width(), Screen().Height(), QImage::Format_RGB32);
    black.fill(Qt::black);
    gMask->SetImage(black);
  }
  // Without a QCoreApplication instance, nothing is posted and the overlays stay as they were.
  if (!gRefreshPosted && QCoreApplication::instance()) {
    gRefreshPosted = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { RefreshScreenOverlays(); }, Qt::QueuedConnection);
  }
  return gMask->Canvas();
}

void RefreshScreenOverlays() {
  gRefreshPosted = false;
  std::erase_if(Overlays(), [](const QPointer<TOverlay>& overlay) { return overlay.isNull(); });
  if (!gMask) return;
  for (int i = 0; i < Screen().FormCount(); ++i) {
    TCustomForm* form = Screen().Forms(i);
    TFormPeer* peer = FormPeerOf(form);
    // Hidden forms, and forms without a peer or client widget, are skipped, and any overlay they
    // have is left untouched.
    if (!form->Visible() || !peer || !peer->ClientWidget()) continue;
    TOverlay* overlay = OverlayOf(form, peer->ClientWidget());
    overlay->setGeometry(peer->ClientWidget()->rect());
    // The overlay is sized and raised on every refresh, since the client may have resized or
    // raised children since the last one.
    overlay->raise();
    overlay->show();
    overlay->update();
  }
}

void ReleaseScreenCanvas() {
  // Entries that are already null are skipped, because data() gives nullptr.
  for (const auto& overlay : Overlays()) delete overlay.data();
  Overlays().clear();
  gMask.reset();
}

}  // namespace kv
