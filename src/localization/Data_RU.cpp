/*
 * Holds the Russian wording, reached through Localization::Data when the current language index is
 * 1. The choice of language is made before this function is called, so nothing here depends on
 * settings or on the device. GetString takes one row from the table, and GetStringSubscribed can
 * then put other text before and after it. Those additions are kept with the subscription and not
 * in the table, so a language change can rebuild the whole line from a new row.
 */
#include "src/localization/Localization.h"

namespace auralume {

// Russian texts. Line breaks are "***".
const Localization::Table& Localization::_Data_RU() {
    // Translate the words around the color tags but keep each opening tag paired with its
    // </color>, because the lookup does not check or repair markup. "Загрузка MP3...***Большие
    // файлы могут загружаться долго" comes out of GetString as two lines, split where the three
    // stars stood. A text meant for Format would also have to keep its "{1}" style marks, since an
    // argument whose mark is not found is left out of the result. The trailing space in "Язык: "
    // separates it from the name that follows.
    static const Table table = {
        {L_TAG::L_TAG_WELCOME, "Добро пожаловать в <color=#00C6FFFF>Auralume</color>!"},
        {L_TAG::L_TAG_WELCOME_DESC, "Выберите музыку для демонстрации:"},
        {L_TAG::L_TAG_DUBSTEP_MUSIC, "Дабстеп"},
        {L_TAG::L_TAG_RELAXING_MUSIC, "Спокойная музыка"},
        {L_TAG::L_TAG_SKIP_DEMO, "Пропустить демо"},
        {L_TAG::L_TAG_SENSITIVITY, "Чувствительность"},
        {L_TAG::L_TAG_COLOR, "Цвет"},
        {L_TAG::L_TAG_COLOR_SPEED, "Скорость цвета"},
        {L_TAG::L_TAG_TRANSITION_DURATION, "Длительность перехода"},
        {L_TAG::L_TAG_DUAL_CAMERA, "Двойная камера"},
        {L_TAG::L_TAG_WIDTH, "Ширина"},
        {L_TAG::L_TAG_ZOOM, "Масштаб"},
        {L_TAG::L_TAG_GLOW, "Свечение"},
        {L_TAG::L_TAG_MIC_SENSITIVITY, "Чувствительность микрофона"},
        {L_TAG::L_TAG_VISIT_WEBSITE, "Наш сайт"},
        {L_TAG::L_TAG_GIVE_FEEDBACK, "Оставить отзыв"},
        {L_TAG::L_TAG_QUIT_APPLICATION, "Выйти из приложения"},
        {L_TAG::L_TAG_PRIVACY_POLICY, "Политика конфиденциальности"},
        {L_TAG::L_TAG_COLOR_1, "Цвет 1"},
        {L_TAG::L_TAG_COLOR_2, "Цвет 2"},
        {L_TAG::L_TAG_COLOR_3, "Цвет 3"},
        {L_TAG::L_TAG_COLOR_4, "Цвет 4"},
        {L_TAG::L_TAG_QUICK_MENU, "Быстрое меню"},
        {L_TAG::L_TAG_SAMPLE_SONGS, "Демо-треки"},
        {L_TAG::L_TAG_NO_MP3_FILES_FOUND, "MP3-ФАЙЛЫ НЕ НАЙДЕНЫ"},
        {L_TAG::L_TAG_TRY_BROWSING, "<-- ВЫБЕРИТЕ ФАЙЛ ВРУЧНУЮ"},
        {L_TAG::L_TAG_ARE_YOU_ENJOYING, "Вам нравится Auralume?"},
        {L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, "Пожалуйста, найдите минутку и оставьте отзыв"},
        {L_TAG::L_TAG_NO_THANKS, "Нет, спасибо"},
        {L_TAG::L_TAG_RATE_IT_NOW, "Оценить сейчас!"},
        {L_TAG::L_TAG_FILE_SIZE, "РАЗМЕР ФАЙЛА"},
        {L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, "БОЛЬШИЕ ФАЙЛЫ — НА ВАШ СТРАХ И РИСК"},
        {L_TAG::L_TAG_CHOOSE_COLOR_HERE, "Здесь выбирается <color=#00C6FFFF>визуализатор</color>"},
        {L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE, "Здесь настраиваются <color=#00C6FFFF>цвета</color>"},
        {L_TAG::L_TAG_VARIOUS_SETTINGS, "Другие <color=#00C6FFFF>настройки</color>"},
        {L_TAG::L_TAG_MUSIC_SELECTION, "Выбор <color=#00C6FFFF>музыки</color>"},
        {L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
         "Музыка, которую можно <color=#00C6FFFF>увидеть</color>"},
        {L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
         "Откройте для себя разные <color=#00C6FFFF>визуализаторы</color> и "
         "<color=#00C6FFFF>цвета</color>"},
        {L_TAG::L_TAG_ENJOY_AURALUME, "Наслаждайтесь <color=#00C6FFFF>Auralume</color>"},
        {L_TAG::L_TAG_LOADING, "Загрузка"},
        {L_TAG::L_TAG_LOADING_MP3_NORMAL, "Загрузка MP3..."},
        {L_TAG::L_TAG_LOADING_MP3_WARNING,
         "Загрузка MP3...***Большие файлы могут загружаться долго"},
        {L_TAG::L_TAG_LOADING_MP3_HEAVY,
         "Загрузка MP3...***Очень большой файл — пробуем загрузить..."},
        {L_TAG::L_TAG_SWIPE_LEFT_RIGHT,
         "<color=#00C6FFFF>Проведите</color> влево/вправо, чтобы сменить "
         "<color=#00C6FFFF>визуализатор</color>"},
        {L_TAG::L_TAG_SWIPE_UP_DOWN,
         "<color=#00C6FFFF>Проведите</color> вверх/вниз, чтобы сменить "
         "<color=#00C6FFFF>цвета</color>"},
        {L_TAG::L_TAG_HELP_TRANSLATE, "Помочь с переводом"},
        {L_TAG::L_TAG_LANGUAGE, "Язык: "},
        {L_TAG::L_TAG_HINT_MICROPHONE_SILENT, "Микрофон включён, но ничего не слышит"},
        {L_TAG::L_TAG_HINT_MICROPHONE_CLIPPING, "Микрофон слишком громкий: звук искажается"},
        {L_TAG::L_TAG_HINT_CAPTURE_ABSENT, "Звук устройства не слышен: нет звукового сервера"},
        {L_TAG::L_TAG_HINT_CAPTURE_BLOCKED, "Звук устройства не слышен: нет разрешения"},
        {L_TAG::L_TAG_HINT_NOTHING_PLAYING, "Ничего не играет — ни здесь, ни на устройстве"},
        {L_TAG::L_TAG_SOUND_DELAY, "Задержка звука"},
    };
    // Returning by reference avoids copying the whole map on each lookup, which matters because a
    // language change looks up a text again for every subscription it keeps.
    return table;
}

}  // namespace auralume
