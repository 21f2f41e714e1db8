#pragma once

namespace show {

// Set while the show closes: every runner step returns at once. Main thread only.
inline bool ShowStopping = false;

}  // namespace show
