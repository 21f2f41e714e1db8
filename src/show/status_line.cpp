/*
 * Builds the status line's text from a snapshot of the show's state, adding the caption and the
 * manual size when there is something to say.
 */
#include "show/status_line.h"

#include "core/display_text.h"
#include "core/text_helpers.h"

namespace show {
namespace {

const char* SequenceName(int sequence) {
  switch (sequence) {
    case 0: return "In Order";
    case 1: return "Shuffle";
    case 2: return "Intelligent Random";
    default: return "";
  }
}

}  // namespace

std::string StatusLineText(const StatusLineState& state, const core::IniFile& settings) {
  const std::string name = core::FileNamePart(state.currentFile);
  std::string text = "Time: " + std::to_string(state.hour) + ":" + std::to_string(state.minute) +
                     "   -   Total images: " + std::to_string(state.pictureCount) +
                     "   -   Play Sequence: " + SequenceName(state.imageSequence) +
                     "   -   Current image: " + core::DisplayText(name);
  // The caption is looked up by the unconverted file name without its folder; DisplayText serves
  // the output alone.
  const std::string caption = settings.ReadString("captions", name, "");
  if (!caption.empty()) text += ", Image Caption: " + core::DisplayText(caption);
  // Steps of 25 points around 100: level -2 reads 50%, and level 0 is left out.
  if (state.zoomLevel != 0)
    text += "   -   Manual Size: " + std::to_string(state.zoomLevel * 25 + 100) + "%";
  return text;
}

}  // namespace show
