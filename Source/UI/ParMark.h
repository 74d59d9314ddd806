#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

namespace rollover {

// On a cube button of the selection book: shows `mark` only when the stored best result of the
// button's cube took no more moves than its par.
class ParMark : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> mark;

protected:
    void Start() override;
};

}  // namespace rollover
