#include "Engine/UI/Selectable.h"

#include <algorithm>

namespace rollover::engine {
namespace {

std::vector<Selectable*>& LiveSelectables() {
    static std::vector<Selectable*> widgets;
    return widgets;
}

}  // namespace

Selectable::~Selectable() {
    auto& widgets = LiveSelectables();
    widgets.erase(std::remove(widgets.begin(), widgets.end(), this), widgets.end());
}

void Selectable::Awake() {
    LiveSelectables().push_back(this);
}

const std::vector<Selectable*>& Selectable::Live() {
    return LiveSelectables();
}

}  // namespace rollover::engine
