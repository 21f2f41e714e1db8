#pragma once

namespace show {

// The display counter of the mouse cursor: each call adds or takes one, and the cursor is shown
// over our windows only while the counter is 0 or more (a blank cursor otherwise).
int ShowCursor(bool show);
int CursorCount();

}  // namespace show
