#include "music/win32/address_playback.h"

#include <urlmon.h>

#include <atomic>
#include <thread>

#include "platform/win32/wide_text.h"

namespace music {
namespace {
constexpr UINT kFetched = WM_USER + 1;

// The type of the address's file ("" when its last part has none): MCI picks its device by it.
std::wstring FileType(const std::string& address) {
  std::string path = address.substr(0, address.find_first_of("?#"));
  const auto scheme = path.find("://");
  const auto slash = path.rfind('/');
  if (slash == std::string::npos || (scheme != std::string::npos && slash < scheme + 3)) return {};
  const std::string name = path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || name.size() - dot > 6) return {};
  return platform::Wide(name.substr(dot));
}

// A fresh name in the system's temporary folder, with the given type.
std::wstring TemporaryFile(const std::wstring& type) {
  wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
  if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"orv", 0, name)) return {};
  // The reserved name stays taken while the typed one is in use.
  return std::wstring(name) + type;
}

// Lets the fetch end early once nobody wants it any more.
class Cancellation : public IBindStatusCallback {
 public:
  explicit Cancellation(const std::atomic<bool>& abandoned) : abandoned_(abandoned) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == IID_IUnknown || id == IID_IBindStatusCallback) {
      *object = static_cast<IBindStatusCallback*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the fetching thread's stack for the whole call.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnProgress(ULONG, ULONG, ULONG, LPCWSTR) override {
    return abandoned_.load() ? E_ABORT : S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

 private:
  const std::atomic<bool>& abandoned_;
};
}  // namespace

struct AddressPlayback::Fetch {
  std::wstring address;
  std::wstring file;
  HWND window;
  std::atomic<bool> abandoned{false};
  std::atomic<bool> succeeded{false};
};

AddressPlayback::AddressPlayback()
    : window_([this](UINT message, WPARAM, LPARAM) {
        if (message == kFetched) Fetched();
      }) {
  track_.OnEnd = [this] {
    if (OnEnd) OnEnd();
  };
}

AddressPlayback::~AddressPlayback() {
  OnEnd = nullptr;
  track_.OnEnd = nullptr;
  Forget();
}

void AddressPlayback::SetSource(const std::string& address) {
  Forget();
  address_ = address;
  playRequested_ = false;
  fetchFailed_ = false;
  if (address_.empty()) return;
  file_ = TemporaryFile(FileType(address_));
  if (file_.empty()) {
    fetchFailed_ = true;
    return;
  }
  auto fetch = std::make_shared<Fetch>();
  fetch->address = platform::Wide(address_);
  fetch->file = file_;
  fetch->window = window_.Handle();
  fetch_ = fetch;
  // The fetch blocks for as long as the server takes; the show's thread goes on meanwhile and
  // hears of the end through the window. An abandoned fetch cleans up after itself.
  std::thread([fetch] {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Cancellation cancellation(fetch->abandoned);
    fetch->succeeded = URLDownloadToFileW(nullptr, fetch->address.c_str(), fetch->file.c_str(), 0, &cancellation) == S_OK;
    if (fetch->abandoned.load()) DeleteFileW(fetch->file.c_str());
    else PostMessageW(fetch->window, kFetched, 0, 0);
    if (SUCCEEDED(com)) CoUninitialize();
  }).detach();
}

void AddressPlayback::Fetched() {
  if (!fetch_) return;
  const bool succeeded = fetch_->succeeded.load();
  fetch_.reset();
  if (!succeeded) {
    fetchFailed_ = true;
    return;
  }
  track_.SetSource(platform::Narrow(file_));
  if (playRequested_) track_.Play();
}

void AddressPlayback::Play() {
  playRequested_ = true;
  if (!fetch_ && !fetchFailed_) track_.Play();
}

void AddressPlayback::Stop() {
  playRequested_ = false;
  track_.Stop();
}

void AddressPlayback::Clear() {
  Stop();
  Forget();
  address_.clear();
  fetchFailed_ = false;
}

void AddressPlayback::Forget() {
  track_.Clear();
  if (fetch_) {
    fetch_->abandoned = true;
    fetch_.reset();
  } else if (!file_.empty()) {
    DeleteFileW(file_.c_str());
  }
  if (!file_.empty()) {
    // The name reserved for it ends at the type that was added.
    const std::wstring reserved = file_.substr(0, file_.rfind(L".tmp") + 4);
    if (reserved != file_) DeleteFileW(reserved.c_str());
  }
  file_.clear();
}

}  // namespace music
