/*
 * Turns the command line into presentation settings, lets the show's own loader prepare the
 * picture, then saves it and prints its size and area as JSON. The Qt application, the picture
 * readers, the random seed, the back image and the previous size must all be in place before
 * LoadPictureFile runs. Bad arguments and an undecodable previous picture end with exit code 2, a
 * main picture that cannot be decoded or written with 1.
 */
#include "prepare_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QImage>

#include "gfx/sized_picture.h"
#include "platform/random.h"
#include "show/load_graphic_file.h"
#include "show/load_picture_file.h"
#include "show/qt/caption_drawing.h"
#include "show/qt/picture_decoder.h"

namespace {

const char* const kHelp =
    "usage: orvane-render prepare --width W --height H [OPTION...] PICTURE OUT\n"
    "\n"
    "Prepares PICTURE for a W x H surface as the show would, writes it to OUT (.png or .bmp)\n"
    "and prints {\"width\":..,\"height\":..,\"PictureArea\":[left,top,right,bottom]}.\n"
    "\n"
    "  --size-mode M        0 fit when larger, 1 original, 2 fit, 3 fill, 4 tile small (0)\n"
    "  --zoom Z             manual zoom in steps of 25 percent (0)\n"
    "  --color C            surface colour, 0xBBGGRR (0)\n"
    "  --back-image FILE    picture behind, with --back-mode 1 (tiled) or 2 (stretched)\n"
    "  --random-place       put a picture smaller than the surface at a random spot\n"
    "  --seed K             seed of the random placement (default: the clock)\n"
    "  --pad-to-client      pad the picture to the surface\n"
    "  --previous FILE      the previous prepared picture, for padding to its size\n"
    "  --caption TEXT       caption, with --caption-pos P (1 under, 2 over the picture,\n"
    "                       3 bottom, 4 top, 5 at --caption-x X --caption-y Y)\n"
    "  --font NAME --font-size PT --font-color C --bold --italic --underline --strikeout\n";

// Returns the exit code so that a check can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "orvane-render prepare: %s\n", message.c_str());
  return 2;
}

// Base 0 lets the prefix choose the base: 0xFF is 255, but 010 is 8. Empty text, trailing
// characters as in 12px, and values too large for long long are refused. errno is cleared first
// because strtoll sets it only on failure.
bool ParseInteger(const char* text, long long* value) {
  char* end = nullptr;
  errno = 0;
  *value = std::strtoll(text, &end, 0);
  return errno == 0 && end != text && *end == '\0';
}

// The extension is compared in capitals, so callers pass it that way, with the dot.
bool HasExtension(const std::string& name, const std::string& extension) {
  return show::UpperExtension(name) == extension;
}

}  // namespace

