#include "tools/render/pngsink.h"

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>

#include "toolkit/core/numbers.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/stream/streamfile.h"

namespace kv {

TPngSink::TPngSink(const std::string& folder, int dpi) : FFolder(folder), FDpi(dpi) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder))
    throw EFCreateError("Cannot create folder " + folder + ": " + (error ? error.message() : "not a folder"));
}

void TPngSink::AddPage(int number, const TMetafile& page, int width, int height) {
  char name[32];
  std::snprintf(name, sizeof name, "page-%03d.png", number);
  TPendingFile& file = FFiles.emplace_back((std::filesystem::path(FFolder) / name).string());
  QImage image(MulDiv(width, FDpi, 96), MulDiv(height, FDpi, 96), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    TCanvas canvas;
    canvas.SetHandle(&painter);
    canvas.StretchDraw({0, 0, image.width(), image.height()}, &page);
    canvas.SetHandle(nullptr);
  }
  // Recorded pages replay scaled to the device's resolution, so the image
  // says its own only once it is drawn.
  image.setDotsPerMeterX(static_cast<int>(FDpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(static_cast<int>(FDpi / 0.0254 + 0.5));
  if (!image.save(QString::fromStdString(file.TempPath()), "PNG"))
    throw EFCreateError("Cannot write file " + file.Target());
}

void TPngSink::Finish() {
  for (TPendingFile& file : FFiles) file.Commit();
}

}  // namespace kv
