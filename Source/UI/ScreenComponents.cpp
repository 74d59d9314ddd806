/*
 * Binds the screen components to the names that authored data uses for them: each type gets a
 * string name, followed by its authored fields or methods. The settings binders and plain
 * components come first, then RegisterUIElementComponents, then the buttons that name UIElement as
 * their base, mixed with further plain components. The strings are separate from the C++ members,
 * so renaming a member leaves the authored name alone, while changing a string changes what the
 * data must say.
 */
#include "UI/ScreenComponents.h"

#include "Engine/Data/Registration.h"
#include "Flow/PlayerPrefKeyNames.h"
#include "Flow/StateNames.h"
#include "UI/BackButton.h"
#include "UI/ClickSound.h"
#include "UI/CubeButtonFace.h"
#include "UI/CubeSelectBook.h"
#include "UI/CubeSelectButton.h"
#include "UI/CubeSelectPage.h"
#include "UI/FragmentCounter.h"
#include "UI/HelpClipCaption.h"
#include "UI/HelpVideoPlayer.h"
#include "UI/HintButton.h"
#include "UI/HoldToRewind.h"
#include "UI/ParMark.h"
#include "UI/PauseButton.h"
#include "UI/PlayButton.h"
#include "UI/PlayGatedButton.h"
#include "UI/PreviewCubeLabel.h"
#include "UI/PrivacyPolicyAcceptButton.h"
#include "UI/RedoButton.h"
#include "UI/RestartButton.h"
#include "UI/ResultCard.h"
#include "UI/SaveNotice.h"
#include "UI/Settings/ButtonBinder.h"
#include "UI/Settings/InitialLanguageButton.h"
#include "UI/Settings/LanguageButton.h"
#include "UI/Settings/SelectLanguage.h"
#include "UI/Settings/SliderBinder.h"
#include "UI/Settings/ToggleBinder.h"
#include "UI/ShownWhereVibrates.h"
#include "UI/SkyInk.h"
#include "UI/UIElement.h"
#include "UI/UIElementComponents.h"
#include "UI/UndoButton.h"

