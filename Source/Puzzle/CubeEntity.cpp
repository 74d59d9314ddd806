#include "Puzzle/CubeEntity.h"

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Presentation/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"

namespace rollover {

void CubeEntity::Awake() {
    transparency = gameObject().GetComponent<Transparency>();
    SetField(gameObject().GetComponentInParent<CubeField>());
}

void CubeEntity::Start() {
    CubeManager& manager = CubeManager::Get();
    cube = manager.ActiveCube();
    manager.StateProvider().OnState.Subscribe(engine::Bind<&CubeEntity::HandleCubeState>(this));
    if (Transparency* own = transparency.Get()) {
        own->fadeDuration = FADE_DURATION;
    }
}

void CubeEntity::OnDestroy() {
    if (CubeManager* manager = CubeManager::TryGet()) {
        manager->StateProvider().OnState.Unsubscribe(
            engine::Bind<&CubeEntity::HandleCubeState>(this));
    }
}

void CubeEntity::ChangeField(CubeField& otherField, bool worldPositionStays) {
    transform().SetParent(&otherField.transform(), worldPositionStays);
    SetField(&otherField);
}

void CubeEntity::SetField(CubeField* field) {
    field_ = field;
}

}  // namespace rollover
