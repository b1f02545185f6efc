/*
 * Supplies the German wording of the interface, from the welcome page and the settings to the
 * loading messages and the sound hints. The one function here builds its table on the first call
 * and hands out the same object on later calls. The texts carry their own markup, which has to
 * survive a change of wording: paired color tags around the highlighted words, and the marker for
 * a line break. The user is addressed formally, with "Sie" and "Ihnen".
 */
#include "src/localization/Localization.h"

namespace auralume {

// German texts. Line breaks are "***".
const Localization::Table& Localization::_Data_DE() {
    // Umlauts, ß and the long dash stand in the literals as they are, so the file must keep the
    // encoding the compiler expects or they come out garbled. Neighbouring literals are joined
    // with nothing between them, so the space after "und" in L_TAG_DISCOVER_VARIOUS_VISUALIZERS
    // has to stay inside the quotes. In L_TAG_MUSIC_SELECTION the closing tag sits in the middle
    // of a compound: "Musik" and "auswahl" read as "Musikauswahl", and a space there would split
    // the word. Texts in capitals write SS for ß, as in "DATEIGRÖSSE".
    static const Table table = {
        {L_TAG::L_TAG_WELCOME, "Willkommen bei <color=#00C6FFFF>Auralume</color>!"},
        {L_TAG::L_TAG_WELCOME_DESC, "Musikstil für die Demo wählen:"},
        {L_TAG::L_TAG_DUBSTEP_MUSIC, "Dubstep"},
        {L_TAG::L_TAG_RELAXING_MUSIC, "Entspannte Musik"},
        {L_TAG::L_TAG_SKIP_DEMO, "Demo überspringen"},
        {L_TAG::L_TAG_SENSITIVITY, "Empfindlichkeit"},
        {L_TAG::L_TAG_COLOR, "Farbe"},
        {L_TAG::L_TAG_COLOR_SPEED, "Farbtempo"},
        {L_TAG::L_TAG_TRANSITION_DURATION, "Übergangsdauer"},
        {L_TAG::L_TAG_DUAL_CAMERA, "Doppelkamera"},
        {L_TAG::L_TAG_WIDTH, "Breite"},
        {L_TAG::L_TAG_ZOOM, "Zoom"},
        {L_TAG::L_TAG_GLOW, "Leuchten"},
        {L_TAG::L_TAG_MIC_SENSITIVITY, "Mikrofon-Empfindlichkeit"},
        {L_TAG::L_TAG_VISIT_WEBSITE, "Website besuchen"},
        {L_TAG::L_TAG_GIVE_FEEDBACK, "Feedback geben"},
        {L_TAG::L_TAG_QUIT_APPLICATION, "App beenden"},
        {L_TAG::L_TAG_PRIVACY_POLICY, "Datenschutzerklärung"},
        {L_TAG::L_TAG_COLOR_1, "Farbe 1"},
        {L_TAG::L_TAG_COLOR_2, "Farbe 2"},
        {L_TAG::L_TAG_COLOR_3, "Farbe 3"},
        {L_TAG::L_TAG_COLOR_4, "Farbe 4"},
        {L_TAG::L_TAG_QUICK_MENU, "Schnellmenü"},
        {L_TAG::L_TAG_SAMPLE_SONGS, "Beispielsongs"},
        {L_TAG::L_TAG_NO_MP3_FILES_FOUND, "KEINE MP3-DATEIEN GEFUNDEN"},
        {L_TAG::L_TAG_TRY_BROWSING, "<-- SELBST AUSWÄHLEN"},
        {L_TAG::L_TAG_ARE_YOU_ENJOYING, "Gefällt Ihnen Auralume?"},
        {L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, "Nehmen Sie sich kurz Zeit für Ihr Feedback"},
        {L_TAG::L_TAG_NO_THANKS, "Nein, danke"},
        {L_TAG::L_TAG_RATE_IT_NOW, "Jetzt bewerten!"},
        {L_TAG::L_TAG_FILE_SIZE, "DATEIGRÖSSE"},
        {L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, "GROSSE DATEIEN AUF EIGENES RISIKO"},
        {L_TAG::L_TAG_CHOOSE_COLOR_HERE, "Hier die <color=#00C6FFFF>Visualisierung</color> wählen"},
        {L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE,
         "Hier die <color=#00C6FFFF>Farben</color> einstellen"},
        {L_TAG::L_TAG_VARIOUS_SETTINGS, "Weitere <color=#00C6FFFF>Einstellungen</color>"},
        {L_TAG::L_TAG_MUSIC_SELECTION, "<color=#00C6FFFF>Musik</color>auswahl"},
        {L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
         "Musik <color=#00C6FFFF>sichtbar</color> erleben"},
        {L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
         "Entdecken Sie viele <color=#00C6FFFF>Visualisierungen</color> und "
         "<color=#00C6FFFF>Farben</color>"},
        {L_TAG::L_TAG_ENJOY_AURALUME, "Viel Spaß mit <color=#00C6FFFF>Auralume</color>"},
        {L_TAG::L_TAG_LOADING, "Wird geladen"},
        {L_TAG::L_TAG_LOADING_MP3_NORMAL, "MP3 wird geladen..."},
        {L_TAG::L_TAG_LOADING_MP3_WARNING,
         "MP3 wird geladen...***Große Dateien können etwas dauern"},
        {L_TAG::L_TAG_LOADING_MP3_HEAVY,
         "MP3 wird geladen...***Sehr große Datei – Ladeversuch läuft..."},
        {L_TAG::L_TAG_SWIPE_LEFT_RIGHT,
         "Nach links oder rechts <color=#00C6FFFF>wischen</color>, um die "
         "<color=#00C6FFFF>Visualisierung</color> zu wechseln"},
        {L_TAG::L_TAG_SWIPE_UP_DOWN,
         "Nach oben oder unten <color=#00C6FFFF>wischen</color>, um die "
         "<color=#00C6FFFF>Farben</color> zu wechseln"},
        {L_TAG::L_TAG_HELP_TRANSLATE, "Beim Übersetzen helfen"},
        {L_TAG::L_TAG_LANGUAGE, "Sprache: "},
        {L_TAG::L_TAG_HINT_MICROPHONE_SILENT, "Das Mikrofon ist an, hört aber nichts"},
        {L_TAG::L_TAG_HINT_MICROPHONE_CLIPPING, "Das Mikrofon ist zu laut: der Ton übersteuert"},
        {L_TAG::L_TAG_HINT_CAPTURE_ABSENT, "Der Ton des Geräts ist nicht hörbar: kein Soundserver"},
        {L_TAG::L_TAG_HINT_CAPTURE_BLOCKED,
         "Der Ton des Geräts ist nicht hörbar: keine Berechtigung"},
        {L_TAG::L_TAG_HINT_NOTHING_PLAYING, "Nichts spielt, weder hier noch auf dem Gerät"},
        {L_TAG::L_TAG_SOUND_DELAY, "Tonverzögerung"},
    };
    // The reference outlives the call because the table is static. A plain local would be
    // destroyed here and leave the caller with a dangling reference.
    return table;
}

}  // namespace auralume
