/*
 * A read-only COM IStream over a span of bytes, used as the body of web responses, together with
 * the reason phrase and header text for them. The stream never copies the bytes: every stream and
 * every clone refers to the same span, which must outlive them all. Read and Seek share one atomic
 * position and each moves it with a compare-exchange loop, so callers on different threads each
 * get a range of their own. Write and SetSize refuse, and region locks are not supported.
 */
#include "response_stream.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <limits>

#include "com_object.hpp"
#include "win32_text.hpp"

namespace tavrik::webview2 {

namespace {

// IAgileObject: the stream may be used from any thread (WebView2 reads response streams on a
// thread of its own); the count and the position are atomic, the bytes never change.
constexpr GUID iid_agile_object = {
    0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};

class ConstantStream final : public win32::ComObject<IStream> {
 public:
  ConstantStream(std::span<const std::uint8_t> bytes, std::uint64_t position)
      : ComObject(IID_IStream), bytes_(bytes), position_(position) {}

  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG wanted, ULONG* read) override {
    if (read != nullptr) *read = 0;
    if (buffer == nullptr && wanted != 0) return STG_E_INVALIDPOINTER;
    // Take the range first, so that two readers never get the same bytes.
    std::uint64_t at = position_.load();
    std::uint64_t end = 0;
    // When an exchange fails, `at` is reloaded and the range is worked out again. With 10 bytes,
    // position 8 and 5 wanted: left is 2 and end is 10, so 2 bytes are copied; from position 12,
    // left is 0 and nothing is copied.
    do {
      const std::uint64_t left = at < bytes_.size() ? bytes_.size() - at : 0;
      end = at + std::min<std::uint64_t>(wanted, left);
    } while (!position_.compare_exchange_weak(at, end));
    // count is at most `wanted`, so it fits in a ULONG.
    const auto count = static_cast<ULONG>(end - at);
    if (count != 0) std::memcpy(buffer, bytes_.data() + at, count);
    if (read != nullptr) *read = count;
    // S_FALSE only for the end with nothing read: a reader that stops at S_FALSE must not lose
    // the last piece of the body.
    return count != 0 || wanted == 0 ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG* written) override {
    if (written != nullptr) *written = 0;
    return STG_E_ACCESSDENIED;
  }

  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                 ULARGE_INTEGER* new_position) override {
    std::uint64_t at = position_.load();
    std::uint64_t target = 0;
    // The base is chosen inside the loop because STREAM_SEEK_CUR depends on the position, which a
    // failed exchange reloads.
    do {
      std::int64_t base = 0;
      switch (origin) {
        case STREAM_SEEK_SET:
          base = 0;
          break;
        case STREAM_SEEK_CUR:
          base = static_cast<std::int64_t>(at);
          break;
        case STREAM_SEEK_END:
          base = static_cast<std::int64_t>(bytes_.size());
          break;
        default:
          return STG_E_INVALIDFUNCTION;
      }
      const std::int64_t offset = move.QuadPart;
      // A target below 0 or beyond the int64 range fails and leaves the position unchanged; for
      // example, from base 3 a move of -5 is refused.
      if ((offset < 0 && base < -offset) ||
          (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset)) {
        return STG_E_INVALIDFUNCTION;
      }
      // Past the end is allowed, as for any stream; reading there gives nothing.
      target = static_cast<std::uint64_t>(base + offset);
    } while (!position_.compare_exchange_weak(at, target));
    if (new_position != nullptr) new_position->QuadPart = target;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }

  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER wanted, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override {
    if (read != nullptr) read->QuadPart = 0;
    if (written != nullptr) written->QuadPart = 0;
    if (target == nullptr) return STG_E_INVALIDPOINTER;
    std::uint64_t left = wanted.QuadPart;
    std::uint64_t total_read = 0;
    std::uint64_t total_written = 0;
    HRESULT result = S_OK;
    std::uint8_t buffer[64 * 1024];
    // Read's result is not checked; a count of 0 ends the copy. Asking for 100000 bytes with 70000
    // left copies 65536, then 4464, then stops with 70000 read.
    while (left != 0) {
      ULONG got = 0;
      const auto piece = static_cast<ULONG>(std::min<std::uint64_t>(left, sizeof buffer));
      Read(buffer, piece, &got);
      if (got == 0) break;
      total_read += got;
      left -= got;
      ULONG put = 0;
      result = target->Write(buffer, got, &put);
      total_written += put;
      // Bytes the target took before it failed still count as written.
      if (FAILED(result)) break;
    }
    if (read != nullptr) read->QuadPart = total_read;
    if (written != nullptr) written->QuadPart = total_written;
    return FAILED(result) ? result : S_OK;
  }

  // A stream whose bytes never change has nothing to commit or revert.
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }

  HRESULT STDMETHODCALLTYPE Stat(STATSTG* statistics, DWORD) override {
    if (statistics == nullptr) return STG_E_INVALIDPOINTER;
    *statistics = STATSTG{};
    statistics->type = STGTY_STREAM;
    statistics->cbSize.QuadPart = bytes_.size();
    statistics->grfMode = STGM_READ | STGM_SHARE_DENY_WRITE;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IStream** copy) override {
    if (copy == nullptr) return STG_E_INVALIDPOINTER;
    *copy = new ConstantStream(bytes_, position_.load());
    return S_OK;
  }

 private:
  // The destructor is private, so the object is not deleted from outside and ends only through its
  // reference count.
  ~ConstantStream() override = default;

  const std::span<const std::uint8_t> bytes_;
  std::atomic<std::uint64_t> position_;

  // ISequentialStream is IStream's base, so the same object answers for it.
  bool also_answers_to(REFIID iid) const override {
    return iid == IID_ISequentialStream || iid == iid_agile_object;
  }
};

}  // namespace

IStream* new_constant_stream(std::span<const std::uint8_t> bytes) {
  return new ConstantStream(bytes, 0);
}

const wchar_t* reason_phrase(std::uint16_t status) {
  switch (status) {
    case 200:
      return L"OK";
    case 404:
      return L"Not Found";
    // Every other status gets an empty phrase.
    default:
      return L"";
  }
}

std::wstring response_headers(std::string_view content_type) {
  // A single header line with no line break at its end; invalid UTF-8 in the type is converted
  // lossily instead of failing.
  return L"Content-Type: " + win32::to_wide_lossy(content_type);
}

}  // namespace tavrik::webview2
