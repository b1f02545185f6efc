/*
 * Supplies the American English wording of the interface as a table from tag to text. The table is
 * filled once, on first use, and then shared by reference, so callers read the same object and
 * cannot change it. Besides plain words the texts hold color tags for highlighting and "***" where
 * a line breaks, and both are part of the stored string.
 */
#include "src/localization/Localization.h"

namespace auralume {

// The result can be kept for as long as the program runs normally, since the table is destroyed
// only at exit. The first call pays for building it; later calls just return the reference.
const Localization::Table& Localization::_Data_EN_US() {
    // L_TAG_LOADING_MP3_WARNING shows the line marker at work: it gives "Loading MP3..." and,
    // below it, "Large files may take a while", with no spaces around the marker that would end up
    // at the edge of a line. The "<--" in L_TAG_TRY_BROWSING is a drawn arrow and not a tag, so it
    // has no closing part. L_TAG_LANGUAGE ends in a space on purpose of layout: text put after it
    // would otherwise touch the colon.
    static const Table table = {
        {L_TAG::L_TAG_WELCOME,
         "Welcome to your first experience with <color=#00C6FFFF>Auralume</color>!"},
        {L_TAG::L_TAG_WELCOME_DESC, "Choose style of music for demo:"},
        {L_TAG::L_TAG_DUBSTEP_MUSIC, "Dubstep music"},
        {L_TAG::L_TAG_RELAXING_MUSIC, "Relaxing music"},
        {L_TAG::L_TAG_SKIP_DEMO, "Skip Demo"},
        {L_TAG::L_TAG_SENSITIVITY, "Sensitivity"},
        {L_TAG::L_TAG_COLOR, "Color"},
        {L_TAG::L_TAG_COLOR_SPEED, "Color speed"},
        {L_TAG::L_TAG_TRANSITION_DURATION, "Transition duration"},
        {L_TAG::L_TAG_DUAL_CAMERA, "Dual Camera"},
        {L_TAG::L_TAG_WIDTH, "Width"},
        {L_TAG::L_TAG_ZOOM, "Zoom"},
        {L_TAG::L_TAG_GLOW, "Glow"},
        {L_TAG::L_TAG_MIC_SENSITIVITY, "Microphone Sensitivity"},
        {L_TAG::L_TAG_VISIT_WEBSITE, "Visit Website"},
        {L_TAG::L_TAG_GIVE_FEEDBACK, "Give Feedback"},
        {L_TAG::L_TAG_QUIT_APPLICATION, "Quit Application"},
        {L_TAG::L_TAG_PRIVACY_POLICY, "Privacy policy"},
        {L_TAG::L_TAG_COLOR_1, "Color 1"},
        {L_TAG::L_TAG_COLOR_2, "Color 2"},
        {L_TAG::L_TAG_COLOR_3, "Color 3"},
        {L_TAG::L_TAG_COLOR_4, "Color 4"},
        {L_TAG::L_TAG_QUICK_MENU, "Quick Menu"},
        {L_TAG::L_TAG_SAMPLE_SONGS, "Sample Songs"},
        {L_TAG::L_TAG_NO_MP3_FILES_FOUND, "NO MP3 FILES FOUND"},
        {L_TAG::L_TAG_TRY_BROWSING, "<-- TRY BROWSING"},
        {L_TAG::L_TAG_ARE_YOU_ENJOYING, "Are you enjoying Auralume?"},
        {L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, "Please take the time to give your feedback"},
        {L_TAG::L_TAG_NO_THANKS, "No Thanks"},
        {L_TAG::L_TAG_RATE_IT_NOW, "Rate it now!"},
        {L_TAG::L_TAG_FILE_SIZE, "FILE SIZE"},
        {L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, "USE BIG FILES AT OWN RISK"},
        {L_TAG::L_TAG_CHOOSE_COLOR_HERE, "Choose <color=#00C6FFFF>visualizer</color> here"},
        {L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE, "Set <color=#00C6FFFF>colors</color> here"},
        {L_TAG::L_TAG_VARIOUS_SETTINGS, "Various <color=#00C6FFFF>settings</color>"},
        {L_TAG::L_TAG_MUSIC_SELECTION, "<color=#00C6FFFF>Music</color> selection"},
        {L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
         "Experience music in a <color=#00C6FFFF>visual</color> way"},
        {L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
         "Discover various <color=#00C6FFFF>visualizers</color> and "
         "<color=#00C6FFFF>colors</color>"},
        {L_TAG::L_TAG_ENJOY_AURALUME, "Enjoy <color=#00C6FFFF>Auralume</color>"},
        {L_TAG::L_TAG_LOADING, "Loading"},
        {L_TAG::L_TAG_LOADING_MP3_NORMAL, "Loading MP3..."},
        {L_TAG::L_TAG_LOADING_MP3_WARNING, "Loading MP3...***Large files may take a while"},
        {L_TAG::L_TAG_LOADING_MP3_HEAVY, "Loading MP3...***Large file - Trying to load..."},
        {L_TAG::L_TAG_SWIPE_LEFT_RIGHT,
         "<color=#00C6FFFF>Swipe</color> left/right to change "
         "<color=#00C6FFFF>Visualizers</color>"},
        {L_TAG::L_TAG_SWIPE_UP_DOWN,
         "<color=#00C6FFFF>Swipe</color> up/down to change <color=#00C6FFFF>Colors</color>"},
        {L_TAG::L_TAG_HELP_TRANSLATE, "Help translate"},
        {L_TAG::L_TAG_LANGUAGE, "Language: "},
    };
    // No copy of the table is made here, as the return type is a reference.
    return table;
}

}  // namespace auralume
