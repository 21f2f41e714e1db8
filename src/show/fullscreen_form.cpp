/*
 * Runs the full-screen show from opening to close. FormShow opens the window or embeds it in a
 * host's, then sets up the picture runner and starts music and news. An event filter on the whole
 * application turns input into messages that change the picture, switch the status line or end the
 * show. The runners call back into the form, which writes on one panel; its Tag is 1 for the
 * status line and 100 for the download notice. FormClose takes everything down once, whichever way
 * the end comes.
 */
#include "show/fullscreen_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <QWindow>

#include <algorithm>

#include "core/media_entries.h"
#include "harvest/web_harvest.h"
#include "show/cursor_counter.h"
#include "show/host_embedding.h"
#include "show/qt_input_translation.h"
#include "show/show_stopping.h"
#include "show/status_line.h"
#include "platform/random.h"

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
    : QWidget(nullptr, Qt::FramelessWindowHint), rt_(rt), hostWindow_(hostWindow) {
  setWindowTitle("    ");
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  rssPanel = new RssPanel(this);
  MouseTimer = new QTimer(this);
  // The allowance that DecideInput is given goes back to 20 every second.
  connect(MouseTimer, &QTimer::timeout, this, [this] { rt_.MouseMoveAllowance = 20; });
  MouseTimer->start(1000);
  // FormCreate
  platform::random::Randomize();
  rt_.MouseMoveAllowance = 20;
}

TFullscreenForm::~TFullscreenForm() {
  // The filter goes first, so that no event reaches a form being torn down. The application object
  // must still exist here.
  qApp->removeEventFilter(this);
  FormClose();
}

void TFullscreenForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panel spans the bottom edge: in a window 1080 high it starts at 1059.
  rssPanel->setGeometry(0, height() - rssPanel->height(), width(), rssPanel->height());
  rssPanel->raise();
}

// Inside a host's window the show does not claim to be the running saver, so starting there takes
// the same branch as closing.
void TFullscreenForm::SetScreenSaverRunning(bool closing, bool cursorToo) {
  if (closing || rt_.HostWindow != 0) {
    saverSuspension_.SetRunning(false);
    if (cursorToo) ShowCursor(true);
  } else {
    saverSuspension_.SetRunning(true);
    if (cursorToo) ShowCursor(false);
  }
}

// Starts the show. The filter is in place before the window appears, and a failed embedding leaves
// through FormClose before any runner exists.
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
    // Full screen covers the screen the window is on, so it is moved to the primary one first.
    if (QScreen* primary = QGuiApplication::primaryScreen()) setGeometry(primary->geometry());
    showFullScreen();
    if (QGuiApplication::screens().size() > 1) {
      Covers.Create();
      // Each cover gets a runner of its own with this setting; without it the covers get none. The
      // show keys act on MainRunner only.
      if (rt_.SaverSetting.ImageSameMonitor) {
        for (const auto& cover : Covers.Windows()) {
          auto runner = std::make_unique<TRunOrvanescreen>(rt_, cover.get(), false);
          runner->OnTickEnd = [this] { UpdateStatusLine(); };
          runner->ShowHarvestNotice = [this] { ShowHarvestNotice(); };
          runner->Surface->Engine().SetThreaded(true);
          runner->Surface->Execute();
          coverRunners_.push_back(std::move(runner));
        }
      }
    }
  }

  if (Companions.StartBackgroundMusic) Companions.StartBackgroundMusic();
  if (MainRunner) {
    MainRunner->Surface->Execute();
  } else {
    MainRunner = std::make_unique<TRunOrvanescreen>(rt_, this, false);
    MainRunner->OnTickStart = [this] { ClearHarvestNotice(); };
    MainRunner->OnTickEnd = [this] { UpdateStatusLine(); };
    MainRunner->ShowHarvestNotice = [this] { ShowHarvestNotice(); };
    MainRunner->Surface->Engine().SetThreaded(true);
  }
  rssPanel->raise();
  activateWindow();
  if (Companions.StartNews) Companions.StartNews();
}

ExitSwitches TFullscreenForm::Switches() const {
  const auto& s = rt_.SaverSetting;
  return {s.MouseMove, s.MousePress, s.KeyboardPress, s.ShowCursor, s.OnlyEscKeyExit};
}

