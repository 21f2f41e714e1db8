/*
 * Runs the picture cycle: a timer tick picks and loads a picture, starts its transition and leaves
 * the timer stopped; the engine's completion callback starts the timer again, so a picture's
 * interval counts from the end of its transition. The stopping flag shared through the Slideshow
 * is tested on entry to the main steps, which turns late calls into no-ops. NextPicture must come
 * before StartTransition, which takes the effect and the interval from the CurrentFile it left.
 * The settings are shared by reference, and some steps write to them.
 */
#include "show/run_orvanescreen.h"

#include <algorithm>

#include "core/file_helpers.h"
#include "core/media_entries.h"
#include "core/text_helpers.h"
#include "show/load_graphic_file.h"
#include "show/runner_choices.h"
#include "show/slideshow.h"

namespace show {

TRunOrvanescreen::TRunOrvanescreen(Slideshow& show, std::unique_ptr<TransitionSurface> surface,
                                   bool previewMode)
    : Surface(std::move(surface)), PreviewMode(previewMode), show_(show), rt_(show.Runtime()) {
  Surface->SetColor(0);
  Surface->SetAligned(true);
  Surface->SetAutoSize(false);
  Surface->SetBgMode(bmNone);
  Surface->SetCenter(true);
  Surface->SetStretch(false);
  Surface->SetStretchFine(false);
  Surface->Presentation().ZoomLevel = 0;
  ApplySettings();
  if (PreviewMode) Surface->Presentation().PadToClient = true;
  Surface->Engine().on_complete = [this] { TransitionDone(); };

  PictureTimer = std::make_unique<IntervalTimer>(show_.Loop(), [this] { TimerTick(); });
  PictureTimer->SetInterval(100);
  PictureTimer->Start();
  show_.ShowStopping = false;
}

// The flag goes up first so that a late tick does nothing, and the completion callback is removed
// before the surface is stopped, so that no completion can restart a timer that is already gone.
TRunOrvanescreen::~TRunOrvanescreen() {
  show_.ShowStopping = true;
  PictureTimer->Stop();
  PictureTimer.reset();
  Surface->Engine().on_complete = nullptr;
  Surface->Engine().SetFrozen(true);
  Surface->Stop();
}

void TRunOrvanescreen::ApplySettings() {
  const auto& s = rt_.SaverSetting;
  auto& p = Surface->Presentation();
  p.SizeMode = s.ImageSize;
  Surface->SetColor(static_cast<std::uint32_t>(s.BackgroundColor));
  if (const auto speed = SpeedFor(s.EffectSpeed2)) {
    Surface->Engine().SetStep(speed->step);
    Surface->Engine().SetDelay(speed->delay);
  }
  p.CaptionPosition = s.Position;
  p.CaptionX = s.X;
  p.CaptionY = s.Y;
  p.CaptionFont = CaptionFontSpec{s.FontName, s.FontSize, static_cast<std::uint32_t>(s.FontColor),
                                  s.FontBold, s.FontItalic, s.FontUnderline, s.FontStrikeout};
  p.BackImageMode = 0;
  // A copy, because ResolveMediaEntry rewrites its argument to the path found and the setting is
  // to stay as written.
  std::string backImage = s.Back_Image_Filename;
  if (!PreviewMode && !s.Back_Mode_UseColor && core::ResolveMediaEntry(rt_, backImage)) {
    if (auto decoded = LoadGraphicFile(backImage, static_cast<std::uint32_t>(s.BackgroundColor))) {
      p.BackImage = std::move(decoded->pixels);  // decoded whole: no stretch pending
      p.BackImageMode = s.Back_Image_UseTiled ? 1 : 2;
    }
  }
  Surface->SetDrawTransparent(s.TransparentMode);
  Surface->SetTransparentKeyColor(static_cast<std::uint32_t>(s.TransparentModeColor));
  Surface->Engine().SetReverse(s.AllowReverseTransition);
}

void TRunOrvanescreen::TimerTick() {
  if (show_.ShowStopping) return;
  const FrameCosts::Span span(Surface->Costs(), FrameCosts::Span::kTick);
  try {
    PictureTimer->Stop();
    show_.ClearHarvestNotice();
    if (!show_.ShowStopping) {
      PictureTimer->SetInterval(IntervalMs(rt_.SaverSetting.ImageInterval));
      // Done before NextPicture, because the harvest takes the web entries out of the list that
      // NextPicture draws from.
      if (!WebHarvestStarted) {
        StartWebHarvest();
        WebHarvestStarted = true;
      }
      NextPicture("");
      StartTransition();
      if (!show_.ShowStopping) Surface->Repaint();
    }
    show_.UpdateStatusLine();
  } catch (...) {
    show_.ReportTimerError();
  }
}

void TRunOrvanescreen::StartWebHarvest() {
  if (!show_.Companions.StartWebHarvest) return;
  // An enabled timer keeps its period: arrivals must not hold back a running show.
  auto wake = [this, alive = std::weak_ptr<const bool>(alive_)] {
    if (!alive.expired() && !PictureTimer->IsActive()) PictureTimer->Start();
  };
  show_.Companions.StartWebHarvest({wake, [this] { show_.ShowHarvestNotice(); }});
}

void TRunOrvanescreen::TransitionDone() {
  // An interval of 0 seconds leaves the timer without a period: the show stays put.
  if (!show_.ShowStopping) PictureTimer->Start();
}

int TRunOrvanescreen::IndexOfCurrentFile() {
  const auto& list = rt_.SaverSetting.PictureList;
  if (CurrentFile.empty()) return -1;
  const auto at = std::find(list.begin(), list.end(), CurrentFile);
  if (at != list.end()) return static_cast<int>(at - list.begin());
  // Only entries of the same file name can resolve to it; resolving just those keeps a
  // packaged saver from extracting the rest.
  const std::string name = core::FileNamePart(CurrentFile);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (core::FileNamePart(core::DecodeEntry(list[i])) != name) continue;
    std::string entry = list[i];
    if (core::ResolveMediaEntry(rt_, entry) && entry == CurrentFile) return static_cast<int>(i);
  }
  return -1;
}

