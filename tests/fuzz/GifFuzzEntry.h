#pragma once

#include <cstddef>
#include <cstdint>

// Splits the bytes as a mascot file and decodes every frame stream, as the loader would; returns
// the number of frames that decoded. Any input must come back, without a crash or a hang.
int fuzzGif(const std::uint8_t* data, std::size_t size);
