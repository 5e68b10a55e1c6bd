// Writing a whole buffer to a file descriptor. Internal to the engine.
#pragma once

#include <string_view>

namespace engine::linux_platform {

// Writes all of `bytes`, going on after short writes and interruptions;
// false with errno set when the descriptor refuses.
bool writeAll(int fd, std::string_view bytes);

}  // namespace engine::linux_platform
