/*
 * Declares the factory whose new news view belongs to the caller.
 */
#pragma once
#include "browser/browser_view.h"

namespace browser {

BrowserView* NewNewsView(QWidget* parent);

}  // namespace browser
