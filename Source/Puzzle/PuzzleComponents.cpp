#include "Puzzle/PuzzleComponents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Data/ComponentRegistry.h"
#include "Presentation/Transparency.h"
#include "Puzzle/ArrowTile.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/FinishTile.h"
#include "Puzzle/FinishTileParticle.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/Player.h"
#include "Puzzle/SlipperyTile.h"
#include "Puzzle/SolidTile.h"
#include "Puzzle/VanishTile.h"

namespace rollover {
namespace {

using engine::CloneMap;
using engine::Component;
using engine::ComponentType;
using engine::FieldInfo;
using engine::Ref;

// A field whose value a clone takes as it is.
template <class C, class T>
FieldInfo Plain(std::string name, T C::*member) {
    return FieldInfo{std::move(name),
                     [member](Component& copy, const Component& original, const CloneMap&) {
                         static_cast<C&>(copy).*member = static_cast<const C&>(original).*member;
                     }};
}

// A reference that follows the copy when it points into the cloned tree.
template <class C, class T>
FieldInfo Reference(std::string name, Ref<T> C::*member) {
    return FieldInfo{
        std::move(name), [member](Component& copy, const Component& original, const CloneMap& map) {
            static_cast<C&>(copy).*member = map.Map(static_cast<const C&>(original).*member);
        }};
}

template <class C, class T>
FieldInfo References(std::string name, std::vector<Ref<T>> C::*member) {
    return FieldInfo{std::move(name),
                     [member](Component& copy, const Component& original, const CloneMap& map) {
                         std::vector<Ref<T>> mapped;
                         for (const Ref<T>& each : static_cast<const C&>(original).*member) {
                             mapped.push_back(map.Map(each));
                         }
                         static_cast<C&>(copy).*member = std::move(mapped);
                     }};
}

template <class C>
ComponentType Type(std::string name, std::vector<FieldInfo> fields = {}) {
    return ComponentType{std::move(name), typeid(C), [] { return std::make_unique<C>(); },
                         std::move(fields)};
}

// Every tile kind shares the movable flag.
template <class C>
ComponentType TileType(std::string name, std::vector<FieldInfo> fields = {}) {
    fields.insert(fields.begin(), Plain<C>("movable", static_cast<bool C::*>(&C::movable)));
    return Type<C>(std::move(name), std::move(fields));
}

}  // namespace

void RegisterPuzzleComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Add(Type<Cube>("Cube", {Plain("dialogueAsset", &Cube::dialogueAsset)}));
    registry.Add(Type<CubeField>("CubeField"));
    registry.Add(Type<CubeFieldPlane>("CubeFieldPlane"));
    registry.Add(Type<Player>("Player", {Plain("hitClips", &Player::hitClips)}));
    registry.Add(TileType<SolidTile>("SolidTile"));
    registry.Add(TileType<ArrowTile>("ArrowTile"));
    registry.Add(TileType<SlipperyTile>("SlipperyTile"));
    registry.Add(TileType<VanishTile>("VanishTile"));
    registry.Add(TileType<FinishTile>(
        "FinishTile",
        {Reference("particle", &FinishTile::particle), References("beams", &FinishTile::beams),
         Plain("idleParticlePeriod", &FinishTile::idleParticlePeriod),
         Plain("activeParticlePeriod", &FinishTile::activeParticlePeriod),
         Plain("idleColor", &FinishTile::idleColor),
         Plain("activeColor", &FinishTile::activeColor)}));
    registry.Add(Type<FinishTileParticle>(
        "FinishTileParticle", {Plain("duration", &FinishTileParticle::duration),
                               Plain("fadeInDuration", &FinishTileParticle::fadeInDuration),
                               Plain("distance", &FinishTileParticle::distance)}));
    registry.Add(Type<Fragment>("Fragment", {Reference("pickEffect", &Fragment::pickEffect),
                                             Plain("irreversible", &Fragment::irreversible)}));
}

}  // namespace rollover
