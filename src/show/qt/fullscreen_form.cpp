#include "show/qt/fullscreen_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include "platform/random.h"
#include "show/qt/cursor_counter.h"
#include "show/qt/host_embedding.h"
#include "show/qt/input_translation.h"
#include "show/qt/main_thread.h"
#include "show/qt/window_surface.h"

namespace show {

RssPanel::RssPanel(QWidget* parent) : QLabel(parent) {
  setStyleSheet("background: black; color: aqua;");
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  setFont(font);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFixedHeight(21);
  hide();
}

TFullscreenForm::TFullscreenForm(core::Runtime& rt, unsigned long hostWindow)
    : QWidget(nullptr, Qt::FramelessWindowHint),
      Slides(rt, std::make_shared<QtMainThread>(), *this),
      rt_(rt),
      hostWindow_(hostWindow) {
  setWindowTitle("    ");
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  rssPanel = new RssPanel(this);
  // FormCreate
  platform::random::Randomize();
}

TFullscreenForm::~TFullscreenForm() {
  qApp->removeEventFilter(this);
  FormClose();
}

void TFullscreenForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rssPanel->setGeometry(0, height() - rssPanel->height(), width(), rssPanel->height());
  rssPanel->raise();
}

void TFullscreenForm::ShowPanel(const std::string& text) {
  rssPanel->setText(QString::fromStdString(text));
  rssPanel->show();
  rssPanel->raise();
}

void TFullscreenForm::HidePanel() { rssPanel->hide(); }

void TFullscreenForm::ShowMessage(const std::string& text) {
  QMessageBox::critical(nullptr, QString(), QString::fromStdString(text));
}

void TFullscreenForm::SetScreenSaverRunning(bool closing, bool cursorToo) {
  if (closing || rt_.HostWindow != 0) {
    saverSuspension_.SetRunning(false);
    if (cursorToo) ShowCursor(true);
  } else {
    saverSuspension_.SetRunning(true);
    if (cursorToo) ShowCursor(false);
  }
}

void TFullscreenForm::FormShow() {
  qApp->installEventFilter(this);
  SetScreenSaverRunning(false, !rt_.SaverSetting.ShowCursor);

  if (hostWindow_ != 0) {
    // Drawn into the host's window, which the host sizes and places (one saver per monitor).
    // A host window that does not exist leaves nothing to draw in: the show ends at once.
    if (!EmbedInHostWindow(*this, static_cast<platform::WindowId>(hostWindow_))) {
      FormClose();
      return;
    }
  } else {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (QScreen* primary = QGuiApplication::primaryScreen()) setGeometry(primary->geometry());
    showFullScreen();
    if (QGuiApplication::screens().size() > 1) Covers.Create();
  }

  Slides.Open(
      [this] {
        std::vector<std::unique_ptr<TransitionSurface>> surfaces;
        for (const auto& cover : Covers.Windows()) surfaces.push_back(SurfaceFillingWindow(*cover));
        return surfaces;
      },
      [this] { return SurfaceFillingWindow(*this); });
  rssPanel->raise();
  activateWindow();
  Slides.StartNews();
}

bool TFullscreenForm::eventFilter(QObject* watched, QEvent* event) {
  // Input reaches the application once through the window it arrives at; the widgets inside
  // get it afterwards, so looking at window deliveries sees each message exactly once.
  if (!watched->isWindowType()) return false;
  const auto message = TranslateInputEvent(*event);
  return message && ApplicationEvents1Message(*message);
}

bool TFullscreenForm::ApplicationEvents1Message(const WinMessage& message) {
  if (closed_) return false;
  const Slideshow::InputOutcome outcome = Slides.ApplicationEvents1Message(message);
  if (outcome.exit) TryExit();
  return outcome.handled;
}

void TFullscreenForm::TryExit() {
  Slides.ShowStopping = true;
  // Through the platform window: changing a shown widget's flags would hide and re-create it.
  if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, false);
  ShowCursor(true);
  close();
  if (!rt_.SaverSetting.ShowCursor) ShowCursor(false);
  rt_.MouseMoveAllowance = 20;
}

void TFullscreenForm::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TFullscreenForm::FormClose() {
  if (closed_) return;
  closed_ = true;
  SetScreenSaverRunning(true, true);
  if (rt_.RunMode == core::rmShow || rt_.PackagedExe) hide();
  Slides.Close([this] { Covers.Free(); });
  // The show's window is the main window: its close ends the program, also when it lives
  // inside a host's window and so is no top-level window of ours.
  QCoreApplication::exit(0);
}

}  // namespace show
