// Where a chunked response ends (head, chunks, trailers and the blank line after them), judged on
// the whole stream at once: the tests' reference for where the tool's reading must stop. Nothing
// while the head is incomplete, does not announce chunks, or the last chunk has not arrived, and
// also when the chunks are malformed or too large (reading then goes on until the peer closes).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "chunked_body.hpp"
#include "discovery.hpp"

namespace tavrik {

inline std::optional<std::size_t> chunked_response_end(std::string_view received) {
  constexpr std::string_view header_end = "\r\n\r\n";
  const auto end = received.find(header_end);
  if (end == std::string_view::npos || !head_announces_chunked(received.substr(0, end))) {
    return std::nullopt;
  }
  const std::size_t body_start = end + header_end.size();
  ChunkedDecoder chunks(response_size_limit);
  if (chunks.advance(received.substr(body_start)) != ChunkedDecoder::State::complete) {
    return std::nullopt;
  }
  return body_start + chunks.end();
}

}  // namespace tavrik
