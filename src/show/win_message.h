#pragma once
#include <cstdint>

namespace show {

// An input event in the form the show's input rules are written for: a message code with its
// two parameters, and the virtual-key codes of the keyboard.
struct WinMessage {
  std::uint32_t code = 0;
  std::uint32_t wParam = 0;
  std::int32_t lParam = 0;
};

namespace msg {
constexpr std::uint32_t kKeyDown = 0x0100;
constexpr std::uint32_t kSysKeyDown = 0x0104;
constexpr std::uint32_t kSysCommand = 0x0112;
constexpr std::uint32_t kMouseMove = 0x0200;
constexpr std::uint32_t kLButtonDown = 0x0201;
constexpr std::uint32_t kRButtonDown = 0x0204;
constexpr std::uint32_t kMButtonUp = 0x0208;
constexpr std::uint32_t kMouseWheel = 0x020A;
constexpr std::uint32_t kXButtonUp = 0x020C;
constexpr std::uint32_t kScScreenSave = 0xF140;
}  // namespace msg

namespace vk {
constexpr std::uint32_t kReturn = 13;
constexpr std::uint32_t kEscape = 27;
constexpr std::uint32_t kPause = 0x13;
constexpr std::uint32_t kPrior = 0x21;
constexpr std::uint32_t kNext = 0x22;
constexpr std::uint32_t kEnd = 0x23;
constexpr std::uint32_t kHome = 0x24;
constexpr std::uint32_t kInsert = 0x2D;
constexpr std::uint32_t kDelete = 0x2E;
constexpr std::uint32_t kF1 = 0x70;
constexpr std::uint32_t kOemPlus = 0xBB;
constexpr std::uint32_t kOemMinus = 0xBD;
}  // namespace vk

}  // namespace show
