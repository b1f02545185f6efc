/*
 * Supplies the Dutch wording of the interface, with the same kinds of entry as the other
 * languages: labels, messages with highlighted words and two-line loading texts. The function
 * fills its static table on the first call and returns that same table from then on. Dutch word
 * order often puts part of the verb at the end, so some sentences go on after the highlighted word
 * and cannot be cut at the closing tag. The user is addressed informally, with "je".
 */
#include "src/localization/Localization.h"

namespace auralume {

// Dutch texts. Line breaks are "***".
const Localization::Table& Localization::_Data_NL() {
    // L_TAG_CHOOSE_VISUALIZER_HERE has a split verb, "Stel" at the start and "in" after the
    // closing tag, and loses its meaning without the last word. L_TAG_SWIPE_UP_DOWN likewise ends
    // in a third literal, "te wisselen"; the space before it belongs to the literal above, as the
    // compiler adds none when it joins them. In L_TAG_MUSIC_SELECTION the tag closes directly
    // before "keuze", so that the two parts read as "Muziekkeuze" with only the first highlighted.
    // The break marker in the loading texts has no spaces on either side.
    static const Table table = {
        {L_TAG::L_TAG_WELCOME, "Welkom bij <color=#00C6FFFF>Auralume</color>!"},
        {L_TAG::L_TAG_WELCOME_DESC, "Kies een muziekstijl voor de demo:"},
        {L_TAG::L_TAG_DUBSTEP_MUSIC, "Dubstep"},
        {L_TAG::L_TAG_RELAXING_MUSIC, "Ontspannende muziek"},
        {L_TAG::L_TAG_SKIP_DEMO, "Demo overslaan"},
        {L_TAG::L_TAG_SENSITIVITY, "Gevoeligheid"},
        {L_TAG::L_TAG_COLOR, "Kleur"},
        {L_TAG::L_TAG_COLOR_SPEED, "Kleursnelheid"},
        {L_TAG::L_TAG_TRANSITION_DURATION, "Overgangsduur"},
        {L_TAG::L_TAG_DUAL_CAMERA, "Dubbele camera"},
        {L_TAG::L_TAG_WIDTH, "Breedte"},
        {L_TAG::L_TAG_ZOOM, "Zoom"},
        {L_TAG::L_TAG_GLOW, "Gloed"},
        {L_TAG::L_TAG_MIC_SENSITIVITY, "Gevoeligheid microfoon"},
        {L_TAG::L_TAG_VISIT_WEBSITE, "Website bezoeken"},
        {L_TAG::L_TAG_GIVE_FEEDBACK, "Feedback geven"},
        {L_TAG::L_TAG_QUIT_APPLICATION, "App afsluiten"},
        {L_TAG::L_TAG_PRIVACY_POLICY, "Privacybeleid"},
        {L_TAG::L_TAG_COLOR_1, "Kleur 1"},
        {L_TAG::L_TAG_COLOR_2, "Kleur 2"},
        {L_TAG::L_TAG_COLOR_3, "Kleur 3"},
        {L_TAG::L_TAG_COLOR_4, "Kleur 4"},
        {L_TAG::L_TAG_QUICK_MENU, "Snelmenu"},
        {L_TAG::L_TAG_SAMPLE_SONGS, "Voorbeeldnummers"},
        {L_TAG::L_TAG_NO_MP3_FILES_FOUND, "GEEN MP3-BESTANDEN GEVONDEN"},
        {L_TAG::L_TAG_TRY_BROWSING, "<-- PROBEER TE BLADEREN"},
        {L_TAG::L_TAG_ARE_YOU_ENJOYING, "Vind je Auralume leuk?"},
        {L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, "Neem even de tijd om je feedback te geven"},
        {L_TAG::L_TAG_NO_THANKS, "Nee, bedankt"},
        {L_TAG::L_TAG_RATE_IT_NOW, "Nu beoordelen!"},
        {L_TAG::L_TAG_FILE_SIZE, "BESTANDSGROOTTE"},
        {L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, "GROTE BESTANDEN OP EIGEN RISICO"},
        {L_TAG::L_TAG_CHOOSE_COLOR_HERE, "Kies hier de <color=#00C6FFFF>visualisatie</color>"},
        {L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE, "Stel hier de <color=#00C6FFFF>kleuren</color> in"},
        {L_TAG::L_TAG_VARIOUS_SETTINGS, "Overige <color=#00C6FFFF>instellingen</color>"},
        {L_TAG::L_TAG_MUSIC_SELECTION, "<color=#00C6FFFF>Muziek</color>keuze"},
        {L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
         "Beleef muziek op een <color=#00C6FFFF>visuele</color> manier"},
        {L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
         "Ontdek allerlei <color=#00C6FFFF>visualisaties</color> en "
         "<color=#00C6FFFF>kleuren</color>"},
        {L_TAG::L_TAG_ENJOY_AURALUME, "Veel plezier met <color=#00C6FFFF>Auralume</color>"},
        {L_TAG::L_TAG_LOADING, "Laden"},
        {L_TAG::L_TAG_LOADING_MP3_NORMAL, "MP3 laden..."},
        {L_TAG::L_TAG_LOADING_MP3_WARNING, "MP3 laden...***Grote bestanden kunnen even duren"},
        {L_TAG::L_TAG_LOADING_MP3_HEAVY, "MP3 laden...***Groot bestand, bezig met laden..."},
        {L_TAG::L_TAG_SWIPE_LEFT_RIGHT,
         "<color=#00C6FFFF>Veeg</color> naar links of rechts om van "
         "<color=#00C6FFFF>visualisatie</color> te wisselen"},
        {L_TAG::L_TAG_SWIPE_UP_DOWN,
         "<color=#00C6FFFF>Veeg</color> omhoog of omlaag om van <color=#00C6FFFF>kleuren</color> "
         "te wisselen"},
        {L_TAG::L_TAG_HELP_TRANSLATE, "Help mee met vertalen"},
        {L_TAG::L_TAG_LANGUAGE, "Taal: "},
        {L_TAG::L_TAG_HINT_MICROPHONE_SILENT, "De microfoon staat aan maar hoort niets"},
        {L_TAG::L_TAG_HINT_MICROPHONE_CLIPPING, "De microfoon staat te hard: het geluid vervormt"},
        {L_TAG::L_TAG_HINT_CAPTURE_ABSENT,
         "Het geluid van het apparaat is niet te horen: geen geluidsserver"},
        {L_TAG::L_TAG_HINT_CAPTURE_BLOCKED,
         "Het geluid van het apparaat is niet te horen: geen toestemming"},
        {L_TAG::L_TAG_HINT_NOTHING_PLAYING, "Er speelt niets, hier niet en op het apparaat niet"},
        {L_TAG::L_TAG_SOUND_DELAY, "Geluidsvertraging"},
    };
    // The table lives on after the return, so a caller may hold the reference instead of calling
    // again for each text.
    return table;
}

}  // namespace auralume
