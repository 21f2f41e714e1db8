#pragma once

namespace platform {

// The "screensaver running" flag of the desktop: while a show runs, the desktop's own screen
// saver and power blanking are suspended, and resumed afterwards. Without a display it does
// nothing.
class ScreenSaverSuspension {
 public:
  ScreenSaverSuspension() = default;
  ~ScreenSaverSuspension();
  ScreenSaverSuspension(const ScreenSaverSuspension&) = delete;
  ScreenSaverSuspension& operator=(const ScreenSaverSuspension&) = delete;

  void SetRunning(bool running);
  bool Running() const { return running_; }

 private:
  void* display_ = nullptr;  // the suspension lasts as long as this connection
  bool running_ = false;
};

}  // namespace platform
