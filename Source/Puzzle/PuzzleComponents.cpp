/*
 * Ties each puzzle component type to the string name it is registered under and to the members
 * exposed by name. Tiles go through a shared helper that adds the field they have in common, and
 * the finish tile then chains its own. What isn't listed stays out of the registration: a tile's
 * existence, for one, is runtime state and isn't registered.
 */
#include "Puzzle/PuzzleComponents.h"

#include "Engine/Audio/AudioClipCodec.h"
#include "Engine/Data/Registration.h"
#include "Motion/Transparency.h"
#include "Puzzle/ArrowTile.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeCore.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/FinishTile.h"
#include "Puzzle/FinishTileParticle.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/FragmentPickEffect.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/SlipperyTile.h"
#include "Puzzle/SolidTile.h"
#include "Puzzle/VanishTile.h"

namespace rollover {
namespace {

// Every tile kind has the movable flag.
template <class T>
engine::ComponentRegistration<T> RegisterTile(std::string name) {
    // `movable` is a member of the base class, so T has to derive from Tile. The registration is
    // handed back so that a kind with further fields can chain them on, as FinishTile does.
    auto registration = engine::Register<T>(std::move(name));
    registration.Field("movable", &Tile::movable);
    return registration;
}

}  // namespace

void RegisterPuzzleComponents() {
    // The history's controls and the book's page controls call these from their click events.
    engine::Register<InputEvents>("InputEvents")
        .Method("Undo", &InputEvents::Undo)
        .Method("Redo", &InputEvents::Redo)
        .Method("Restart", &InputEvents::Restart)
        .Method("PreviousPage", &InputEvents::PreviousPage)
        .Method("NextPage", &InputEvents::NextPage);
    // No fields: whether an animation is running is play state, which a newly constructed hub
    // starts as false.
    engine::Register<PlayerEvents>("PlayerEvents");
    engine::Register<Cube>("Cube")
        .Field("dialogueAsset", &Cube::dialogueAsset)
        .Field("videoClip", &Cube::videoClip);
    engine::Register<CubeCore>("CubeCore").Field("fadeDuration", &CubeCore::fadeDuration);
    engine::Register<CubeField>("CubeField");
    engine::Register<CubeFieldPlane>("CubeFieldPlane");
    engine::Register<Player>("Player").Field("hitClips", &Player::hitClips);
    RegisterTile<SolidTile>("SolidTile");
    RegisterTile<ArrowTile>("ArrowTile");
    RegisterTile<SlipperyTile>("SlipperyTile");
    RegisterTile<VanishTile>("VanishTile");
    RegisterTile<FinishTile>("FinishTile")
        .Field("particle", &FinishTile::particle)
        .Field("beams", &FinishTile::beams)
        .Field("idleParticlePeriod", &FinishTile::idleParticlePeriod)
        .Field("activeParticlePeriod", &FinishTile::activeParticlePeriod)
        .Field("idleColor", &FinishTile::idleColor)
        .Field("activeColor", &FinishTile::activeColor)
        .Field("burstSparks", &FinishTile::burstSparks)
        .Field("beamSwell", &FinishTile::beamSwell);
    engine::Register<FinishTileParticle>("FinishTileParticle")
        .Field("duration", &FinishTileParticle::duration)
        .Field("fadeInDuration", &FinishTileParticle::fadeInDuration)
        .Field("distance", &FinishTileParticle::distance);
    // `irreversible` matters beyond the component: ReplayedStates reads it from the cube's
    // fragments to decide which taken ones stay taken through undos.
    engine::Register<Fragment>("Fragment")
        .Field("pickEffect", &Fragment::pickEffect)
        .Field("irreversible", &Fragment::irreversible);
    engine::Register<FragmentPickEffect>("FragmentPickEffect")
        .Field("duration", &FragmentPickEffect::duration)
        .Field("growth", &FragmentPickEffect::growth);
}

}  // namespace rollover
