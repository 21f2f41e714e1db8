/*
 * Declares the factory whose new HarvestView belongs to the caller.
 */
#pragma once
#include "browser/browser_view.h"

namespace browser {

HarvestView* NewHarvestView(QWidget* parent);

}  // namespace browser