int RunPrepareCommand(int argc, char** argv) {
  show::PresentationSettings settings;
  // A negative seed stands for none given and selects the clock, so --seed -5 does the same. With
  // back_mode left at 0 a back image is not loaded.
  long long width = 0, height = 0, back_mode = 0, seed = -1;
  std::string back_image, previous;
  std::string positional[2];
  int positionals = 0;

  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    // Switches are picked out before the value handling below, otherwise --bold would swallow the
    // argument after it. The pointer stays null for everything else.
    bool* flag = arg == "--random-place"  ? &settings.PlaceRandomly
                 : arg == "--pad-to-client" ? &settings.PadToClient
                 : arg == "--bold"          ? &settings.CaptionFont.Bold
                 : arg == "--italic"        ? &settings.CaptionFont.Italic
                 : arg == "--underline"     ? &settings.CaptionFont.Underline
                 : arg == "--strikeout"     ? &settings.CaptionFont.StrikeOut
                                            : nullptr;
    if (flag) {
      *flag = true;
      continue;
    }
    // Only a double dash marks an option, so a word such as -x is taken as a file name.
    if (arg.rfind("--", 0) != 0) {
      if (positionals == 2) return Fail("too many arguments: " + arg);
      positional[positionals++] = arg;
      continue;
    }
    if (i + 1 >= argc) return Fail(arg + " needs a value");
    // The next argument is taken as it stands, even with a leading dash, which is what lets --zoom
    // -2 work.
    const char* value = argv[++i];
    // Options with text values are dealt with before the number check, so --caption 2024 stays
    // text.
    if (arg == "--back-image") { back_image = value; continue; }
    if (arg == "--previous") { previous = value; continue; }
    if (arg == "--caption") { settings.CaptionText = value; continue; }
    if (arg == "--font") { settings.CaptionFont.Name = value; continue; }
    long long number = 0;
    if (!ParseInteger(value, &number)) return Fail(arg + " needs a number, not " + value);
    if (arg == "--width") width = number;
    else if (arg == "--height") height = number;
    else if (arg == "--size-mode") settings.SizeMode = static_cast<int>(number);
    else if (arg == "--zoom") settings.ZoomLevel = static_cast<int>(number);
    else if (arg == "--color") settings.Color = static_cast<std::uint32_t>(number);
    else if (arg == "--back-mode") back_mode = number;
    else if (arg == "--seed") seed = number;
    else if (arg == "--caption-pos") settings.CaptionPosition = static_cast<int>(number);
    else if (arg == "--caption-x") settings.CaptionX = static_cast<int>(number);
    else if (arg == "--caption-y") settings.CaptionY = static_cast<int>(number);
    else if (arg == "--font-size") settings.CaptionFont.Size = static_cast<int>(number);
    else if (arg == "--font-color") settings.CaptionFont.Color = static_cast<std::uint32_t>(number);
    else return Fail("unknown option " + arg);
  }
  if (positionals != 2) return Fail("needs PICTURE and OUT (see --help)");
  if (!gfx::PictureSizeAllowed(width, height)) return Fail("--width and --height out of range");
  if (settings.SizeMode < 0 || settings.SizeMode > 4) return Fail("--size-mode is 0 to 4");
  if (settings.CaptionPosition < 0 || settings.CaptionPosition > 5) {
    return Fail("--caption-pos is 0 to 5");
  }
  const std::string& out = positional[1];
  // Checked before the picture is loaded, because the extension also chooses the format at the
  // save below.
  if (!HasExtension(out, ".PNG") && !HasExtension(out, ".BMP")) {
    return Fail("OUT must end in .png or .bmp");
  }

  // Fonts need a GUI application; the off-screen platform serves without a display.
  std::unique_ptr<QGuiApplication> app;
  // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are static
  // and outlast app.
  static int app_argc = 1;
  static char app_name[] = "orvane-render";
  static char* app_argv[] = {app_name, nullptr};
  // Without caption text or with position 0 no application is created. A platform already chosen
  // in the environment is kept.
  if (!settings.CaptionText.empty() && settings.CaptionPosition != 0) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(app_argc, app_argv);
    settings.Captions = &show::QtCaptions();
  }
  // Pictures are read as the show reads them.
  show::UseQtPictureReaders();

  // A given seed makes random placement repeatable. It is cut to 32 bits, so 4294967296 acts like
  // 0.
  if (seed >= 0) platform::random::SetSeed(static_cast<std::uint32_t>(seed));
  else platform::random::Randomize();

  if (!back_image.empty() && back_mode != 0) {
    // A back image that cannot be loaded only gives a warning, and the picture is prepared without
    // it.
    if (auto back = show::LoadGraphicFile(back_image, settings.Color)) {
      settings.BackImage = std::move(back->pixels);
      settings.BackImageMode = static_cast<int>(back_mode);
    } else {
      std::fprintf(stderr, "orvane-render prepare: back image %s not usable\n",
                   back_image.c_str());
    }
  }
  show::SurfacePicture surface;
  if (!previous.empty()) {
    auto earlier = show::LoadGraphicFile(previous, settings.Color);
    if (!earlier) return Fail("cannot decode the previous picture " + previous);
    // Only the size of the previous picture is passed on. Unlike the back image, one that cannot
    // be decoded ends the command.
    surface.PreparedPicture = gfx::PictureSize{earlier->pixels.Width(), earlier->pixels.Height()};
  }

  const gfx::Rect client{0, 0, static_cast<int>(width), static_cast<int>(height)};
  if (!show::LoadPictureFile(positional[0], settings, client, surface)) {
    std::fprintf(stderr, "orvane-render prepare: cannot decode %s\n", positional[0].c_str());
    return 1;
  }
  const gfx::Bitmap& picture = surface.Picture;
  // The QImage refers to the bitmap's memory without copying it, so surface must stay alive and
  // unchanged until the save is done. The stride is passed because rows may be longer than their
  // pixels, and BGR888 matches the bitmap's byte order, so no swap is needed.
  const QImage image(picture.Data(), picture.Width(), picture.Height(), picture.Stride(),
                     QImage::Format_BGR888);
  if (picture.Empty() || !image.save(QString::fromStdString(out))) {
    std::fprintf(stderr, "orvane-render prepare: cannot write %s\n", out.c_str());
    return 1;
  }
  const gfx::Rect& area = surface.PictureArea;
  // Reached only after a successful save, so a caller that finds this line can count on the file
  // being there.
  std::printf("{\"width\":%d,\"height\":%d,\"PictureArea\":[%d,%d,%d,%d]}\n", picture.Width(),
              picture.Height(), area.left, area.top, area.right, area.bottom);
  return 0;
}
