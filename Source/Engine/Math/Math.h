#pragma once

// The engine's math library in one include: scalar helpers and constants (kDegToRad,
// kRadToDeg, RoundToInt), vectors, rotations, colours and matrices. The conventions (left-handed,
// y up, z forward; Euler order z, x, y; read-back in [0, 360); grid rounding half to even) are
// described in Rotation.h and Int3.h and pinned by Tests/Unit/Math.

#include "Engine/Math/Float2.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Float4.h"
#include "Engine/Math/Int3.h"
#include "Engine/Math/Matrix4.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Math/Scalar.h"