bool TFullscreenForm::eventFilter(QObject* watched, QEvent* event) {
  // Input reaches the application once through the window it arrives at; the widgets inside
  // get it afterwards, so looking at window deliveries sees each message exactly once.
  if (!watched->isWindowType()) return false;
  const auto message = TranslateInputEvent(*event);
  // True keeps the event from going any further.
  return message && ApplicationEvents1Message(*message);
}

// Acts on what DecideInput found, the show key before the exit. Input that arrives once the form
// is hidden or closed is left alone.
bool TFullscreenForm::ApplicationEvents1Message(const WinMessage& message) {
  if (!isVisible() || closed_) return false;
  const InputDecision d = DecideInput(message, Switches(), rt_.MouseMoveAllowance, Companions.HandleNewsInput);
  if (d.showKey) RunShowKey(message.wParam);
  // Input taken by the news also switches the status line off.
  if (d.newsTook) rssPanel->Tag = 0;
  if (d.exit) TryExit();
  return d.handled;
}

void TFullscreenForm::RunShowKey(std::uint32_t key) {
  if (!MainRunner) return;
  TOrvanescreen& surface = *MainRunner->Surface;
  auto& s = rt_.SaverSetting;
  switch (key) {
    case vk::kPause:
      // Pause works as a switch: manual mode stops the timer and so holds the picture, and the
      // next press starts it again.
      if (surface.Engine().Manual()) {
        surface.Engine().SetManual(false);
        MainRunner->PictureTimer->start();
      } else {
        surface.Engine().SetManual(true);
        MainRunner->PictureTimer->stop();
      }
      break;
    case vk::kPrior:
      PreviousPicture();
      break;
    case vk::kNext:
      ShowNextNow();
      break;
    case vk::kEnd:
    case vk::kHome:
      ShowListEntry(key == vk::kEnd);
      break;
    case vk::kInsert:
      // Any order other than 0, so also 2, goes back to 0.
      s.ImageSequence = s.ImageSequence == 0 ? 1 : 0;
      UpdateStatusLine();
      break;
    case vk::kDelete: {
      auto& list = s.PictureList;
      const int at = MainRunner->IndexOfCurrentFile();
      // Only the list loses the entry, the file itself is not touched. A negative index means the
      // picture is not in the list; the show still moves on.
      if (at >= 0) list.erase(list.begin() + at);
      ShowNextNow();
      break;
    }
    case vk::kF1:
      // Anything but 1 turns the status line on, also the 100 of a download notice, which it then
      // replaces.
      rssPanel->Tag = rssPanel->Tag == 1 ? 0 : 1;
      UpdateStatusLine();
      break;
    case vk::kOemPlus:
      ChangeZoom(true);
      break;
    case vk::kOemMinus:
      ChangeZoom(false);
      break;
    default:
      break;
  }
}

// Shows the first or last entry of the list. RunShowKey has already made sure that MainRunner
// exists.
void TFullscreenForm::ShowListEntry(bool last) {
  const auto& list = rt_.SaverSetting.PictureList;
  if (list.empty()) return;
  // The entry as the runner would show it: resolved (a packaged one is extracted first).
  std::string entry = last ? list.back() : list.front();
  core::ResolveMediaEntry(rt_, entry);
  MainRunner->NextPicture(entry);
  MainRunner->StartTransition();
  // Starting the timer over gives the picture its full time.
  MainRunner->PictureTimer->stop();
  MainRunner->PictureTimer->start();
  UpdateStatusLine();
}

