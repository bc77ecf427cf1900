<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tallowby::core</name>
    <message>
        <location filename="../platform/coretexts.cpp" line="+21"/>
        <source>Diablo II Character Editor</source>
        <translation>Diablo-II-Charakter-Editor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed to open file</source>
        <translation>Die Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your current life or max mana does not appear correct. This can happen when you are either cursed or are wearing +life or +mana items. Please remove any +life or +mana items in game, then wait 30 seconds and save and exit before editing life/mana values.</source>
        <translation>Das aktuelle Leben oder das maximale Mana scheinen nicht zu stimmen. Das kommt vor, wenn der Charakter verflucht ist oder Gegenstände mit +Leben oder +Mana trägt. Bitte legen Sie im Spiel alle Gegenstände mit +Leben oder +Mana ab, warten Sie 30 Sekunden, speichern und beenden Sie das Spiel, bevor Sie Leben und Mana bearbeiten.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error saving the character</source>
        <translation>Fehler beim Speichern des Charakters</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not write to the specified path</source>
        <translation>In den angegebenen Pfad konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to write character header.  File may be corrupted</source>
        <translation>Der Kopf des Charakters konnte nicht geschrieben werden.  Die Datei ist möglicherweise beschädigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error writing to file</source>
        <translation>Fehler beim Schreiben der Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An unknown error has occured</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save before closing?</source>
        <translation>Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last changes not saved!</source>
        <translation>Letzte Änderungen nicht gespeichert!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save character as...</source>
        <translation>Charakter speichern unter...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Diablo II save files (*.d2s)</source>
        <translation>Diablo-II-Spielstände (*.d2s)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it does not start with the signature and version of an early save</source>
        <translation>sie beginnt nicht mit der Signatur und Version eines frühen Spielstands</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file is shorter than its header</source>
        <translation>die Datei ist kürzer als ihr Kopf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file ends before its item list</source>
        <translation>die Datei endet vor ihrer Gegenstandsliste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an item record is cut short at the end of the file</source>
        <translation>ein Gegenstandseintrag ist am Ende der Datei abgeschnitten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file holds fewer items than its count announces</source>
        <translation>die Datei enthält weniger Gegenstände, als ihre Anzahl angibt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an item announces more gems than the file holds</source>
        <translation>ein Gegenstand gibt mehr Edelsteine an, als die Datei enthält</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file ends inside the corpse section</source>
        <translation>die Datei endet mitten im Abschnitt der Leiche</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the corpse marker differs from the corpse block</source>
        <translation>die Kennung der Leiche passt nicht zum Block der Leiche</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a gem record carries a gem count of its own</source>
        <translation>ein Edelsteineintrag trägt selbst eine Edelsteinanzahl</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Amount of gold can&apos;t be raised above max for your level or the game will zero it</source>
        <translation>Das Gold kann nicht über das Maximum für die Stufe erhöht werden, sonst setzt das Spiel es auf null</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gold amount too high</source>
        <translation>Zu viel Gold</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nightmare</source>
        <translation>Albtraum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hell</source>
        <translation>Hölle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hell (Lord/Lady/Duke/Duchess)</source>
        <translation>Hölle (Lord/Lady/Herzog/Herzogin)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hell (Baron/Baroness/King/Queen)</source>
        <translation>Hölle (Baron/Baronin/König/Königin)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not hardcore</source>
        <translation>Kein Hardcore</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Live hardcore</source>
        <translation>Hardcore, lebend</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dead hardcore</source>
        <translation>Hardcore, tot</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Completion Flag 1</source>
        <translation>Abschlussmarke 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Return for reward (free imbues and hirelings:)</source>
        <translation>Zurückkehren für Belohnung (freie Verzauberungen und Söldner:)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quest Started</source>
        <translation>Quest begonnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stage 4</source>
        <translation>Stufe 4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stage 1 (for multi-part quests)</source>
        <translation>Stufe 1 (für mehrteilige Quests)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stage 2</source>
        <translation>Stufe 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stage 3</source>
        <translation>Stufe 3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stage 5</source>
        <translation>Stufe 5</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stage 6</source>
        <translation>Stufe 6</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Completion Flag 2</source>
        <translation>Abschlussmarke 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quest Completed (multiplayer)</source>
        <translation>Quest abgeschlossen (Mehrspieler)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cracked</source>
        <translation>Rissig</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Damaged</source>
        <translation>Beschädigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Superior</source>
        <translation>Überlegen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Magic (blue name)</source>
        <translation>Magisch (blauer Name)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Set item (green name)</source>
        <translation>Set-Gegenstand (grüner Name)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rare item (yellow name)</source>
        <translation>Seltener Gegenstand (gelber Name)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unique Item (gold name)</source>
        <translation>Einzigartiger Gegenstand (goldener Name)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not a unique item</source>
        <translation>Kein einzigartiger Gegenstand</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chipped</source>
        <translation>Angeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flawed</source>
        <translation>Makelbehaftet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flawless</source>
        <translation>Lupenrein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Perfect</source>
        <translation>Perfekt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>If you die while you have a corpse there is no second corpse produced. (you can lose stuff)</source>
        <translation>Wenn Sie sterben, während Sie schon eine Leiche haben, entsteht keine zweite Leiche. (Sie können Sachen verlieren)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>WARNING</source>
        <translation>WARNUNG</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Corpse is full -- can&apos;t add more items to it</source>
        <translation>Die Leiche ist voll -- es können keine weiteren Gegenstände hinzugefügt werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ear</source>
        <translation>Ohr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Empty space</source>
        <translation>Freier Platz</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; ist keine gültige Gleitkommazahl</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This file would not be written back exactly as it was read (%1). Saving it may damage the character: keep a copy of the file.</source>
        <translation>Diese Datei würde nicht genau so zurückgeschrieben, wie sie gelesen wurde (%1). Speichern kann den Charakter beschädigen: Bewahren Sie eine Kopie der Datei auf.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the byte at offset %1 would change</source>
        <translation>das Byte an Position %1 würde sich ändern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
</context>
</TS>
