/*
 * Turns the stored settings into plain values for the window to show, checking list numbers and
 * deciding which boxes and tabs appear. It also changes the run's state on the way, so it is more
 * than a read.
 */
#include "settingsui/form_content.h"

#include "settingsui/readme_text.h"

namespace settingsui {
namespace {

// With a count of 4, values 0 to 3 pass; 4 or a stored 255 gives -1.
int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }

}  // namespace

FormContent PrepareFormContent(core::Runtime& rt) {
  auto& s = rt.SaverSetting;
  FormContent c;
  c.title = s.ScrName;
  c.contact = DecideContactLabels(s.Author, s.Website, s.ScrEmail);
  c.readme = LoadReadme(rt);

  c.sizeIndex = ListIndex(s.ImageSize, 4);
  c.sequenceIndex = ListIndex(s.ImageSequence, 3);
  c.interval = s.ImageInterval;
  c.speed = s.EffectSpeed2;

  rt.CaptionScratchList = rt.SettingsIni.SectionKeys("captions");
  // Caption entries in the settings file are enough to show the box, even at position 0.
  c.caption.visible = s.Position != 0 || !rt.CaptionScratchList.empty();
  if (c.caption.visible) {
    if (s.Position == 0) s.Position = 3;
    c.caption.ticked = !s.ForceHide;
  }
  c.music = {!s.MusicList.empty(), s.PlayMusic};
  c.rss = {!s.FeedList.empty(), s.UseFeed};
  c.captionMovedUp = !c.rss.visible && c.music.visible && c.caption.visible;

  c.mouseMove = s.MouseMove;
  c.mousePress = s.MousePress;
  c.keyboardPress = s.KeyboardPress;
  c.showCursor = s.ShowCursor;
  c.onlyEscKeyExit = s.OnlyEscKeyExit;

  c.creditVisible = !s.HideOrvaneText;
  // The read-me page opens here even if its text is empty and its tab hidden.
  if (s.NoUserSetting) {
    c.optionTabsVisible = false;
    c.readmeTabVisible = !c.readme.empty();
    c.openOnReadme = true;
  }
  c.banner = PlanBanner(rt);
  return c;
}

bool EventExitsEnabled(bool showCursor, bool onlyEscKeyExit) {
  return !(showCursor || onlyEscKeyExit);
}

}  // namespace settingsui