namespace rollover {

void RegisterScreenComponents() {
    // The binder's button reference is not registered, so it is no authored field; the same goes
    // for the slider and toggle references of the next two binders.
    engine::Register<ButtonBinder>("ButtonBinder")
        .Field("key", &ButtonBinder::key)
        .Field("onChange", &ButtonBinder::onChange)
        .Field("value", &ButtonBinder::value);
    engine::Register<SliderBinder>("SliderBinder")
        .Field("key", &SliderBinder::key)
        .Field("onChange", &SliderBinder::onChange);
    // Of the three binders this one alone has an authored default. ButtonBinder falls back to "en"
    // and SliderBinder to 1.0, both fixed in their DefaultValue.
    engine::Register<ToggleBinder>("ToggleBinder")
        .Field("key", &ToggleBinder::key)
        .Field("onChange", &ToggleBinder::onChange)
        .Field("defaultValue", &ToggleBinder::defaultValue);

    // Registers the border but not the binder, although LanguageButton holds references to both.
    engine::Register<LanguageButton>("LanguageButton")
        .Field("borderTransparency", &LanguageButton::borderTransparency);
    engine::Register<InitialLanguageButton>("InitialLanguageButton")
        .Field("locale", &InitialLanguageButton::locale);
    engine::Register<SelectLanguage>("SelectLanguage");
    engine::Register<PrivacyPolicyAcceptButton>("PrivacyPolicyAcceptButton");
    engine::Register<PlayButton>("PlayButton");
    engine::Register<BackButton>("BackButton");
    engine::Register<ShownWhereVibrates>("ShownWhereVibrates");
    // Play is registered as a method, not a field, so it is reached by name as something to call.
    engine::Register<ClickSound>("ClickSound").Method("Play", &ClickSound::Play);
    engine::Register<HelpVideoPlayer>("HelpVideoPlayer");
    engine::Register<HelpClipCaption>("HelpClipCaption");

    // Comes before the types below that name UIElement as their base, so that UIElement is already
    // registered when they refer to it. Keep new UIElement subclasses after this call.
    RegisterUIElementComponents();
    // hideWhenUnavailable belongs to MoveAwareButton, which is not registered here itself. Each
    // button derived from it therefore lists the field again, and a further field of
    // MoveAwareButton would have to be added to all four of them.
    engine::Register<UndoButton>("UndoButton")
        .Base<UIElement>()
        .Field("hideWhenUnavailable", &MoveAwareButton::hideWhenUnavailable);
    engine::Register<RedoButton>("RedoButton")
        .Base<UIElement>()
        .Field("hideWhenUnavailable", &MoveAwareButton::hideWhenUnavailable);
    engine::Register<RestartButton>("RestartButton")
        .Base<UIElement>()
        .Field("hideWhenUnavailable", &MoveAwareButton::hideWhenUnavailable);
    // The fourth move-aware button, with its own fields after the shared one.
    engine::Register<HintButton>("HintButton")
        .Base<UIElement>()
        .Field("hideWhenUnavailable", &MoveAwareButton::hideWhenUnavailable)
        .Field("noWinText", &HintButton::noWinText)
        .Field("gaveUpText", &HintButton::gaveUpText)
        .Field("undoButton", &HintButton::undoButton)
        .Field("maxStates", &HintButton::maxStates)
        .Field("workPerFrame", &HintButton::workPerFrame);
    // These two add no fields of their own; what is authored on them comes from UIElement, such as
    // the state lists and whileWon.
    engine::Register<PauseButton>("PauseButton").Base<UIElement>();
    engine::Register<PlayGatedButton>("PlayGatedButton").Base<UIElement>();
    engine::Register<HoldToRewind>("HoldToRewind");
    engine::Register<FragmentCounter>("FragmentCounter")
        .Field("label", &FragmentCounter::label)
        .Field("gem", &FragmentCounter::gem)
        .Field("flightDuration", &FragmentCounter::flightDuration);
    // The order of the authored stars matters: ShowStars lights them from the first entry on.
    engine::Register<ResultCard>("ResultCard")
        .Field("heading", &ResultCard::heading)
        .Field("movesLabel", &ResultCard::movesLabel)
        .Field("bestLabel", &ResultCard::bestLabel)
        .Field("stars", &ResultCard::stars)
        .Field("earnedColor", &ResultCard::earnedColor)
        .Field("unearnedColor", &ResultCard::unearnedColor);
    engine::Register<ParMark>("ParMark").Field("mark", &ParMark::mark);
    engine::Register<PreviewCubeLabel>("PreviewCubeLabel");
    // Registered without a base, so the UIElement fields are not offered on it, unlike on
    // CubeSelectButton below.
    engine::Register<CubeButtonFace>("CubeButtonFace")
        .Field("body", &CubeButtonFace::body)
        .Field("band", &CubeButtonFace::band)
        .Field("code", &CubeButtonFace::code)
        .Field("lock", &CubeButtonFace::lock)
        .Field("best", &CubeButtonFace::best)
        .Field("tint", &CubeButtonFace::tint)
        .Field("lockedColor", &CubeButtonFace::lockedColor)
        .Field("lockedInk", &CubeButtonFace::lockedInk);
    engine::Register<SaveNotice>("SaveNotice").Field("showDuration", &SaveNotice::showDuration);
    engine::Register<SkyInk>("SkyInk").Field("dark", &SkyInk::dark).Field("light", &SkyInk::light);
    engine::Register<CubeSelectButton>("CubeSelectButton")
        .Base<UIElement>()
        .Field("entryDuration", &CubeSelectButton::entryDuration)
        .Field("sprite", &CubeSelectButton::sprite);
    engine::Register<CubeSelectPage>("CubeSelectPage").Field("button", &CubeSelectPage::button);
    // The page and the two paging buttons are authored references, registered under their member
    // names.
    engine::Register<CubeSelectBook>("CubeSelectBook")
        .Field("cubeSelectPage", &CubeSelectBook::cubeSelectPage)
        .Field("prevPageButton", &CubeSelectBook::prevPageButton)
        .Field("nextPageButton", &CubeSelectBook::nextPageButton);
}

}  // namespace rollover
