#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using Program = std::array<std::uint8_t, 1024>;

// The initial program, "Basic Program": every new program and every initialised bank
// starts from it.
Program makeInitProgram();
