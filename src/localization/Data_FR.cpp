/*
 * Supplies the French wording of the interface, including the hints about the microphone and the
 * device's sound. The table is a static local of the one function here: the first call fills it
 * and later calls return the same object. Many texts have a no-break space before a closing mark,
 * since French sets a space there and an ordinary one could let the mark wrap alone to the next
 * line. The user is addressed with the polite "vous" forms.
 */
#include "src/localization/Localization.h"

namespace auralume {

// French texts. Line breaks are "***".
const Localization::Table& Localization::_Data_FR() {
    static const Table table = {
        {L_TAG::L_TAG_WELCOME, "Bienvenue dans <color=#00C6FFFF>Auralume</color>\u00A0!"},
        {L_TAG::L_TAG_WELCOME_DESC, "Choisissez un style de musique pour la démo\u00A0:"},
        {L_TAG::L_TAG_DUBSTEP_MUSIC, "Musique dubstep"},
        {L_TAG::L_TAG_RELAXING_MUSIC, "Musique relaxante"},
        {L_TAG::L_TAG_SKIP_DEMO, "Passer la démo"},
        {L_TAG::L_TAG_SENSITIVITY, "Sensibilité"},
        {L_TAG::L_TAG_COLOR, "Couleur"},
        {L_TAG::L_TAG_COLOR_SPEED, "Vitesse des couleurs"},
        {L_TAG::L_TAG_TRANSITION_DURATION, "Durée des transitions"},
        {L_TAG::L_TAG_DUAL_CAMERA, "Double caméra"},
        {L_TAG::L_TAG_WIDTH, "Largeur"},
        {L_TAG::L_TAG_ZOOM, "Zoom"},
        {L_TAG::L_TAG_GLOW, "Lueur"},
        {L_TAG::L_TAG_MIC_SENSITIVITY, "Sensibilité du micro"},
        {L_TAG::L_TAG_VISIT_WEBSITE, "Visiter le site"},
        {L_TAG::L_TAG_GIVE_FEEDBACK, "Donner votre avis"},
        {L_TAG::L_TAG_QUIT_APPLICATION, "Quitter l'application"},
        {L_TAG::L_TAG_PRIVACY_POLICY, "Politique de confidentialité"},
        {L_TAG::L_TAG_COLOR_1, "Couleur 1"},
        {L_TAG::L_TAG_COLOR_2, "Couleur 2"},
        {L_TAG::L_TAG_COLOR_3, "Couleur 3"},
        {L_TAG::L_TAG_COLOR_4, "Couleur 4"},
        {L_TAG::L_TAG_QUICK_MENU, "Menu rapide"},
        {L_TAG::L_TAG_SAMPLE_SONGS, "Morceaux de démo"},
        {L_TAG::L_TAG_NO_MP3_FILES_FOUND, "AUCUN FICHIER MP3 TROUVÉ"},
        {L_TAG::L_TAG_TRY_BROWSING, "<-- ESSAYEZ DE PARCOURIR"},
        {L_TAG::L_TAG_ARE_YOU_ENJOYING, "Vous aimez Auralume\u00A0?"},
        {L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, "Prenez un instant pour nous donner votre avis"},
        {L_TAG::L_TAG_NO_THANKS, "Non merci"},
        {L_TAG::L_TAG_RATE_IT_NOW, "Noter maintenant\u00A0!"},
        {L_TAG::L_TAG_FILE_SIZE, "TAILLE DU FICHIER"},
        {L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, "GROS FICHIERS À VOS RISQUES"},
        {L_TAG::L_TAG_CHOOSE_COLOR_HERE, "Choisissez le <color=#00C6FFFF>visualiseur</color> ici"},
        {L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE, "Réglez les <color=#00C6FFFF>couleurs</color> ici"},
        {L_TAG::L_TAG_VARIOUS_SETTINGS, "Autres <color=#00C6FFFF>réglages</color>"},
        {L_TAG::L_TAG_MUSIC_SELECTION, "Choix de la <color=#00C6FFFF>musique</color>"},
        {L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
         "Vivez la musique de façon <color=#00C6FFFF>visuelle</color>"},
        {L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
         "Découvrez de nombreux <color=#00C6FFFF>visualiseurs</color> et "
         "<color=#00C6FFFF>couleurs</color>"},
        {L_TAG::L_TAG_ENJOY_AURALUME, "Profitez bien d'<color=#00C6FFFF>Auralume</color>"},
        {L_TAG::L_TAG_LOADING, "Chargement"},
        {L_TAG::L_TAG_LOADING_MP3_NORMAL, "Chargement du MP3..."},
        {L_TAG::L_TAG_LOADING_MP3_WARNING,
         "Chargement du MP3...***Les gros fichiers peuvent prendre du temps"},
        {L_TAG::L_TAG_LOADING_MP3_HEAVY,
         "Chargement du MP3...***Fichier volumineux, tentative de chargement..."},
        {L_TAG::L_TAG_SWIPE_LEFT_RIGHT,
         "<color=#00C6FFFF>Balayez</color> vers la gauche ou la droite pour changer de "
         "<color=#00C6FFFF>visualiseur</color>"},
        {L_TAG::L_TAG_SWIPE_UP_DOWN,
         "<color=#00C6FFFF>Balayez</color> vers le haut ou le bas pour changer les "
         "<color=#00C6FFFF>couleurs</color>"},
        {L_TAG::L_TAG_HELP_TRANSLATE, "Aider à traduire"},
        {L_TAG::L_TAG_LANGUAGE, "Langue\u00A0: "},
        {L_TAG::L_TAG_HINT_MICROPHONE_SILENT, "Le micro est activé mais n'entend rien"},
        {L_TAG::L_TAG_HINT_MICROPHONE_CLIPPING, "Le micro est trop fort : le son sature"},
        {L_TAG::L_TAG_HINT_CAPTURE_ABSENT,
         "Impossible d'entendre l'appareil : aucun serveur de son"},
        {L_TAG::L_TAG_HINT_CAPTURE_BLOCKED,
         "Impossible d'entendre l'appareil : autorisation refusée"},
        {L_TAG::L_TAG_HINT_NOTHING_PLAYING, "Rien ne joue, ni ici ni sur l'appareil"},
        {L_TAG::L_TAG_SOUND_DELAY, "Décalage du son"},
    };
    // If several threads make the first call at once, the language lets one of them build the
    // table and holds the others until it is complete, so this line is not reached with a
    // half-filled table.
    return table;
}

}  // namespace auralume
