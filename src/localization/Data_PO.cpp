/*
 * Supplies the Portuguese wording that Localization::Data returns for LANGUAGE::PORTUGUESE.
 * GetString looks a key up here and turns the "***" markers into newlines before the text reaches
 * the screen, while the color tags pass through that lookup unchanged. The table is a
 * function-local static, so it is built by the first call and later calls return the same object.
 * A key without a row gives no English text: GetString logs the tag's name and returns a red "TAG
 * ERROR" instead.
 */
#include "src/localization/Localization.h"

namespace auralume {

// Portuguese texts. Line breaks are "***".
const Localization::Table& Localization::_Data_PO() {
    // Rows may stand in any order, since the map sorts by enum value, but a key given twice keeps
    // its first text and drops the second without a message. Long texts are split into
    // neighbouring literals that the compiler joins with nothing between them, so the space before
    // the break has to be inside the quotes, as in "visualizadores</color> e ". The text for
    // L_TAG_LANGUAGE ends in a space because UpdateLanguageState appends the language's name to
    // it, which gives "Idioma: Português".
    static const Table table = {
        {L_TAG::L_TAG_WELCOME, "Bem-vindo ao <color=#00C6FFFF>Auralume</color>!"},
        {L_TAG::L_TAG_WELCOME_DESC, "Escolha um estilo de música para a demonstração:"},
        {L_TAG::L_TAG_DUBSTEP_MUSIC, "Música dubstep"},
        {L_TAG::L_TAG_RELAXING_MUSIC, "Música relaxante"},
        {L_TAG::L_TAG_SKIP_DEMO, "Saltar demonstração"},
        {L_TAG::L_TAG_SENSITIVITY, "Sensibilidade"},
        {L_TAG::L_TAG_COLOR, "Cor"},
        {L_TAG::L_TAG_COLOR_SPEED, "Velocidade da cor"},
        {L_TAG::L_TAG_TRANSITION_DURATION, "Duração da transição"},
        {L_TAG::L_TAG_DUAL_CAMERA, "Câmara dupla"},
        {L_TAG::L_TAG_WIDTH, "Largura"},
        {L_TAG::L_TAG_ZOOM, "Zoom"},
        {L_TAG::L_TAG_GLOW, "Brilho"},
        {L_TAG::L_TAG_MIC_SENSITIVITY, "Sensibilidade do microfone"},
        {L_TAG::L_TAG_VISIT_WEBSITE, "Visitar o site"},
        {L_TAG::L_TAG_GIVE_FEEDBACK, "Dar a sua opinião"},
        {L_TAG::L_TAG_QUIT_APPLICATION, "Sair da aplicação"},
        {L_TAG::L_TAG_PRIVACY_POLICY, "Política de privacidade"},
        {L_TAG::L_TAG_COLOR_1, "Cor 1"},
        {L_TAG::L_TAG_COLOR_2, "Cor 2"},
        {L_TAG::L_TAG_COLOR_3, "Cor 3"},
        {L_TAG::L_TAG_COLOR_4, "Cor 4"},
        {L_TAG::L_TAG_QUICK_MENU, "Menu rápido"},
        {L_TAG::L_TAG_SAMPLE_SONGS, "Músicas de exemplo"},
        {L_TAG::L_TAG_NO_MP3_FILES_FOUND, "NENHUM FICHEIRO MP3 ENCONTRADO"},
        {L_TAG::L_TAG_TRY_BROWSING, "<-- EXPERIMENTE PROCURAR"},
        {L_TAG::L_TAG_ARE_YOU_ENJOYING, "Está a gostar do Auralume?"},
        {L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, "Reserve um momento para nos dar a sua opinião"},
        {L_TAG::L_TAG_NO_THANKS, "Não, obrigado"},
        {L_TAG::L_TAG_RATE_IT_NOW, "Avaliar agora!"},
        {L_TAG::L_TAG_FILE_SIZE, "TAMANHO DO FICHEIRO"},
        {L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, "FICHEIROS GRANDES POR SUA CONTA E RISCO"},
        {L_TAG::L_TAG_CHOOSE_COLOR_HERE, "Escolha o <color=#00C6FFFF>visualizador</color> aqui"},
        {L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE, "Defina as <color=#00C6FFFF>cores</color> aqui"},
        {L_TAG::L_TAG_VARIOUS_SETTINGS, "Outras <color=#00C6FFFF>definições</color>"},
        {L_TAG::L_TAG_MUSIC_SELECTION, "Escolha de <color=#00C6FFFF>música</color>"},
        {L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
         "Viva a música de forma <color=#00C6FFFF>visual</color>"},
        {L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
         "Descubra vários <color=#00C6FFFF>visualizadores</color> e "
         "<color=#00C6FFFF>cores</color>"},
        {L_TAG::L_TAG_ENJOY_AURALUME, "Desfrute do <color=#00C6FFFF>Auralume</color>"},
        {L_TAG::L_TAG_LOADING, "A carregar"},
        {L_TAG::L_TAG_LOADING_MP3_NORMAL, "A carregar MP3..."},
        {L_TAG::L_TAG_LOADING_MP3_WARNING,
         "A carregar MP3...***Os ficheiros grandes podem demorar algum tempo"},
        {L_TAG::L_TAG_LOADING_MP3_HEAVY,
         "A carregar MP3...***Ficheiro muito grande, a tentar carregar..."},
        {L_TAG::L_TAG_SWIPE_LEFT_RIGHT,
         "<color=#00C6FFFF>Deslize</color> para a esquerda ou direita para mudar de "
         "<color=#00C6FFFF>visualizador</color>"},
        {L_TAG::L_TAG_SWIPE_UP_DOWN,
         "<color=#00C6FFFF>Deslize</color> para cima ou para baixo para mudar as "
         "<color=#00C6FFFF>cores</color>"},
        {L_TAG::L_TAG_HELP_TRANSLATE, "Ajudar a traduzir"},
        {L_TAG::L_TAG_LANGUAGE, "Idioma: "},
        {L_TAG::L_TAG_HINT_MICROPHONE_SILENT, "O microfone está ligado mas não ouve nada"},
        {L_TAG::L_TAG_HINT_MICROPHONE_CLIPPING,
         "O microfone está alto demais: o som está distorcendo"},
        {L_TAG::L_TAG_HINT_CAPTURE_ABSENT, "Não é possível ouvir o aparelho: sem servidor de som"},
        {L_TAG::L_TAG_HINT_CAPTURE_BLOCKED, "Não é possível ouvir o aparelho: permissão negada"},
        {L_TAG::L_TAG_HINT_NOTHING_PLAYING, "Nada está tocando, nem aqui nem no aparelho"},
        {L_TAG::L_TAG_SOUND_DELAY, "Atraso do som"},
    };
    // The reference stays valid until the program shuts down, so callers can look into the table
    // without copying it. GetString copies the one text it needs before it replaces the markers,
    // which leaves the stored text as written.
    return table;
}

}  // namespace auralume
