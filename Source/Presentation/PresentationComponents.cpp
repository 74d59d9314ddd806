/*
 * Binds the fading component and the two event hubs to the names by which scene data refers to
 * their types, fields and methods, so a changed string no longer matches data that holds the old
 * one.
 */
#include "Presentation/PresentationComponents.h"

#include "Engine/Data/Registration.h"
#include "Presentation/InputEvents.h"
#include "Presentation/PlayerEvents.h"
#include "Presentation/Transparency.h"

namespace rollover {

void RegisterPresentationComponents() {
    engine::Register<Transparency>("Transparency")
        .Field("baseAlpha", &Transparency::baseAlpha)
        .Field("fadeDuration", &Transparency::fadeDuration)
        .Field("startAlpha", &Transparency::startAlpha);
    // The history's controls and the book's page controls call these from their click events.
    engine::Register<InputEvents>("InputEvents")
        .Method("Undo", &InputEvents::Undo)
        .Method("Redo", &InputEvents::Redo)
        .Method("Restart", &InputEvents::Restart)
        .Method("PreviousPage", &InputEvents::PreviousPage)
        .Method("NextPage", &InputEvents::NextPage);
    // Registered by name alone, as its events and flag are runtime state.
    engine::Register<PlayerEvents>("PlayerEvents");
}

}  // namespace rollover
