/*
 * Gives each looked-up scene object one spelling in C++: a constant for code that needs a single
 * name, and a key and name pair in kAll for code that walks the whole set. The pairs hold string
 * views into character arrays that live as long as the program. A new name needs its constant, its
 * pair, a larger array size and its entry in the JSON file. A pair too many for the size does not
 * compile, but a size larger than the pairs leaves empty entries at the end. The music player's
 * name comes from MusicPlayer itself, so it has a pair and no constant here.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Flow/MusicPlayer.h"

// The names of the main scene's objects that drivers of the game look up: the headless autoplay
// and screen player, the web page's hooks, and the window and browser tests, which read the
// same names from Tests/WidgetNames.json. A test holds the two equal and to the scene.
namespace rollover::widgets {

// The autoplay tests spell this name, and those of the English, play and undo buttons, as literals
// when they search the trace, so a rename here has to be carried there too.
inline constexpr char kAcceptPrivacyPolicy[] = "Accept Privacy Policy";
inline constexpr char kBookBack[] = "Book Back";
inline constexpr char kBookButton[] = "Book Button";
inline constexpr char kCreditsAuthors[] = "Credits Authors";
inline constexpr char kCreditsBack[] = "Credits Back";
inline constexpr char kCreditsButton[] = "Credits Button";
inline constexpr char kCreditsFont[] = "Credits Font";
inline constexpr char kCreditsMusic[] = "Credits Music";
inline constexpr char kCreditsSoundFont[] = "Credits Sound Font";
inline constexpr char kCubeTitleText[] = "Cube Title Text";
// Not the name a press is traced under: the autoplay tests look for "Dialogue Option", in the
// singular, when an answer is pressed.
inline constexpr char kDialogueOptions[] = "Dialogue Options";
inline constexpr char kDialogueText[] = "Dialogue Text";
inline constexpr char kFragmentCounter[] = "Fragment Counter";
inline constexpr char kHelpBack[] = "Help Back";
inline constexpr char kHintButton[] = "Hint Button";
inline constexpr char kKeyboardMenus[] = "Keyboard Menus";
// On a first start the press of this button is followed in the trace by the LANGUAGE preference,
// stored as "en".
inline constexpr char kLanguageEn[] = "Language en";
inline constexpr char kMenuButton[] = "Menu Button";
inline constexpr char kMusicVolume[] = "Music Volume";
inline constexpr char kNextButton[] = "Next Button";
inline constexpr char kParLabel[] = "Par Label";
inline constexpr char kPauseButton[] = "Pause Button";
inline constexpr char kPlayButton[] = "Play Button";
inline constexpr char kPreviewBack[] = "Preview Back";
inline constexpr char kRedoButton[] = "Redo Button";
inline constexpr char kRestartButton[] = "Restart Button";
inline constexpr char kResultCard[] = "Result Card";
inline constexpr char kSaveNotice[] = "Save Notice";
inline constexpr char kSelectLanguage[] = "Select Language";
inline constexpr char kSettingsBack[] = "Settings Back";
inline constexpr char kSettingsButton[] = "Settings Button";
inline constexpr char kSwipeToggle[] = "Swipe Toggle";
inline constexpr char kUndoButton[] = "Undo Button";

// Every name above by its key in Tests/WidgetNames.json.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 34> kAll{{
    {"acceptPrivacyPolicy", kAcceptPrivacyPolicy},
    {"bookBack", kBookBack},
    {"bookButton", kBookButton},
    {"creditsAuthors", kCreditsAuthors},
    {"creditsBack", kCreditsBack},
    {"creditsButton", kCreditsButton},
    {"creditsFont", kCreditsFont},
    {"creditsMusic", kCreditsMusic},
    {"creditsSoundFont", kCreditsSoundFont},
    {"cubeTitleText", kCubeTitleText},
    {"dialogueOptions", kDialogueOptions},
    {"dialogueText", kDialogueText},
    {"fragmentCounter", kFragmentCounter},
    {"helpBack", kHelpBack},
    {"hintButton", kHintButton},
    {"keyboardMenus", kKeyboardMenus},
    {"languageEn", kLanguageEn},
    {"menuButton", kMenuButton},
    {"musicPlayer", MusicPlayer::kServiceName},
    {"musicVolume", kMusicVolume},
    {"nextButton", kNextButton},
    {"parLabel", kParLabel},
    {"pauseButton", kPauseButton},
    {"playButton", kPlayButton},
    {"previewBack", kPreviewBack},
    {"redoButton", kRedoButton},
    {"restartButton", kRestartButton},
    {"resultCard", kResultCard},
    {"saveNotice", kSaveNotice},
    {"selectLanguage", kSelectLanguage},
    {"settingsBack", kSettingsBack},
    {"settingsButton", kSettingsButton},
    {"swipeToggle", kSwipeToggle},
    {"undoButton", kUndoButton},
}};

}  // namespace rollover::widgets
