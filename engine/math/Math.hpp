#pragma once

// Everything in engine/math in one include.
#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Plane.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/math/Vector4.hpp"
