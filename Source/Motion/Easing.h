/*
 * Names the easing curves as 32-bit values numbered from 0 to 21 in the order listed, so inserting
 * or moving a name renumbers others.
 */
#pragma once

#include <cstdint>

namespace rollover {

enum class Easing : std::int32_t {
    LINEAR,
    QUADRATIC_IN,
    QUADRATIC_OUT,
    QUADRATIC_IN_OUT,
    CUBIC_IN,
    CUBIC_OUT,
    CUBIC_IN_OUT,
    QUARTIC_IN,
    QUARTIC_OUT,
    QUARTIC_IN_OUT,
    QUINTIC_IN,
    QUINTIC_OUT,
    QUINTIC_IN_OUT,
    SINUSOIDAL_IN,
    SINUSOIDAL_OUT,
    SINUSOIDAL_IN_OUT,
    EXPONENCIAL_IN,
    EXPONENCIAL_OUT,
    EXPONENCIAL_IN_OUT,
    CIRCLUAR_IN,
    CIRCLUAR_OUT,
    CIRCLUAR_IN_OUT,
};

}  // namespace rollover
