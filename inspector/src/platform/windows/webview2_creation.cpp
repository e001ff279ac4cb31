#include "webview2_creation.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/system_error.hpp"
#include "webview2_runtime.hpp"
#include "win32_text.hpp"

namespace tavrik::shell::win32 {

namespace {

using namespace tavrik::webview2;
using tavrik::win32::ComObject;
using tavrik::win32::hresult_text;

// WebView2 can take several seconds to start on a cold machine; a runtime that never answers
// must not leave the tool waiting for ever.
constexpr std::chrono::seconds creation_time_limit{60};

// What the two completion handlers report back to the pump. Shared, because a handler may still
// be called after the host has stopped waiting.
struct Creation {
  bool environment_done = false;
  HRESULT environment_result = E_PENDING;
  ComPtr<ICoreWebView2Environment> environment;

  bool controller_done = false;
  HRESULT controller_result = E_PENDING;
  ComPtr<ICoreWebView2Controller> controller;
};

class EnvironmentCompleted final
    : public ComObject<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> {
 public:
  explicit EnvironmentCompleted(std::shared_ptr<Creation> creation)
      : ComObject(IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler),
        creation_(std::move(creation)) {}

  HRESULT STDMETHODCALLTYPE Invoke(HRESULT error, ICoreWebView2Environment* result) override {
    if (creation_->environment_done) return S_OK;
    creation_->environment_done = true;
    creation_->environment_result = SUCCEEDED(error) && result == nullptr ? E_POINTER : error;
    if (SUCCEEDED(creation_->environment_result)) {
      creation_->environment = ComPtr<ICoreWebView2Environment>::add_reference(result);
    }
    return S_OK;
  }

 private:
  std::shared_ptr<Creation> creation_;
};

class ControllerCompleted final
    : public ComObject<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> {
 public:
  explicit ControllerCompleted(std::shared_ptr<Creation> creation)
      : ComObject(IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler),
        creation_(std::move(creation)) {}

  HRESULT STDMETHODCALLTYPE Invoke(HRESULT error, ICoreWebView2Controller* result) override {
    if (creation_->controller_done) return S_OK;
    creation_->controller_done = true;
    creation_->controller_result = SUCCEEDED(error) && result == nullptr ? E_POINTER : error;
    if (SUCCEEDED(creation_->controller_result)) {
      creation_->controller = ComPtr<ICoreWebView2Controller>::add_reference(result);
    }
    return S_OK;
  }

 private:
  std::shared_ptr<Creation> creation_;
};

enum class Wait { done, close_requested, timed_out, quit };

// Runs the window's messages until a completion handler has reported (WebView2 calls them from
// posted messages), the user closes the window, or the time limit passes.
Wait pump_until(const bool& done, const Win32Window& window,
                std::chrono::steady_clock::time_point deadline) {
  while (!done) {
    if (window.close_pending()) return Wait::close_requested;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return Wait::timed_out;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    MSG message;
    while (!done && !window.close_pending() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));  // left for the event loop
        return Wait::quit;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return Wait::done;
}

Error wait_error(Wait wait, const char* what) {
  if (wait == Wait::timed_out) {
    return Error(std::string("the WebView2 runtime did not create the ") + what + " within " +
                 std::to_string(creation_time_limit.count()) + " seconds");
  }
  return Error(std::string("the message loop was told to quit before the ") + what +
               " was created");
}

Error last_error_text() {
  return Error(platform::system_error_text(static_cast<int>(GetLastError())));
}

template <typename Function>
Function exported_function(HMODULE module, const char* name) {
  // Through the generic function type, which GCC accepts as a go-between for any other.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Starts creating the environment: through WebView2Loader.dll when the user put one beside the
// .exe, otherwise through the engine of the runtime found on this machine. The handler is called
// later, from the window's messages. The value is what the creating call returned.
Result<HRESULT> start_environment(
    const HostPlaces& places, EngineModule& engine_module,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* completed) {
  const std::wstring exe_folder = places.exe_path.substr(0, places.exe_path.find_last_of(L'\\'));
  const std::wstring loader_path = exe_folder + L"\\" + loader_dll_name;
  const DWORD loader_attributes = GetFileAttributesW(loader_path.c_str());
  const bool use_loader = loader_attributes != INVALID_FILE_ATTRIBUTES &&
                          (loader_attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;

  std::optional<webview2::Runtime> runtime;
  if (!use_loader) {
    auto found =
        webview2::find_runtime(webview2::RuntimeSettings::from_environment(), places.exe_path);
    if (!found) return std::move(found).error();
    runtime = std::move(found).value();
  }

  std::wstring from_environment(32768, L'\0');
  from_environment.resize(GetEnvironmentVariableW(L"WEBVIEW2_USER_DATA_FOLDER",
                                                  from_environment.data(),
                                                  static_cast<DWORD>(from_environment.size())));
  auto user_data =
      webview2::choose_user_data_folder(places.exe_path, from_environment, places.local_app_data);
  if (!user_data) return std::move(user_data).error();

  // Dependencies of either DLL come from its own folder and the system's, never from PATH or
  // the current folder.
  constexpr DWORD search = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
  if (use_loader) {
    // Kept for the rest of the process, as the loader's objects are.
    const HMODULE loader = LoadLibraryExW(loader_path.c_str(), nullptr, search);
    if (loader == nullptr) {
      return last_error_text().context("load " + tavrik::win32::to_utf8_lossy(loader_path));
    }
    const auto create = exported_function<CreateCoreWebView2EnvironmentWithOptionsFunction>(
        loader, create_environment_export);
    if (create == nullptr) {
      return last_error_text().context(std::string("find ") + create_environment_export + " in " +
                                       tavrik::win32::to_utf8_lossy(loader_path));
    }
    // The loader applies its own default beside the .exe; only a fallback is named.
    const wchar_t* folder = user_data.value().is_default ? nullptr : user_data.value().path.c_str();
    return create(nullptr, folder, nullptr, completed);
  }

  const std::string engine_text = tavrik::win32::to_utf8_lossy(runtime->engine_path);
  const HMODULE engine = LoadLibraryExW(runtime->engine_path.c_str(), nullptr, search);
  if (engine == nullptr) {
    return last_error_text().context("load " + engine_text);
  }
  engine_module.hold(engine);
  const auto create = exported_function<CreateWebViewEnvironmentWithOptionsInternalFunction>(
      engine, create_engine_environment_export);
  if (create == nullptr) {
    return last_error_text().context(std::string("find ") + create_engine_environment_export +
                                     " in " + engine_text);
  }
  return create(TRUE, runtime->kind, user_data.value().path.c_str(), nullptr, completed);
}

}  // namespace

EngineModule::~EngineModule() {
  if (module_ == nullptr) return;
  using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
  const auto can_unload_now = exported_function<CanUnloadNow>(module_, "DllCanUnloadNow");
  if (can_unload_now != nullptr && can_unload_now() == S_OK) FreeLibrary(module_);
}

Result<WebViewCreation> create_webview2(const Win32Window& window, const HostPlaces& places,
                                        EngineModule& engine) {
  auto creation = std::make_shared<Creation>();
  const auto deadline = std::chrono::steady_clock::now() + creation_time_limit;

  HRESULT result = E_FAIL;
  {
    const ComPtr<EnvironmentCompleted> completed(new EnvironmentCompleted(creation));
    // No options and no browser arguments: WebView2's defaults.
    auto started = start_environment(places, engine, completed.get());
    if (!started) return std::move(started).error();
    result = started.value();
  }
  if (FAILED(result)) return Error(hresult_text(result)).context("create the WebView2 environment");
  if (const auto wait = pump_until(creation->environment_done, window, deadline);
      wait != Wait::done) {
    if (wait == Wait::close_requested) return WebViewCreation{ClosedWhileCreating{}};
    return wait_error(wait, "environment");
  }
  if (FAILED(creation->environment_result)) {
    return Error(hresult_text(creation->environment_result))
        .context("create the WebView2 environment");
  }

  {
    const ComPtr<ControllerCompleted> completed(new ControllerCompleted(creation));
    result = creation->environment->CreateCoreWebView2Controller(window.handle(), completed.get());
  }
  if (FAILED(result)) return Error(hresult_text(result)).context("create the WebView2 controller");
  if (const auto wait = pump_until(creation->controller_done, window, deadline);
      wait != Wait::done) {
    if (wait == Wait::close_requested) return WebViewCreation{ClosedWhileCreating{}};
    return wait_error(wait, "controller");
  }
  if (FAILED(creation->controller_result)) {
    return Error(hresult_text(creation->controller_result))
        .context("create the WebView2 controller");
  }
  return WebViewCreation{CreatedWebView{creation->environment, creation->controller}};
}

}  // namespace tavrik::shell::win32
