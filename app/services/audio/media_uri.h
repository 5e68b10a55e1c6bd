// Reading a text as an audio or picture address, as the player and the
// image loader expect one.
#pragma once

#include <string>
#include <string_view>

namespace quibs {

// Checks `text` as a URI reference and returns it ready for use. Fails with
// a format Error when it cannot be one: a scheme with characters a scheme
// may not have, an empty scheme, a "%" not followed by two hex digits, a
// port that is not a number, an unclosed or malformed "[...]" host. In an
// address with an authority ("scheme://..."), characters a URI may not
// carry (space, controls, non-ASCII, "<>\"{}|\\^`") are percent-encoded as
// UTF-8; other texts (local paths) are returned unchanged.
[[nodiscard]] std::string parseMediaUri(std::string_view text);

}  // namespace quibs
