#pragma once
#include <memory>

namespace platform {

// The "screensaver running" flag of the desktop, set while a show runs and cleared afterwards
// (at the latest when this object goes): on Windows the system's own flag; elsewhere the
// desktop's own screen saver and power blanking are suspended meanwhile. Without a display it
// does nothing.
class ScreenSaverSuspension {
 public:
  ScreenSaverSuspension();
  ~ScreenSaverSuspension();
  ScreenSaverSuspension(const ScreenSaverSuspension&) = delete;
  ScreenSaverSuspension& operator=(const ScreenSaverSuspension&) = delete;

  void SetRunning(bool running);
  bool Running() const { return running_; }

 private:
  struct Desktop;
  std::unique_ptr<Desktop> desktop_;
  bool running_ = false;
};

}  // namespace platform
