/*
 * Supplies the Spanish wording of the interface, looked up by the same tags as the other
 * languages. Its single function owns the table as a static local, which is filled on the first
 * call and stays unchanged afterwards. Translated sentences may move the highlighted word to suit
 * Spanish word order, but each opening color tag still needs its closing tag after it. The user is
 * addressed informally, as in "Elige" and "¿Te gusta Auralume?".
 */
#include "src/localization/Localization.h"

namespace auralume {

// Spanish texts. Line breaks are "***".
const Localization::Table& Localization::_Data_ES() {
    // Questions and exclamations open with ¿ or ¡ as well as closing with the usual mark, so both
    // ends have to be kept when a text is reworded. In L_TAG_WELCOME the closing mark stands after
    // the color tag, which leaves it outside the highlight. The swipe texts are built from several
    // literals that the compiler joins without adding a space: "cambiar de " keeps its last space
    // so that it does not run into "visualizador". A misspelt tag name fails to compile, while a
    // wrong text does not.
    static const Table table = {
        {L_TAG::L_TAG_WELCOME, "¡Te damos la bienvenida a <color=#00C6FFFF>Auralume</color>!"},
        {L_TAG::L_TAG_WELCOME_DESC, "Elige un estilo de música para la demo:"},
        {L_TAG::L_TAG_DUBSTEP_MUSIC, "Música dubstep"},
        {L_TAG::L_TAG_RELAXING_MUSIC, "Música relajante"},
        {L_TAG::L_TAG_SKIP_DEMO, "Omitir demo"},
        {L_TAG::L_TAG_SENSITIVITY, "Sensibilidad"},
        {L_TAG::L_TAG_COLOR, "Color"},
        {L_TAG::L_TAG_COLOR_SPEED, "Velocidad del color"},
        {L_TAG::L_TAG_TRANSITION_DURATION, "Duración de la transición"},
        {L_TAG::L_TAG_DUAL_CAMERA, "Cámara dual"},
        {L_TAG::L_TAG_WIDTH, "Ancho"},
        {L_TAG::L_TAG_ZOOM, "Zoom"},
        {L_TAG::L_TAG_GLOW, "Brillo"},
        {L_TAG::L_TAG_MIC_SENSITIVITY, "Sensibilidad del micrófono"},
        {L_TAG::L_TAG_VISIT_WEBSITE, "Visitar sitio web"},
        {L_TAG::L_TAG_GIVE_FEEDBACK, "Enviar comentarios"},
        {L_TAG::L_TAG_QUIT_APPLICATION, "Salir de la aplicación"},
        {L_TAG::L_TAG_PRIVACY_POLICY, "Política de privacidad"},
        {L_TAG::L_TAG_COLOR_1, "Color 1"},
        {L_TAG::L_TAG_COLOR_2, "Color 2"},
        {L_TAG::L_TAG_COLOR_3, "Color 3"},
        {L_TAG::L_TAG_COLOR_4, "Color 4"},
        {L_TAG::L_TAG_QUICK_MENU, "Menú rápido"},
        {L_TAG::L_TAG_SAMPLE_SONGS, "Canciones de muestra"},
        {L_TAG::L_TAG_NO_MP3_FILES_FOUND, "NO SE ENCONTRARON ARCHIVOS MP3"},
        {L_TAG::L_TAG_TRY_BROWSING, "<-- BUSCA UN ARCHIVO"},
        {L_TAG::L_TAG_ARE_YOU_ENJOYING, "¿Te gusta Auralume?"},
        {L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, "Dedica un momento a darnos tu opinión"},
        {L_TAG::L_TAG_NO_THANKS, "No, gracias"},
        {L_TAG::L_TAG_RATE_IT_NOW, "¡Valorar ahora!"},
        {L_TAG::L_TAG_FILE_SIZE, "TAMAÑO DE ARCHIVO"},
        {L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, "LOS ARCHIVOS GRANDES, BAJO TU PROPIO RIESGO"},
        {L_TAG::L_TAG_CHOOSE_COLOR_HERE, "Elige el <color=#00C6FFFF>visualizador</color> aquí"},
        {L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE, "Ajusta los <color=#00C6FFFF>colores</color> aquí"},
        {L_TAG::L_TAG_VARIOUS_SETTINGS, "Otros <color=#00C6FFFF>ajustes</color>"},
        {L_TAG::L_TAG_MUSIC_SELECTION, "Selección de <color=#00C6FFFF>música</color>"},
        {L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
         "Vive la música de forma <color=#00C6FFFF>visual</color>"},
        {L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
         "Descubre <color=#00C6FFFF>visualizadores</color> y <color=#00C6FFFF>colores</color>"},
        {L_TAG::L_TAG_ENJOY_AURALUME, "Disfruta de <color=#00C6FFFF>Auralume</color>"},
        {L_TAG::L_TAG_LOADING, "Cargando"},
        {L_TAG::L_TAG_LOADING_MP3_NORMAL, "Cargando MP3..."},
        {L_TAG::L_TAG_LOADING_MP3_WARNING,
         "Cargando MP3...***Los archivos grandes pueden tardar un poco"},
        {L_TAG::L_TAG_LOADING_MP3_HEAVY,
         "Cargando MP3...***Archivo muy grande: intentando cargarlo..."},
        {L_TAG::L_TAG_SWIPE_LEFT_RIGHT,
         "<color=#00C6FFFF>Desliza</color> a izquierda o derecha para cambiar de "
         "<color=#00C6FFFF>visualizador</color>"},
        {L_TAG::L_TAG_SWIPE_UP_DOWN,
         "<color=#00C6FFFF>Desliza</color> arriba o abajo para cambiar los "
         "<color=#00C6FFFF>colores</color>"},
        {L_TAG::L_TAG_HELP_TRANSLATE, "Ayuda a traducir"},
        {L_TAG::L_TAG_LANGUAGE, "Idioma: "},
    };
    // Returning a reference is sound only for a table with static lifetime, so the keyword above
    // must stay as long as the return type does.
    return table;
}

}  // namespace auralume
