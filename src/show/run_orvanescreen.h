#pragma once
#include <deque>
#include <functional>
#include <string>

#include <QObject>
#include <QTimer>

#include "core/runtime.h"
#include "show/orvanescreen.h"

class QWidget;

namespace show {

// The slideshow runner: one per window that shows pictures. It owns a transition surface that
// fills its window and a picture timer, chooses the next picture, its effect and its interval,
// and restarts the timer whenever a transition has finished.
class TRunOrvanescreen : public QObject {
 public:
  TRunOrvanescreen(core::Runtime& rt, QWidget* parent, bool previewMode);
  ~TRunOrvanescreen() override;

  void ApplySettings();
  void TimerTick();
  // An empty name chooses by the sequence mode; otherwise the named file is shown if it exists.
  // `fromHistory`: a picture reached by stepping back, not added to History again.
  void NextPicture(const std::string& fileName, bool fromHistory = false);
  void StartTransition();
  void TransitionDone();
  // Where CurrentFile stands in PictureList: the entry itself, or the entry that resolves to it
  // (plain and packaged entries resolve to other paths than they are written as); -1.
  int IndexOfCurrentFile();

  TOrvanescreen* Surface = nullptr;
  QTimer* PictureTimer = nullptr;
  std::string CurrentFile;
  int CurrentIndex = -1;
  bool PreviewMode = false;
  std::deque<std::string> History;
  int HistoryPos = -1;
  bool FirstPicture = true;
  bool WebHarvestStarted = false;

  // The fullscreen window's part of a tick: clearing the harvest notice before, updating the
  // status line after.
  std::function<void()> OnTickStart;
  std::function<void()> OnTickEnd;
  // Shows the web harvest's download notice on the fullscreen window (empty without one).
  std::function<void()> ShowHarvestNotice;

  static constexpr std::size_t kHistoryLimit = 1000;

 private:
  bool SplashDue();
  void LoadCaption();
  void LoadIntoSurface(const std::string& file);
  void StartTransitionAttempt(int retriesLeft);
  bool eventFilter(QObject* watched, QEvent* event) override;

  core::Runtime& rt_;
};

}  // namespace show
