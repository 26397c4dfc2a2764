/*
 * Builds the six help texts from lists of lines and hands them out by level and language. Each
 * text has a function of its own that passes its lines to joinLines, which puts in the line
 * breaks. tutorialText is the entry for the rest of the program: its first call runs all six
 * functions and keeps the strings, later calls just pick one. The two languages are worded
 * separately, so a changed fact has to be changed in both.
 */
#include "editor/tutorial_texts.h"

#include <initializer_list>

namespace qlby {

namespace {

// The lines joined by CR LF, with no break after the last one.
std::string joinLines(std::initializer_list<const char*> lines)
{
    std::string text;
    // A flag rather than a test for empty text: a list beginning with "" would otherwise lose the
    // break after that entry.
    bool first = true;
    for (const char* line : lines) {
        // The break goes in front of a line, so {"A", "", "B"} becomes A, CR LF, CR LF, B: an
        // empty entry shows as a blank line and nothing trails the text.
        if (!first)
            text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

// Step 10 of both beginner texts names the CD folder "!QLBY" in the help
// text's own words; the folder actually written is "_QLBY".
std::string beginnerEnglish()
{
    // The comma after each entry matters: the compiler merges adjacent literals, so without it two
    // lines run together and no error is reported. Quotes and backslashes are escaped, so the path
    // in step 10 reads "C:\NewCD\" on the screen.
    return joinLines({
        "Your first CD-Quillbay CD:",
        "**********************************",
        "",
        "1.   Paint a Welcome-Picture for your CD (600 x 450 pixels) ",
        "      and save it in JPG-format.",
        "2.   Paint a Enter-Picture (smaller as the first picture)",
        "      and save it in JPG-format too.",
        "3.   Run QLBY.exe",
        "4.   -> Editor -> Welcome-Screen Settings",
        "5.   Load Background-Picture and Enter-Picture -> Apply Changes",
        "6.   Drag'n'Drop the Enter-Picture to the prefered Position",
        "7.   -> Autorun Settings",
        "8.   Insert the File which should start automaticly in the third Field",
        "      (Path has to be relative to the CD-root-dir) -> Apply Changes",
        "9.   -> Create CD-Quillbay -> Finish",
        "10. Burn the File \"Autorun.inf\" and the Folder \"!QLBY\" in \"C:\\NewCD\\\"",
        "      and your other data with your prefered programm on a CD.",
        "",
        ">> Now lean back and be proud of your first own CD!",
    });
}

// The rules told here are carried out by other code and have to stay in step with it. A blank
// entry and a minus, for example, are the cases in which testCdOpenedPath gives the root folder
// and no path.
std::string advancedEnglish()
{
    // Long items are broken by hand, one entry per line, and the deeper indent of a continuation
    // is part of the string.
    return joinLines({
        "Use all Settings:",
        "*******************",
        "",
        "- Welcome-Screen Settings:",
        "    - The Background-Picture may be larger or smaller, but then it is stretched.",
        "    - The Enter-Picture may measure 600 x 450 pixels, too. In that case the",
        "        Background-Picture is not used.",
        "    - Set the Position of the Enter-Picture to the pixel with the scroll bars (as the",
        "        coordinates of its upper left corner) or by Drag'n'Drop in the main Editor window.",
        "    - The Welcome-Screen is shown until the Enter-Picture is clicked, until the",
        "        delay is over, or not at all.",
        "",
        "- Autorun Settings:",
        "    - The Autorun-Icon is the icon of the CD shown in the Explorer.",
        "    - The folder for the copied files is created if it does not exist yet.",
        "    - The file to start automatically has to be entered with a path relative to the",
        "        CD-root-dir. Folders can be opened too (e.g. \"!QLBY\\\"). A blank entry opens",
        "        the CD-root-dir, a minus (-) opens nothing.",
        "",
        "- Create CD-Quillbay:",
        "    - Check your Settings in the table of the review dialog.",
        "    - After a click on \"Finish\" a batch file is started. If its DOS box does not",
        "        close by itself, ignore its warnings and close it.",
        "",
        ">> Is everything clear? The best way is learning by doing!",
    });
}

// The picture names quoted here, "welcome.jpg" and "enter.jpg", also appear in the failure texts
// of testCdComposition; a new name has to be entered in both places.
std::string professionalEnglish()
{
    // The second column is made of blanks, not tabs, so a longer or shorter parameter name shifts
    // the description beside it.
    return joinLines({
        "Use Command-Line Parameters:",
        "**************************************",
        "",
        " \"editor\"                    Opens the Editor at once.",
        "",
        " \"welcome\"               Actual it's only used in the Autorun-process. (Autorun.inf)",
        "                                 Loads the Settings form \"qlby.ini\" in the same dir",
        "                                 and then loads \"welcome.jpg\" and/or \"enter.jpg\".",
        "                                 (Perhaps for testing-use suitable)",
        "",
        " Path                         Direktcall of a File of Directory:",
        "                                 Nearly the same as \"Do not show Welcome-Screen\".",
        "",
        ">> Does this program hold more secrets? You have to search for them",
        "   yourself - I have forgotten them all.",
    });
}

// Steps 4, 7 and 9 quote the menu captions of editorCaptionsGerman without their outer blanks. A
// caption changed there has to be changed here too, or the reader looks for a menu item that does
// not exist.
std::string beginnerGerman()
{
    // The umlauts and ß must each end up as one Windows-1252 byte in the string. In UTF-8 they
    // would take two bytes and show as two wrong characters.
    return joinLines({
        "Die erste CD-Quillbay CD:",
        "**********************************",
        "",
        "1.   Male ein Begrüßungsbild für deine CD (600 x 450 Pixel) ",
        "      und speicher es im JPG-Format.",
        "2.   Male eine OK-Schaltfläche (Kleiner als das erste Bild)",
        "      und speicher ebenfalls im JPG-Format.",
        "3.   Starte QLBY.exe",
        "4.   -> Editor -> Begrüßungsbild Optionen",
        "5.   Begrüßungsbild und OK-Schaltfläche laden -> Übernehmen",
        "6.   Die OK-Schaltfläche per Drag'n'Drop an die gewünschte Stelle schieben",
        "7.   -> Autorun Optionen",
        "8.   Im dritten Feld die Datei angeben, die automatisch gestartet werden soll.",
        "      (Pfad muss relativ zum CD-Grundverzeichnis sein) -> Übernehmen",
        "9.   -> Quillbay erstellen -> Fertigstellen",
        "10. Die Datei \"Autorun.inf\" und der Ordner \"!QLBY\" im Verzeichnis \"C:\\NewCD\\\"",
        "      mit einem geeigneten Programm mit den anderen Daten auf eine CD brennen.",
        "",
        ">> Jetzt lehn dich zurück und sei stolz auf deine erste eigene CD!",
    });
}

// Not a line-by-line translation of advancedEnglish: it has more entries, and its advice on the
// DOS window differs. Match the two by topic, not by position.
std::string advancedGerman()
{
    return joinLines({
        "Alle Einstellungen nutzen:",
        "******************************",
        "",
        "- Begrüßungsbild Optionen:",
        "    - Das Begrüßungsbild darf größer oder kleiner sein, wird dann aber gestreckt.",
        "    - Die OK-Schaltfläche darf auch 600 x 450 Pixel groß sein; dann wird das",
        "         Begrüßungsbild nicht verwendet.",
        "    - Die Position der OK-Schaltfläche lässt sich mit den Bildlaufleisten pixelgenau",
        "         einstellen (als Koordinaten der linken oberen Ecke) oder per Drag'n'Drop",
        "         im Hauptfenster des Editors.",
        "    - Das Begrüßungsbild wird angezeigt, bis die OK-Schaltfläche angeklickt wird,",
        "         bis die Wartezeit abgelaufen ist, oder gar nicht.",
        "",
        "- Autorun Optionen:",
        "    - Das Autorun-Symbol ist das Symbol der CD, das im Explorer und im Fenster",
        "         \"Arbeitsplatz\" angezeigt wird.",
        "    - Der Ordner, in den die Dateien kopiert werden, wird angelegt, falls es ihn",
        "         noch nicht gibt.",
        "    - Die Datei, die automatisch gestartet werden soll, muss mit einem Pfad relativ",
        "         zum CD-Grundverzeichnis angegeben werden. Auch Ordner lassen sich öffnen",
        "         (z.B. \"!QLBY\\\"). Ein leerer Eintrag öffnet das CD-Grundverzeichnis, ein",
        "         Minus (-) öffnet gar nichts.",
        "",
        "- Quillbay erstellen:",
        "    - Die Einstellungen in der Tabelle des Abschlussdialogs überprüfen.",
        "    - Nach einem Klick auf \"Fertigstellen\" stellt eine Batch-Datei den CD-Ordner",
        "         fertig. Schließt sich das DOS-Fenster nicht von selbst, lässt sich das",
        "         unter \"Datei\\Einstellungen\" ändern.",
        "",
        ">> Probieren geht über Studieren!",
    });
}

// The parameter words "editor" and "welcome" stay untranslated because they are typed as they
// stand; only the placeholder for a path is in German.
std::string professionalGerman()
{
    return joinLines({
        "Befehlszeilen-Parameter nutzen:",
        "**************************************",
        "",
        " \"editor\"                    Öffnet direkt den Editor",
        "",
        " \"welcome\"               Wird eigentlich nur zum Autorun selbst gebraucht:",
        "                                 Läd die Einstellungen aus \"qlby.ini\" im gleichen Ordner",
        "                                 und läd dann \"welcome.jpg\" und/oder \"enter.jpg\".",
        "                                 (Evtl. zum Testen geeignet)",
        "",
        " Pfad                         Direktaufruf einer Datei / eines Ordners:",
        "                                 Mit \"Kein Begrüßungsbild anzeigen\" vergleichbar.",
        "",
        ">> Ob das Programm noch mehr Geheimnisse birgt? Die musst du selbst suchen,",
        "   denn ich habe sie alle vergessen.",
    });
}

} // namespace

// As an example, `professional` with `english` false picks germanTexts[2], the string made by
// professionalGerman.
const std::string& tutorialText(TutorialLevel level, bool english)
{
    // Static, so that the returned reference outlives the call; a local string would be gone at
    // the return. The order beginner, advanced, professional is what the indexes 0, 1 and 2 below
    // rely on, in both arrays.
    static const std::string englishTexts[] = {beginnerEnglish(), advancedEnglish(), professionalEnglish()};
    static const std::string germanTexts[] = {beginnerGerman(), advancedGerman(), professionalGerman()};
    const std::string* texts = english ? englishTexts : germanTexts;
    // There is no default case, so a compiler that checks enum switches can point out a level
    // added later. Such a level also needs a string in both arrays.
    switch (level) {
    case TutorialLevel::advanced:
        return texts[1];
    case TutorialLevel::professional:
        return texts[2];
    case TutorialLevel::beginner:
        break;
    }
    // Reached for `beginner`, and also for a value outside the enumeration, so every call returns
    // a valid text.
    return texts[0];
}

} // namespace qlby
