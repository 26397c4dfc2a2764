#pragma once
// The caption sets of the settings dialogs, English and German.
namespace qlby {

template <class T>
struct WelcomeDialogCaptionsOf {
    T window;
    T cancel;
    T apply;
    T browseBackground;
    T browseEnter;
    T backgroundLabel;
    T enterLabel;
    T ofTheEnterPicture;
    T dragTooLabel;
    T doShow;
    T notShow;
    T tillClick;
    T tillTime;
};
using WelcomeDialogCaptions = WelcomeDialogCaptionsOf<const char*>;

inline constexpr WelcomeDialogCaptions welcomeDialogEnglish{
    "Welcome-Screen Settings", "Cancel Changes", "Apply Changes", "Browse", "Browse",
    "Background-Picture:  (600x450 px)", "Enter-Picture:  (150x40 px recommended)", "... of the Enter-Picture",
    "(You can move by Drag n Drop too)", "Show Welcome-Screen ...", "Do not show Welcome-Screen", "... till click",
    "...                seconds"};
inline constexpr WelcomeDialogCaptions welcomeDialogGerman{
    "Begrüßungsbild Optionen", "Abbrechen", "Übernehmen", "Durchsuchen", "Durchsuchen",
    "Hintergrundbild:  (600x450 px)", "Enterbild:  (150x40 px empfohlen)", "... des Enterbilds",
    "(Drag n Drop ist auch möglich)", "Begrüßungsbild anzeigen ...", "Kein Begrüßungsbild anzeigen", "... bis Klick",
    "...                Sekunden"};

template <class T>
struct AutorunDialogCaptionsOf {
    T window;
    T browseIcon;
    T browseCDRoot;
    T iconLabel;
    T folderLabel;
    T folderNote;
    T cancel;
    T apply;
    T restore;
    T targetLabel;
    T targetNote;
};
using AutorunDialogCaptions = AutorunDialogCaptionsOf<const char*>;

inline constexpr AutorunDialogCaptions autorunDialogEnglish{
    "Autorun Settings", "Browse", "Browse", "Autorun-Icon of the CD", "Directory where the Files will be copied to",
    "(This Directory represents the Root-Dir of the CD)", "Cancel Changes", "Apply Changes", "QLBY-Icon",
    "Choose the File which will be started by QLBY", "(Insert a Path relative to the CD-Root-Dir!)"};
inline constexpr AutorunDialogCaptions autorunDialogGerman{
    "Autorun Optionen", "Durchsuchen", "Durchsuchen", "Autorun-Icon der CD", "Ordner in den die Dateien kopiert werden",
    "(Entspricht dem CD-Grund-Verzeichnis)", "Abbrechen", "Übernehmen", "QLBY-Icon",
    "Datei, die von QLBY gestartet werden soll", "(Pfad relativ zum CD-Grund-Verzeichnis)"};

template <class T>
struct BrowseDirCaptionsOf {
    T window;
    T newDir;
    T apply;
    T cancel;
    T inputCaption;
    T inputPrompt;
};
using BrowseDirCaptions = BrowseDirCaptionsOf<const char*>;

inline constexpr BrowseDirCaptions browseDirEnglish{"Chose Directory", "Create new Dir", "Apply Changes",
                                                    "Cancel Changes", "Create new Dir",
                                                    "Enter the name of the new Dir"};
inline constexpr BrowseDirCaptions browseDirGerman{"Wähle ein Verzeichnis", "Ordner erstellen", "Übernehmen",
                                                   "Abbrechen", "Neuen Ordner erstellen", "Name des neuen Ordners"};

} // namespace qlby
