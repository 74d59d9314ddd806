/*
 * Writes what happens in the running game as JSON lines. Input events arrive through the
 * subscriptions made in Attach and print at once, except the end of a move, which only sets a
 * flag. Frame then reports that move and polls the scene: its steps build the present state,
 * compare it with what was last seen and print only a difference. Attach has to come before the
 * input that is to be traced, and Frame after each frame.
 */
#include "Platform/Desktop/DesktopTrace.h"

#include <cmath>
#include <string>
#include <utility>

#include "Controls/Arrow.h"
#include "Controls/KeyboardMenus.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/CubeManager.h"
#include "Motion/Transparency.h"
#include "Platform/Shared/ScreenWidgets.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "UI/HintButton.h"

namespace rollover::desktop {

using nlohmann::ordered_json;

namespace {

// The first such component on an active object of the scene, if any.
template <class T>
const T* FirstInScene(const engine::Scene& scene) {
    for (const engine::GameObject* root : scene.RootObjects()) {
        if (const T* found = root->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

// Both shapes carry the move key, null when there is no move, so a reader can tell them apart by
// that key alone.
ordered_json HintFields(const Hint& hint) {
    if (hint.move) {
        return {{"move", hint.move->ToString()}, {"par", hint.par}, {"undos", hint.undos}};
    }
    return {{"move", nullptr}, {"bounded", hint.bounded}};
}

}  // namespace

void DesktopTrace::Line(std::string_view event, ordered_json fields) {
    ordered_json line;
    // Rounds to whole milliseconds: 1.23456 becomes 1235 / 1000, printed as 1.235.
    line["t"] = std::round(clock_() * 1000.0) / 1000.0;
    line["event"] = event;
    // The ordered JSON type keeps insertion order, so t and event lead each line. Fields are
    // assigned by key, so one named t or event would replace the value set above.
    for (auto& [key, value] : fields.items()) {
        line[key] = std::move(value);
    }
    out_ << line.dump() << '\n' << std::flush;
}

// The listeners capture this, so they must not be called once the trace is gone; the subscriptions
// are held in members for as long as the trace lives.
void DesktopTrace::Attach(InputEvents& input) {
    roll_ = input.OnRollMove.SubscribeScoped([this](engine::Int3 shift) {
        // A brace list becomes a JSON object only when each element is a pair that begins with a
        // string. The outer list is therefore an object, while the three coordinates stay an
        // array.
        Line("roll", {{"shift", {shift.x, shift.y, shift.z}}});
    });
    undo_ = input.OnUndo.SubscribeScoped([this] { Line("undo"); });
    redo_ = input.OnRedo.SubscribeScoped([this] { Line("redo"); });
    restart_ = input.OnRestart.SubscribeScoped([this] { Line("restart"); });
    // Several ends within one frame give a single player line, with the state at that frame's end.
    moveEnd_ = input.OnMoveEnd.SubscribeScoped([this] { moveEnded_ = true; });
}

// Walks from the cube manager down to the player's field and prints nothing when a link is null,
// as when no cube is active.
void DesktopTrace::MoveEnded() {
    const CubeManager* cubes = CubeManager::TryGet();
    const Cube* cube = cubes ? cubes->ActiveCube() : nullptr;
    const Player* player = cube ? cube->Player() : nullptr;
    const CubeField* field = player ? player->Field() : nullptr;
    if (!field) {
        return;
    }
    const engine::Int3 at = field->Position();
    Line("player", {{"position", {at.x, at.y, at.z}},
                    {"alive", player->Alive()},
                    {"moves", cube->MoveHistory().size()},
                    {"redos", cube->RedoHistory().size()},
                    {"rewinding", cube->Rewinding()}});
}

void DesktopTrace::Frame(const engine::Scene& scene, const ToWindow& toWindow) {
    // Told after the frame, when every listener of the move's end has had it: a restart's
    // rewind has then started its next step or ended.
    if (std::exchange(moveEnded_, false)) {
        MoveEnded();
    }
    Arrows(scene, toWindow);
    Widgets(scene, toWindow);
    Texts(scene);
    Hints(scene);
    Focus(scene, toWindow);
    // The game's own lines (states, preferences) share the stream without flushing it; a
    // reader of the trace sees each frame's lines by the frame's end.
    out_.flush();
}

void DesktopTrace::Arrows(const engine::Scene& scene, const ToWindow& toWindow) {
    ordered_json arrows = ordered_json::array();
    for (const engine::GameObject* root : scene.RootObjects()) {
        for (const Arrow* arrow : root->GetComponentsInChildren<Arrow>()) {
            const engine::Float3 at = arrow->transform().position();
            const engine::Float2 window = toWindow({at.x, at.y});
            const Transparency* transparency = arrow->GetTransparency();
            // An arrow without a Transparency counts as seen; with one, any combined alpha above 0
            // is enough, so a half faded arrow is still shown.
            const bool seen = !transparency || transparency->CombinedAlpha() > 0.0f;
            const engine::Int3 shift = arrow->GetVector3();
            arrows.push_back({{"name", arrow->gameObject().name()},
                              {"shown", arrow->interactable && seen},
                              {"shift", {shift.x, shift.y, shift.z}},
                              {"x", std::lround(window.x)},
                              {"y", std::lround(window.y)}});
        }
    }
    // The dumped text is the key for the comparison. Coordinates were rounded before it, so a
    // drift from 100.2 to 100.4 prints nothing. The stored text starts empty while an empty list
    // dumps as [], so the first frame prints a line even without arrows.
    std::string now = arrows.dump();
    if (now != lastArrows_) {
        lastArrows_ = std::move(now);
        Line("arrows", {{"arrows", std::move(arrows)}});
    }
}

}  // namespace rollover::desktop

namespace rollover::desktop {

void DesktopTrace::Widgets(const engine::Scene& scene, const ToWindow& toWindow) {
    ordered_json widgets = ordered_json::array();
    for (const frontend::ShownWidget& widget : frontend::PressableWidgets(scene)) {
        // Game pixels run upwards and window coordinates downwards, so the upper left corner comes
        // from yMax. At one to one in a window 720 high, a rect from y 100 to 150 has its top at
        // 570 and its bottom at 620.
        const engine::Float2 topLeft = toWindow({widget.rect.x, widget.rect.yMax()});
        const engine::Float2 bottomRight = toWindow({widget.rect.xMax(), widget.rect.y});
        const engine::Float2 press = toWindow(widget.pressPoint);
        // Width and height round the difference of the exact edges: 10.4 and 20.6 give left 10 and
        // width 10, though the right edge alone would round to 21.
        widgets.push_back(
            {{"name", widget.name},
             {"kind", widget.kind},
             {"text", widget.text},
             {"x", std::lround(press.x)},
             {"y", std::lround(press.y)},
             {"rect",
              {std::lround(topLeft.x), std::lround(topLeft.y),
               std::lround(bottomRight.x - topLeft.x), std::lround(bottomRight.y - topLeft.y)}}});
    }
    std::string now = widgets.dump();
    if (now != lastWidgets_) {
        lastWidgets_ = std::move(now);
        Line("widgets", {{"widgets", std::move(widgets)}});
    }
}

void DesktopTrace::Texts(const engine::Scene& scene) {
    // Built afresh each frame, so that a label shown again (or a new clone of an object) is
    // told again.
    std::map<std::string, std::string> texts;
    std::map<std::string, int> seen;
    frontend::ForEachActiveObject(scene, [&](const engine::GameObject& object) {
        const auto* label = object.GetComponent<engine::TextLabel>();
        // Disabled labels leave before the count below, so they take up no number.
        if (!label || !label->enabled()) {
            return;
        }
        std::string name = object.name();
        // Numbers follow the order of the visit: three objects named Title become Title, Title #2
        // and Title #3. When the first one hides, the others move up a name, and a text prints
        // again where that changes what the name shows.
        if (const int count = ++seen[name]; count > 1) {
            name += " #" + std::to_string(count);
        }
        const auto last = lastTexts_.find(name);
        if (last == lastTexts_.end() || last->second != label->text()) {
            Line("text", {{"name", name}, {"text", label->text()}});
        }
        texts.emplace(std::move(name), label->text());
    });
    // A label that went away drops out here without a line of its own.
    lastTexts_ = std::move(texts);
}

void DesktopTrace::Hints(const engine::Scene& scene) {
    const HintButton* button = FirstInScene<HintButton>(scene);
    // A missing button counts as not searching, so a button that leaves the scene during a search
    // still gets its closing line.
    const bool searching = button && button->Searching();
    if (searching != lastSearching_) {
        lastSearching_ = searching;
        Line("hint_search", {{"searching", searching}});
    }
    // Two things can be absent: the button, which gives a null pointer, and the hint, which gives
    // an empty optional. Both must be tested before the double dereference below.
    const std::optional<Hint>* shown = button ? &button->ShownHint() : nullptr;
    if (!shown || !*shown) {
        lastHint_.clear();  // a hint shown again after the next move is told again
        return;
    }
    ordered_json fields = HintFields(**shown);
    std::string now = fields.dump();
    if (now != lastHint_) {
        lastHint_ = std::move(now);
        Line("hint", std::move(fields));
    }
}

void DesktopTrace::Focus(const engine::Scene& scene, const ToWindow& toWindow) {
    const KeyboardMenus* menus = FirstInScene<KeyboardMenus>(scene);
    const engine::Selectable* focused = menus ? menus->Focused() : nullptr;
    // Stands when nothing has the focus. As the stored text starts empty, the first frame prints
    // this line too.
    ordered_json fields = {{"name", nullptr}};
    if (focused) {
        const engine::GameObject& object = focused->gameObject();
        const engine::Float2 at = toWindow(engine::ScreenCenterOf(object));
        fields = {{"name", object.name()}, {"x", std::lround(at.x)}, {"y", std::lround(at.y)}};
    }
    // The position is part of the comparison, so a focused widget whose rounded middle moves
    // prints again under the same name.
    std::string now = fields.dump();
    if (now != lastFocus_) {
        lastFocus_ = std::move(now);
        Line("focus", std::move(fields));
    }
}

}  // namespace rollover::desktop
