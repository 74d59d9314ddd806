#include "Puzzle/CubeFieldPlane.h"

#include "Engine/Scene/GameObject.h"
#include "Presentation/Transparency.h"

namespace rollover {

void CubeFieldPlane::Awake() {
    transparency = gameObject().GetComponent<Transparency>();
}

}  // namespace rollover
