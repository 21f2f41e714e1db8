#include "show/qt/preview_forms.h"

#include <QMessageBox>
#include <QPixmap>
#include <QCoreApplication>

#include "core/file_helpers.h"
#include "core/media_entries.h"
#include "platform/foreign_window.h"
#include "show/qt/host_embedding.h"
#include "show/qt/main_thread.h"
#include "show/qt/window_surface.h"

namespace show {

bool StaticPreviewApplies(core::Runtime& rt) {
  auto& s = rt.SaverSetting;
  return s.Build_UseStaticPreview && core::ResolveMediaEntry(rt, s.Build_StaticImage);
}

PreviewWindowBase::PreviewWindowBase(core::Runtime& rt, int designedWidth, int designedHeight,
                                     const char* caption)
    : rt_(rt) {
  setWindowTitle(caption);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  resize(designedWidth, designedHeight);
}

void PreviewWindowBase::ShowInHost() {
  if (rt_.HostWindow == 0) {
    show();
    return;
  }
  // A host that does not exist leaves nothing to show: the preview ends at once.
  if (!EmbedInHostWindow(*this, rt_.HostWindow)) return;
  // The host's dialog destroys its window when it is done with the preview: end with it.
  connect(&hostWatch_, &QTimer::timeout, this, [this] {
    if (!platform::WindowExists(rt_.HostWindow)) QCoreApplication::exit(0);
  });
  hostWatch_.start(500);
}

TPreviewForm::TPreviewForm(core::Runtime& rt)
    : PreviewWindowBase(rt, 517, 392, "PreviewForm"), Slides(rt, std::make_shared<QtMainThread>(), *this) {}

void TPreviewForm::FormShow() {
  ShowInHost();
  if (isVisible()) Slides.OpenPreview(SurfaceFillingWindow(*this));
}

void TPreviewForm::ShowMessage(const std::string& text) {
  QMessageBox::critical(nullptr, QString(), QString::fromStdString(text));
}

TCommercePreviewForm::TCommercePreviewForm(core::Runtime& rt)
    : PreviewWindowBase(rt, 696, 480, "CommercePreviewForm") {
  Image1 = new QLabel(this);
  Image1->setGeometry(4, 4, 152, 112);
  Image1->setScaledContents(true);
}

void TCommercePreviewForm::FormShow() {
  ShowInHost();
  // Read by its bytes: a name written on Windows need not be UTF-8, which a QString assumes.
  std::string bytes;
  QPixmap picture;
  if (core::ReadWholeFile(rt_.SaverSetting.Build_StaticImage, bytes) &&
      picture.loadFromData(QByteArray::fromStdString(bytes)))
    Image1->setPixmap(picture);
}

}  // namespace show
