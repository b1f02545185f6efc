/*
 * Supplies the Italian wording of the interface as one constant table, from menu labels and
 * loading messages to the sound hints. Nothing is built until the function is first called, so a
 * language that is not asked for costs no table. After that the same object is returned by
 * reference. The texts mix words with color tags and line markers, so an edit has to treat these
 * as part of the string. The user is addressed informally, as in "Scegli" and "Ti piace
 * Auralume?".
 */
#include "src/localization/Localization.h"

namespace auralume {

// Italian texts. Line breaks are "***".
const Localization::Table& Localization::_Data_IT() {
    // Accented letters stand in the literals directly and take more than one byte in UTF-8:
    // "Sensibilità" has 11 characters but 12 bytes, so a byte count is not a text length.
    // Apostrophes, as in "dall'app" and "un po' di tempo", need no backslash inside double quotes.
    // L_TAG_SWIPE_UP_DOWN is joined from three literals, and the space that ends "per cambiare i "
    // is what separates the article from the highlighted "colori". Each tag is listed once, so a
    // text has a single place to be changed.
    static const Table table = {
        {L_TAG::L_TAG_WELCOME, "Ti diamo il benvenuto in <color=#00C6FFFF>Auralume</color>!"},
        {L_TAG::L_TAG_WELCOME_DESC, "Scegli uno stile musicale per la demo:"},
        {L_TAG::L_TAG_DUBSTEP_MUSIC, "Musica dubstep"},
        {L_TAG::L_TAG_RELAXING_MUSIC, "Musica rilassante"},
        {L_TAG::L_TAG_SKIP_DEMO, "Salta la demo"},
        {L_TAG::L_TAG_SENSITIVITY, "Sensibilità"},
        {L_TAG::L_TAG_COLOR, "Colore"},
        {L_TAG::L_TAG_COLOR_SPEED, "Velocità colore"},
        {L_TAG::L_TAG_TRANSITION_DURATION, "Durata transizione"},
        {L_TAG::L_TAG_DUAL_CAMERA, "Doppia telecamera"},
        {L_TAG::L_TAG_WIDTH, "Larghezza"},
        {L_TAG::L_TAG_ZOOM, "Zoom"},
        {L_TAG::L_TAG_GLOW, "Bagliore"},
        {L_TAG::L_TAG_MIC_SENSITIVITY, "Sensibilità microfono"},
        {L_TAG::L_TAG_VISIT_WEBSITE, "Visita il sito"},
        {L_TAG::L_TAG_GIVE_FEEDBACK, "Lascia un feedback"},
        {L_TAG::L_TAG_QUIT_APPLICATION, "Esci dall'app"},
        {L_TAG::L_TAG_PRIVACY_POLICY, "Informativa sulla privacy"},
        {L_TAG::L_TAG_COLOR_1, "Colore 1"},
        {L_TAG::L_TAG_COLOR_2, "Colore 2"},
        {L_TAG::L_TAG_COLOR_3, "Colore 3"},
        {L_TAG::L_TAG_COLOR_4, "Colore 4"},
        {L_TAG::L_TAG_QUICK_MENU, "Menu rapido"},
        {L_TAG::L_TAG_SAMPLE_SONGS, "Brani di esempio"},
        {L_TAG::L_TAG_NO_MP3_FILES_FOUND, "NESSUN FILE MP3 TROVATO"},
        {L_TAG::L_TAG_TRY_BROWSING, "<-- PROVA A SFOGLIARE"},
        {L_TAG::L_TAG_ARE_YOU_ENJOYING, "Ti piace Auralume?"},
        {L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, "Dedica un momento a lasciarci la tua opinione"},
        {L_TAG::L_TAG_NO_THANKS, "No, grazie"},
        {L_TAG::L_TAG_RATE_IT_NOW, "Valuta ora!"},
        {L_TAG::L_TAG_FILE_SIZE, "DIMENSIONE FILE"},
        {L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, "FILE GRANDI A TUO RISCHIO"},
        {L_TAG::L_TAG_CHOOSE_COLOR_HERE, "Scegli qui il <color=#00C6FFFF>visualizzatore</color>"},
        {L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE, "Imposta qui i <color=#00C6FFFF>colori</color>"},
        {L_TAG::L_TAG_VARIOUS_SETTINGS, "Altre <color=#00C6FFFF>impostazioni</color>"},
        {L_TAG::L_TAG_MUSIC_SELECTION, "Scelta della <color=#00C6FFFF>musica</color>"},
        {L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
         "Vivi la musica in modo <color=#00C6FFFF>visivo</color>"},
        {L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
         "Scopri tanti <color=#00C6FFFF>visualizzatori</color> e <color=#00C6FFFF>colori</color>"},
        {L_TAG::L_TAG_ENJOY_AURALUME, "Goditi <color=#00C6FFFF>Auralume</color>"},
        {L_TAG::L_TAG_LOADING, "Caricamento"},
        {L_TAG::L_TAG_LOADING_MP3_NORMAL, "Caricamento MP3..."},
        {L_TAG::L_TAG_LOADING_MP3_WARNING,
         "Caricamento MP3...***I file grandi possono richiedere un po' di tempo"},
        {L_TAG::L_TAG_LOADING_MP3_HEAVY,
         "Caricamento MP3...***File molto grande, tentativo di caricamento..."},
        {L_TAG::L_TAG_SWIPE_LEFT_RIGHT,
         "<color=#00C6FFFF>Scorri</color> a sinistra o a destra per cambiare "
         "<color=#00C6FFFF>visualizzatore</color>"},
        {L_TAG::L_TAG_SWIPE_UP_DOWN,
         "<color=#00C6FFFF>Scorri</color> in alto o in basso per cambiare i "
         "<color=#00C6FFFF>colori</color>"},
        {L_TAG::L_TAG_HELP_TRANSLATE, "Aiuta a tradurre"},
        {L_TAG::L_TAG_LANGUAGE, "Lingua: "},
        {L_TAG::L_TAG_HINT_MICROPHONE_SILENT, "Il microfono è acceso ma non sente nulla"},
        {L_TAG::L_TAG_HINT_MICROPHONE_CLIPPING, "Il microfono è troppo alto: il suono distorce"},
        {L_TAG::L_TAG_HINT_CAPTURE_ABSENT,
         "Impossibile sentire il dispositivo: nessun server audio"},
        {L_TAG::L_TAG_HINT_CAPTURE_BLOCKED, "Impossibile sentire il dispositivo: permesso negato"},
        {L_TAG::L_TAG_HINT_NOTHING_PLAYING, "Non suona nulla, né qui né sul dispositivo"},
        {L_TAG::L_TAG_SOUND_DELAY, "Ritardo audio"},
    };
    // Callers get read access only, through the const reference. A change of wording is made in
    // the entries above, and shows once the program is built again.
    return table;
}

}  // namespace auralume
