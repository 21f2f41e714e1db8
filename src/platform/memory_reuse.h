#pragma once

namespace platform {

// Keeps memory the program frees for its next allocations instead of handing it back to the
// system. Every change of picture frees whole pictures and allocates new ones of the same size;
// by default each would come from a fresh mapping, and the first write to every page of it
// costs a fault (tens of milliseconds for one 1920 x 1080 picture on a virtual machine). Call
// once, before the first picture.
void ReuseFreedMemory();

}  // namespace platform
