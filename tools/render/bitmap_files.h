#pragma once
#include <optional>
#include <string>

#include "gfx/bitmap.h"

// Picture files for the workbench: any format the image plug-ins read, PNG written.
std::optional<gfx::Bitmap> ReadBitmapFile(const std::string& path);
bool WritePngFile(const gfx::Bitmap& bitmap, const std::string& path);