// Resolving rewrites SplashImage to the path that NextPicture then loads. A suppressed splash
// switches ShowSplash off, so later calls end at the first test.
bool TRunOrvanescreen::SplashDue() {
  auto& s = rt_.SaverSetting;
  if (!FirstPicture || !s.ShowSplash) return false;
  if (!core::ResolveMediaEntry(rt_, s.SplashImage)) return false;
  if (IsSuppressedSplash(s.SplashImage)) {
    s.ShowSplash = false;
    s.SplashImage.clear();
    return false;
  }
  return true;
}

void TRunOrvanescreen::LoadCaption() {
  if (show_.ShowStopping) return;
  auto& p = Surface->Presentation();
  // Cleared first so that the previous picture's caption does not stay when this one gets none.
  p.CaptionText.clear();
  const auto& s = rt_.SaverSetting;
  if (!s.ForceHide && s.Position != 0 && !PreviewMode) p.CaptionText = CaptionFor(rt_.SettingsIni, CurrentFile);
}

void TRunOrvanescreen::LoadIntoSurface(const std::string& file) {
  if (rt_.SaverSetting.ImageEncrypt && !rt_.Packaged) {
    Surface->LoadScrambledPictureFile(file);
  } else {
    Surface->LoadPictureFile(file);
  }
}

void TRunOrvanescreen::NextPicture(const std::string& fileName, bool fromHistory) {
  if (show_.ShowStopping) return;
  try {
    if (SplashDue()) {
      Surface->Presentation().CaptionText.clear();
      Surface->LoadPictureFile(rt_.SaverSetting.SplashImage);
      return;
    }
    auto& list = rt_.SaverSetting.PictureList;
    if (!fileName.empty() && core::FileExists(fileName)) {
      // CurrentIndex stays where it was, so the sequence goes on from there unless the caller
      // moves it.
      CurrentFile = fileName;
    } else {
      if (list.empty()) return;
      CurrentFile.clear();
      // CurrentIndex moves on even when an entry does not resolve: from index 0 in sequence, with
      // entry 1 missing, the second attempt takes entry 2. After 100 failures CurrentFile is left
      // empty and the surface keeps its picture.
      for (int attempt = 0; attempt < 100 && CurrentFile.empty(); ++attempt) {
        CurrentIndex = NextIndex(rt_.SaverSetting.ImageSequence, CurrentIndex,
                                 static_cast<int>(list.size()));
        CurrentFile = list[static_cast<std::size_t>(CurrentIndex)];
        if (!core::ResolveMediaEntry(rt_, CurrentFile)) CurrentFile.clear();
      }
      if (CurrentFile.empty()) return;
    }
    if (!core::ResolveMediaEntry(rt_, CurrentFile)) return;
    LoadCaption();
    LoadIntoSurface(CurrentFile);
    // Recorded after the load, so a file whose load throws does not enter History.
    if (!fromHistory) {
      History.push_back(CurrentFile);
      HistoryPos = -1;
      while (History.size() > kHistoryLimit) History.pop_front();
    }
  } catch (...) {
    // A picture that cannot be taken leaves the surface as it was.
  }
}

void TRunOrvanescreen::StartTransition() {
  // A failed start tries the next picture at once; at most once for each entry of the list.
  StartTransitionAttempt(static_cast<int>(rt_.SaverSetting.PictureList.size()));
}

void TRunOrvanescreen::StartTransitionAttempt(int retriesLeft) {
  if (show_.ShowStopping || rt_.SaverSetting.PictureList.empty()) return;
  auto& engine = Surface->Engine();
  try {
    // The harvest's wake can start the timer during a transition, so a tick may find the engine
    // still busy.
    if (engine.Busy()) Surface->Stop();
    if (SplashDue()) {
      Surface->Clear();
      Surface->Update();
      // Style 0 is the instant change. Reverse is switched off in the setting too, so that a later
      // ApplySettings does not bring it back.
      engine.SetStyle(0);
      engine.SetReverse(false);
      rt_.SaverSetting.AllowReverseTransition = false;
    } else {
      const auto& s = rt_.SaverSetting;
      const std::string key = core::PictureKey(CurrentFile);
      engine.SetStyle(ChooseEffectNumber(EffectSetFor(rt_.SettingsIni, key, s.UseEffects)));
      // Set before Execute, because TransitionDone starts the timer with the interval that stands
      // by then.
      PictureTimer->SetInterval(PictureIntervalMs(rt_.SettingsIni, key, s.ImageInterval));
      Surface->Presentation().PlaceRandomly = s.RandomPosition;
      if (s.ClearOldImage) {
        Surface->Clear();
        Surface->Update();
      }
    }
    Surface->Execute();
  } catch (...) {
    Surface->Clear();
    // With three entries the first attempt is followed by at most three more, which bounds the
    // recursion.
    if (retriesLeft > 0) {
      NextPicture("");
      StartTransitionAttempt(retriesLeft - 1);
    }
  }
  // Cleared only here because SplashDue has to answer alike in NextPicture and in this method; the
  // return for an empty list leaves it set.
  FirstPicture = false;
}

}  // namespace show