// Goes one picture back: in sequence 1 along the history of pictures shown, otherwise along the
// list. Manual mode ends in both cases, so the timer is started at the end even if there was
// nothing to go back to.
void TFullscreenForm::PreviousPicture() {
  TRunOrvanescreen& runner = *MainRunner;
  runner.Surface->Engine().SetManual(false);
  auto& s = rt_.SaverSetting;
  if (s.ImageSequence == 1) {
    if (!runner.History.empty()) {
      runner.PictureTimer->stop();
      const int count = static_cast<int>(runner.History.size());
      // With -1 no step back has been taken yet and the last entry is the present picture. Of 5
      // entries the first step gives index 3, then 2, 1 and 0, where it stays. A single entry
      // gives -1, which becomes 0.
      runner.HistoryPos = runner.HistoryPos == -1 ? count - 2 : runner.HistoryPos - 1;
      if (runner.HistoryPos < 0) runner.HistoryPos = 0;
      runner.NextPicture(runner.History[static_cast<std::size_t>(runner.HistoryPos)], true);
      runner.StartTransition();
    }
  } else {
    const auto& list = s.PictureList;
    int i = runner.IndexOfCurrentFile();
    if (i >= 0) {
      runner.PictureTimer->stop();
      // Before the first entry comes the last: in a list of 8, index 0 goes to 7.
      if (--i < 0) i = static_cast<int>(list.size()) - 1;
      std::string entry = list[static_cast<std::size_t>(i)];
      // Resolving works on a copy, so the list keeps its entry as it was.
      core::ResolveMediaEntry(rt_, entry);
      runner.NextPicture(entry);
      runner.StartTransition();
      runner.CurrentIndex = i;
    }
  }
  UpdateStatusLine();
  runner.PictureTimer->start();
}

void TFullscreenForm::ShowNextNow() {
  if (!MainRunner) return;
  MainRunner->Surface->Engine().SetManual(false);
  // An empty name leaves the choice of the picture to the runner.
  MainRunner->NextPicture("");
  MainRunner->StartTransition();
  MainRunner->PictureTimer->stop();
  MainRunner->PictureTimer->start();
  UpdateStatusLine();
}

// The new level is set before ShowNextNow, so a zoom key also moves on to the next picture.
void TFullscreenForm::ChangeZoom(bool zoomIn) {
  if (!MainRunner) return;
  MainRunner->Surface->Presentation().ZoomLevel += zoomIn ? 1 : -1;
  ShowNextNow();
}

void TFullscreenForm::ClearHarvestNotice() {
  // Only the download notice is cleared; a status line stays.
  if (rssPanel->Tag != 100) return;
  rssPanel->hide();
  rssPanel->Tag = 0;
  rssPanel->clear();
}

void TFullscreenForm::ShowHarvestNotice() {
  rssPanel->show();
  rssPanel->Tag = 100;
  rssPanel->setText("Downloading images....");
  rssPanel->raise();
}

// Brings the panel in line with its Tag after a key or a tick: 1 writes the line anew, 100 leaves
// the notice standing, and other values hide the panel. While the news is paused nothing is
// changed.
void TFullscreenForm::UpdateStatusLine() {
  if (!isVisible() || !MainRunner) return;
  if (Companions.NewsPaused && Companions.NewsPaused()) return;
  if (rssPanel->Tag == 1) {
    const QTime now = QTime::currentTime();
    const StatusLineState state{now.hour(), now.minute(),
                                static_cast<int>(rt_.SaverSetting.PictureList.size()),
                                rt_.SaverSetting.ImageSequence, MainRunner->CurrentFile,
                                MainRunner->Surface->Presentation().ZoomLevel};
    rssPanel->setText(QString::fromStdString(StatusLineText(state, rt_.SettingsIni)));
    rssPanel->show();
    rssPanel->raise();
  } else if (rssPanel->Tag != 100) {
    rssPanel->hide();
  }
}

// Ends the show on the user's input. The window gives up its place on top before it closes, and
// close() leads through closeEvent to FormClose.
void TFullscreenForm::TryExit() {
  ShowStopping = true;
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

// Reached from closeEvent, the destructor and a failed embedding, so closed_ lets only the first
// call through. It is set before the rest, which also makes the input handler ignore events during
// the shutdown.
void TFullscreenForm::FormClose() {
  if (closed_) return;
  closed_ = true;
  SetScreenSaverRunning(true, true);
  if (rt_.RunMode == core::rmShow || rt_.PackagedExe) hide();
  if (Companions.StopAllMusic) Companions.StopAllMusic();
  if (MainRunner) {
    // The timer and the surface stop before anything they could still use is freed.
    MainRunner->PictureTimer->stop();
    MainRunner->Surface->Stop();
  }
  harvest::ClearWebPageQueue();
  // The runners go before the cover windows, as each was given a plain pointer to its cover.
  coverRunners_.clear();
  Covers.Free();
  if (Companions.StopNews) Companions.StopNews();
  MainRunner.reset();
  // The show's window is the main window: its close ends the program, also when it lives
  // inside a host's window and so is no top-level window of ours.
  QCoreApplication::exit(0);
}

}  // namespace show
