<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CharacterDifferences</name>
    <message>
        <source>%1: %2 now, %3 in the backup</source>
        <translation>%1: jetzt %2, in der Sicherung %3</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <source>Hardcore</source>
        <translation>Hardcore</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Level shown on the select screen</source>
        <translation>Stufe in der Charakterauswahl</translation>
    </message>
    <message>
        <source>Experience</source>
        <translation>Erfahrung</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Dexterity</source>
        <translation>Geschicklichkeit</translation>
    </message>
    <message>
        <source>Vitality</source>
        <translation>Vitalität</translation>
    </message>
    <message>
        <source>Life</source>
        <translation>Leben</translation>
    </message>
    <message>
        <source>Maximum life</source>
        <translation>Maximales Leben</translation>
    </message>
    <message>
        <source>Mana</source>
        <translation>Mana</translation>
    </message>
    <message>
        <source>Maximum mana</source>
        <translation>Maximales Mana</translation>
    </message>
    <message>
        <source>Stamina</source>
        <translation>Ausdauer</translation>
    </message>
    <message>
        <source>Maximum stamina</source>
        <translation>Maximale Ausdauer</translation>
    </message>
    <message>
        <source>Stat points</source>
        <translation>Attributpunkte</translation>
    </message>
    <message>
        <source>Skill points</source>
        <translation>Fertigkeitspunkte</translation>
    </message>
    <message>
        <source>Gold on person</source>
        <translation>Mitgeführtes Gold</translation>
    </message>
    <message>
        <source>Gold in stash</source>
        <translation>Gold in der Truhe</translation>
    </message>
    <message>
        <source>Skill %1</source>
        <translation>Fertigkeit %1</translation>
    </message>
    <message>
        <source>Act %1 (%2): open now, closed in the backup</source>
        <translation>Akt %1 (%2): jetzt offen, in der Sicherung geschlossen</translation>
    </message>
    <message>
        <source>Act %1 (%2): closed now, open in the backup</source>
        <translation>Akt %1 (%2): jetzt geschlossen, in der Sicherung offen</translation>
    </message>
    <message>
        <source>Quest &quot;%1&quot; (%2): its state differs</source>
        <translation>Quest „%1“ (%2): ihr Stand ist ein anderer</translation>
    </message>
    <message>
        <source>Waypoints (%1): %2 now, %3 in the backup</source>
        <translation>Wegpunkte (%1): jetzt %2, in der Sicherung %3</translation>
    </message>
    <message>
        <source>Item changed: %1 now, %2 in the backup</source>
        <translation>Gegenstand geändert: jetzt %1, in der Sicherung %2</translation>
    </message>
    <message>
        <source>Item not in the backup: %1</source>
        <translation>Gegenstand nicht in der Sicherung: %1</translation>
    </message>
    <message>
        <source>Item only in the backup: %1</source>
        <translation>Gegenstand nur in der Sicherung: %1</translation>
    </message>
    <message>
        <source>Item changed: %1, in values its description does not show</source>
        <translation>Gegenstand geändert: %1, in Werten, die seine Beschreibung nicht zeigt</translation>
    </message>
</context>
<context>
    <name>CharactersPanel</name>
    <message>
        <source>Characters</source>
        <translation>Charaktere</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <translation>Kein Ordner gewählt</translation>
    </message>
    <message>
        <source>Choose the folder whose characters are listed</source>
        <translation>Den Ordner wählen, dessen Charaktere aufgelistet werden</translation>
    </message>
    <message>
        <source>&amp;Choose Folder...</source>
        <translation>Ordner &amp;wählen...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>Read the folder again</source>
        <translation>Den Ordner erneut lesen</translation>
    </message>
    <message>
        <source>Filter by name or class</source>
        <translation>Nach Name oder Klasse filtern</translation>
    </message>
    <message>
        <source>Characters of the folder</source>
        <translation>Charaktere des Ordners</translation>
    </message>
    <message>
        <source>Reading the characters</source>
        <translation>Die Charaktere werden gelesen</translation>
    </message>
    <message>
        <source>&amp;Stop Reading</source>
        <translation>Lesen &amp;anhalten</translation>
    </message>
    <message>
        <source>Stop reading the folder; the characters read so far stay listed</source>
        <translation>Das Lesen des Ordners anhalten; die bisher gelesenen Charaktere bleiben aufgelistet</translation>
    </message>
</context>
<context>
    <name>CheckReport</name>
    <message>
        <source>Note: </source>
        <translation>Hinweis: </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... und %n weiterer</numerusform>
            <numerusform>... und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>No problems found</source>
        <translation>Keine Probleme gefunden</translation>
    </message>
    <message>
        <source>Nothing the game is known to refuse or crash on.</source>
        <translation>Nichts, woran das Spiel bekanntermaßen scheitert oder abstürzt.</translation>
    </message>
    <message>
        <source>The game is known to refuse or crash on this character:</source>
        <translation>Bei diesem Charakter verweigert das Spiel bekanntermaßen den Dienst oder stürzt ab:</translation>
    </message>
    <message>
        <source>Notes: what the game changes when it loads this character, or would never have made:</source>
        <translation>Hinweise: was das Spiel beim Laden dieses Charakters ändert oder selbst nie erzeugt hätte:</translation>
    </message>
    <message>
        <source>Check Character</source>
        <translation>Charakter prüfen</translation>
    </message>
    <message>
        <source>Save anyway?</source>
        <translation>Trotzdem speichern?</translation>
    </message>
</context>
<context>
    <name>FindItemsDialog</name>
    <message>
        <source>Find Items</source>
        <translation>Gegenstände suchen</translation>
    </message>
    <message>
        <source>F&amp;ind:</source>
        <translation>Suchen &amp;nach:</translation>
    </message>
    <message>
        <source>Words of the item&apos;s type, quality, unique or set name, gems or ear</source>
        <translation>Wörter aus Typ, Qualität, Name des einzigartigen Gegenstands oder Sets, Edelsteinen oder Ohr des Gegenstands</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualität:</translation>
    </message>
    <message>
        <source>&amp;Place:</source>
        <translation>&amp;Ort:</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Items found</source>
        <translation>Gefundene Gegenstände</translation>
    </message>
    <message>
        <source>Searching the characters</source>
        <translation>Die Charaktere werden durchsucht</translation>
    </message>
</context>
<context>
    <name>OperationDialog</name>
    <message>
        <source>&amp;Level to reach:</source>
        <translation>Zu erreichende &amp;Stufe:</translation>
    </message>
</context>
<context>
    <name>RestoreBackupDialog</name>
    <message>
        <source>Restore from Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Backups of %1, newest first. The one you choose is loaded into the character window as unsaved changes; Save then puts it in place of the file, keeping the file as it is now among the backups.</source>
        <translation>Sicherungen von %1, die neueste zuerst. Die gewählte wird als ungespeicherte Änderung in das Charakterfenster geladen; Speichern setzt sie dann an die Stelle der Datei und bewahrt die Datei, wie sie jetzt ist, bei den Sicherungen auf.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Angelegt</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Experience</source>
        <translation>Erfahrung</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Stash</source>
        <translation>Truhe</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Kept in %1</source>
        <translation>Aufbewahrt in %1</translation>
    </message>
    <message>
        <source>&amp;What the chosen backup would change:</source>
        <translation>&amp;Was die gewählte Sicherung ändern würde:</translation>
    </message>
    <message>
        <source>Differences from the character as it is now</source>
        <translation>Unterschiede zum Charakter, wie er jetzt ist</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>Wieder&amp;herstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SkillTreeDialog</name>
    <message>
        <source>Skill Tree</source>
        <translation>Fertigkeitenbaum</translation>
    </message>
    <message>
        <source>The class of this character is none of the five, so it has no skill trees.</source>
        <translation>Die Klasse dieses Charakters ist keine der fünf, daher hat er keine Fertigkeitenbäume.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About Tallowby</source>
        <translation>Über Tallowby</translation>
    </message>
    <message>
        <source>Tallowby</source>
        <translation>Tallowby</translation>
    </message>
    <message>
        <source>Character and item editor for early Diablo II saves</source>
        <translation>Charakter- und Gegenstands-Editor für frühe Diablo-II-Spielstände</translation>
    </message>
    <message>
        <source>Copyright the Tallowby authors
Licence: GPL-3.0-or-later (GNU General Public License, version 3 or later)
Tallowby comes with ABSOLUTELY NO WARRANTY.</source>
        <translation>© die Autoren von Tallowby
Lizenz: GPL-3.0-or-later (GNU General Public License, Version 3 oder neuer)
Tallowby kommt OHNE JEDE GEWÄHRLEISTUNG.</translation>
    </message>
    <message>
        <source>The latest version is on the program&apos;s web page.</source>
        <translation>Neue Versionen erscheinen auf der Webseite des Programms.</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TItemEditForm</name>
    <message>
        <source>Warning: Item editing has a high chance of your character getting hosed.  BACKUP FIRST</source>
        <translation>Warnung: Das Bearbeiten von Gegenständen macht den Charakter schnell unbrauchbar. ZUERST SICHERN!</translation>
    </message>
    <message>
        <source>Item editor</source>
        <translation>Gegenstands-Editor</translation>
    </message>
    <message>
        <source>Inventory slots</source>
        <translation>Inventarplätze</translation>
    </message>
    <message>
        <source>Inventory</source>
        <translation>Inventar</translation>
    </message>
    <message>
        <source>Inventory slots: the character&apos;s backpack</source>
        <translation>Inventarplätze: der Rucksack des Charakters</translation>
    </message>
    <message>
        <source>Stash slots</source>
        <translation>Truhenplätze</translation>
    </message>
    <message>
        <source>Stash</source>
        <translation>Truhe</translation>
    </message>
    <message>
        <source>Horadric cube slots</source>
        <translation>Plätze im Horadrischen Würfel</translation>
    </message>
    <message>
        <source>Horadric Cube</source>
        <translation>Horadrischer Würfel</translation>
    </message>
    <message>
        <source>Belt slots</source>
        <translation>Gürtelplätze</translation>
    </message>
    <message>
        <source>Belt</source>
        <translation>Gürtel</translation>
    </message>
    <message>
        <source>Flag any wearable item as socketed so you can gem it even magic stuff.  Gems only have an effect on weapons, helms, and shields</source>
        <translation>Jeden tragbaren Gegenstand als gesockelt kennzeichnen, damit er Edelsteine aufnehmen kann, auch magische. Edelsteine wirken nur in Waffen, Helmen und Schilden</translation>
    </message>
    <message>
        <source>Identified</source>
        <translation>Identifiziert</translation>
    </message>
    <message>
        <source>Newbie Item (1gp repairs)</source>
        <translation>Anfängergegenstand (Reparatur für 1 Gold)</translation>
    </message>
    <message>
        <source>The stuff you start with has this flag, making it repairable for 1gp but it also only sells for 1gp</source>
        <translation>Die Startausrüstung trägt diese Marke: Sie lässt sich für 1 Gold reparieren, wird aber auch nur für 1 Gold verkauft</translation>
    </message>
    <message>
        <source>Create a new potion, then change it to the item you want</source>
        <translation>Einen neuen Trank anlegen und ihn dann in den gewünschten Gegenstand ändern</translation>
    </message>
    <message>
        <source>&amp;Inventory:</source>
        <translation>&amp;Inventar:</translation>
    </message>
    <message>
        <source>St&amp;ash:</source>
        <translation>T&amp;ruhe:</translation>
    </message>
    <message>
        <source>Horadric &amp;Cube:</source>
        <translation>Horadrischer &amp;Würfel:</translation>
    </message>
    <message>
        <source>&amp;Belt:</source>
        <translation>G&amp;ürtel:</translation>
    </message>
    <message>
        <source>Soc&amp;keted</source>
        <translation>G&amp;esockelt</translation>
    </message>
    <message>
        <source>&amp;New potion in selected slot</source>
        <translation>Neuer &amp;Trank auf dem gewählten Platz</translation>
    </message>
    <message>
        <source>&amp;Remove selected item</source>
        <translation>Gew&amp;ählten Gegenstand entfernen</translation>
    </message>
    <message>
        <source>&amp;Save selected item</source>
        <translation>&amp;Gewählten Gegenstand speichern</translation>
    </message>
    <message>
        <source>&amp;Load item into selected slot</source>
        <translation>Gegenstand auf den gewählten &amp;Platz laden</translation>
    </message>
    <message>
        <source>Equipped Items</source>
        <translation>Angelegte Gegenstände</translation>
    </message>
    <message>
        <source>Head slot</source>
        <translation>Kopfplatz</translation>
    </message>
    <message>
        <source>Amulet slot</source>
        <translation>Amulettplatz</translation>
    </message>
    <message>
        <source>Chest slot</source>
        <translation>Brustplatz</translation>
    </message>
    <message>
        <source>Weapon slot</source>
        <translation>Waffenplatz</translation>
    </message>
    <message>
        <source>Shield slot</source>
        <translation>Schildplatz</translation>
    </message>
    <message>
        <source>First ring slot</source>
        <translation>Erster Ringplatz</translation>
    </message>
    <message>
        <source>Second ring slot</source>
        <translation>Zweiter Ringplatz</translation>
    </message>
    <message>
        <source>Belt slot</source>
        <translation>Gürtelplatz</translation>
    </message>
    <message>
        <source>Feet slot</source>
        <translation>Fußplatz</translation>
    </message>
    <message>
        <source>Hand slot</source>
        <translation>Handplatz</translation>
    </message>
    <message>
        <source>Items on cor&amp;pse:</source>
        <translation>Gegenstände der &amp;Leiche:</translation>
    </message>
    <message>
        <source>Item &amp;Quality:</source>
        <translation>&amp;Qualität:</translation>
    </message>
    <message>
        <source>Item base &amp;type:</source>
        <translation>Gr&amp;undtyp:</translation>
    </message>
    <message>
        <source>&amp;Unique items:</source>
        <translation>Ein&amp;zigartige Gegenstände:</translation>
    </message>
    <message>
        <source>&amp;Durability:</source>
        <translation>Haltbar&amp;keit:</translation>
    </message>
    <message>
        <source>Quantit&amp;y:</source>
        <translation>Me&amp;nge:</translation>
    </message>
    <message>
        <source>&amp;Modifier level restriction:</source>
        <translation>&amp;Stufengrenze der Modifikatoren:</translation>
    </message>
    <message>
        <source>Ma&amp;gic DWORD 1:</source>
        <translation>&amp;Magisches DWORD 1:</translation>
    </message>
    <message>
        <source>gem&amp;1:</source>
        <translation>Edelstein &amp;1:</translation>
    </message>
    <message>
        <source>gem&amp;2:</source>
        <translation>Edelstein &amp;2:</translation>
    </message>
    <message>
        <source>gem&amp;3:</source>
        <translation>Edelstein &amp;3:</translation>
    </message>
    <message>
        <source>Items on corpse</source>
        <translation>Gegenstände der Leiche</translation>
    </message>
    <message>
        <source>Set the name color of an item in game (getting prefix(es) or suffix depending on random bytes).  For gems this can affect strength when socketed.</source>
        <translation>Legt die Farbe des Gegenstandsnamens im Spiel fest (Präfixe oder Suffix je nach den Zufallsbytes). Bei Edelsteinen kann das die Stärke im Sockel beeinflussen.</translation>
    </message>
    <message>
        <source>Change any item into the selected unique item.  NOTE: quest stuff works better if you select it as an item base type, with Quality menu on normal superior magic or rare.</source>
        <translation>Jeden Gegenstand in den gewählten einzigartigen Gegenstand verwandeln. HINWEIS: Questgegenstände funktionieren besser, wenn man sie als Grundtyp wählt und die Qualität auf normal, überlegen, magisch oder selten stellt.</translation>
    </message>
    <message>
        <source>Set ID:</source>
        <translation>Set-Nummer:</translation>
    </message>
    <message>
        <source>Set items must have this option set properly for them to all work together to give an extra bonus</source>
        <translation>Set-Gegenstände brauchen hier den richtigen Wert, damit sie zusammen den zusätzlichen Bonus geben</translation>
    </message>
    <message>
        <source>current durability, 0-255</source>
        <translation>aktuelle Haltbarkeit, 0-255</translation>
    </message>
    <message>
        <source> / </source>
        <translation> / </translation>
    </message>
    <message>
        <source>max durability, 0-255, 0=indestructible</source>
        <translation>maximale Haltbarkeit, 0-255, 0=unzerstörbar</translation>
    </message>
    <message>
        <source>Max durability</source>
        <translation>Maximale Haltbarkeit</translation>
    </message>
    <message>
        <source>quantity (if item is stackable) up to 524287</source>
        <translation>Menge (bei stapelbaren Gegenständen) bis 524287</translation>
    </message>
    <message>
        <source>maximum level requirement of prefixes/suffixes that come up</source>
        <translation>höchste Stufenanforderung der Präfixe/Suffixe, die vorkommen</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>1st magic dword tends to effect defense, damage, or magnitude of magical effects to a small degree &amp;&amp; also effects spell selection on wands &amp;&amp; staves</source>
        <translation>Das 1. magische DWORD wirkt meist ein wenig auf Verteidigung, Schaden oder Stärke magischer Effekte &amp;&amp; auch auf die Zauberauswahl bei Zauberstäben &amp;&amp; Stäben</translation>
    </message>
    <message>
        <source>1st magic dword tends to effect defense, damage, or magnitude of magical effects to a small degree &amp; also effects spell selection on wands &amp; staves</source>
        <translation>Das 1. magische DWORD wirkt meist ein wenig auf Verteidigung, Schaden oder Stärke magischer Effekte &amp; auch auf die Zauberauswahl bei Zauberstäben &amp; Stäben</translation>
    </message>
    <message>
        <source>Magic DWORD 2:</source>
        <translation>Magisches DWORD 2:</translation>
    </message>
    <message>
        <source>2nd magic DWORD tends to effect prefix(es)/suffix on magic &amp;&amp; rare items</source>
        <translation>Das 2. magische DWORD wirkt meist auf Präfixe/Suffix magischer &amp;&amp; seltener Gegenstände</translation>
    </message>
    <message>
        <source>2nd magic DWORD tends to effect prefix(es)/suffix on magic &amp; rare items</source>
        <translation>Das 2. magische DWORD wirkt meist auf Präfixe/Suffix magischer &amp; seltener Gegenstände</translation>
    </message>
    <message>
        <source>Item Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>This field will be saved in an .ite file with the item, but not in the .d2s file.</source>
        <translation>Dieses Feld wird mit dem Gegenstand in einer .ite-Datei gespeichert, aber nicht in der .d2s-Datei.</translation>
    </message>
    <message>
        <source>Gemming Info</source>
        <translation>Edelsteine</translation>
    </message>
    <message>
        <source>be careful not to add more gems than the item has sockets -- D2 will most likely newbify you if you do</source>
        <translation>Nicht mehr Edelsteine einsetzen, als der Gegenstand Sockel hat – sonst setzt D2 den Charakter höchstwahrscheinlich auf Anfang zurück</translation>
    </message>
    <message>
        <source>Gem 1 type</source>
        <translation>Art von Edelstein 1</translation>
    </message>
    <message>
        <source>Gem 1 grade</source>
        <translation>Güte von Edelstein 1</translation>
    </message>
    <message>
        <source>Gem 1 sub-quality</source>
        <translation>Unterqualität von Edelstein 1</translation>
    </message>
    <message>
        <source>Gem 2 type</source>
        <translation>Art von Edelstein 2</translation>
    </message>
    <message>
        <source>Gem 2 grade</source>
        <translation>Güte von Edelstein 2</translation>
    </message>
    <message>
        <source>Gem 2 sub-quality</source>
        <translation>Unterqualität von Edelstein 2</translation>
    </message>
    <message>
        <source>Gem 3 type</source>
        <translation>Art von Edelstein 3</translation>
    </message>
    <message>
        <source>Gem 3 grade</source>
        <translation>Güte von Edelstein 3</translation>
    </message>
    <message>
        <source>Gem 3 sub-quality</source>
        <translation>Unterqualität von Edelstein 3</translation>
    </message>
    <message>
        <source>Raw item data</source>
        <translation>Rohdaten des Gegenstands</translation>
    </message>
    <message>
        <source>Max durability is 255</source>
        <translation>Die maximale Haltbarkeit ist 255</translation>
    </message>
    <message>
        <source>Number too big</source>
        <translation>Zahl zu groß</translation>
    </message>
    <message>
        <source>Max quantity is %1</source>
        <translation>Die maximale Menge ist %1</translation>
    </message>
    <message>
        <source>Level restriction must be between 1 and 127</source>
        <translation>Die Stufengrenze muss zwischen 1 und 127 liegen</translation>
    </message>
    <message>
        <source>Value out of range</source>
        <translation>Wert außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>There is no unique item of this type</source>
        <translation>Es gibt keinen einzigartigen Gegenstand dieses Typs</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Selected item is gemmed, and the gems will NOT be saved with it</source>
        <translation>Der gewählte Gegenstand trägt Edelsteine; sie werden NICHT mit ihm gespeichert</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>Failed to open file</source>
        <translation>Die Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Error opening file</source>
        <translation>Fehler beim Öffnen der Datei</translation>
    </message>
    <message>
        <source>Save item as...</source>
        <translation>Gegenstand speichern unter...</translation>
    </message>
    <message>
        <source>Choose an item file to put in the selected slot</source>
        <translation>Eine Gegenstandsdatei für den gewählten Platz wählen</translation>
    </message>
    <message>
        <source>Item files (*.item,*.ite)</source>
        <translation>Gegenstandsdateien (*.item,*.ite)</translation>
    </message>
    <message>
        <source>item files (*.item;*.ite)</source>
        <translation>Gegenstandsdateien (*.item;*.ite)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>The stash has no free place for the selected items: nothing was moved</source>
        <translation>Die Truhe hat keinen freien Platz für die ausgewählten Gegenstände: nichts wurde verschoben</translation>
    </message>
    <message>
        <source>The inventory has no free place for the selected items: nothing was moved</source>
        <translation>Das Inventar hat keinen freien Platz für die ausgewählten Gegenstände: nichts wurde verschoben</translation>
    </message>
    <message>
        <source>The Horadric cube has no free place for the selected items: nothing was moved</source>
        <translation>Der Horadrische Würfel hat keinen freien Platz für die ausgewählten Gegenstände: nichts wurde verschoben</translation>
    </message>
    <message>
        <source>There is no room here for the items on the clipboard: nothing was pasted</source>
        <translation>Hier ist kein Platz für die Gegenstände in der Zwischenablage: nichts wurde eingefügt</translation>
    </message>
    <message>
        <source>The inventory, the stash and the cube have no free place for the item: nothing was loaded</source>
        <translation>Inventar, Truhe und Würfel haben keinen freien Platz für den Gegenstand: Es wurde nichts geladen</translation>
    </message>
</context>
<context>
    <name>TMDIChild</name>
    <message>
        <source>Hardcore:</source>
        <translation>Hardcore:</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Nightmare</source>
        <translation>Albtraum</translation>
    </message>
    <message>
        <source>Hell (Lord/Lady/Duke/Duchess)</source>
        <translation>Hölle (Lord/Lady/Herzog/Herzogin)</translation>
    </message>
    <message>
        <source>Hell (Baron/Baroness/King/Queen)</source>
        <translation>Hölle (Baron/Baronin/König/Königin)</translation>
    </message>
    <message>
        <source>Not hardcore</source>
        <translation>Kein Hardcore</translation>
    </message>
    <message>
        <source>Live hardcore</source>
        <translation>Hardcore, lebend</translation>
    </message>
    <message>
        <source>Dead hardcore</source>
        <translation>Hardcore, tot</translation>
    </message>
    <message>
        <source>Amazon</source>
        <translation>Amazon</translation>
    </message>
    <message>
        <source>Sorceress</source>
        <translation>Sorceress</translation>
    </message>
    <message>
        <source>Necro</source>
        <translation>Necro</translation>
    </message>
    <message>
        <source>Paladin</source>
        <translation>Paladin</translation>
    </message>
    <message>
        <source>Barbarian</source>
        <translation>Barbarian</translation>
    </message>
    <message>
        <source>Life:</source>
        <translation>Leben:</translation>
    </message>
    <message>
        <source>MaxLife:</source>
        <translation>Max. Leben:</translation>
    </message>
    <message>
        <source>Dexterity:</source>
        <translation>Geschicklichkeit:</translation>
    </message>
    <message>
        <source>Vitality:</source>
        <translation>&amp;Vitalität:</translation>
    </message>
    <message>
        <source>MaxMana:</source>
        <translation>Max. Mana:</translation>
    </message>
    <message>
        <source>Stamina:</source>
        <translation>Ausdauer:</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>Maximum stamina</source>
        <translation>Maximale Ausdauer</translation>
    </message>
    <message>
        <source>Gold in stash:</source>
        <translation>Gold in der Truhe:</translation>
    </message>
    <message>
        <source>Skill level</source>
        <translation>Fertigkeitsstufe</translation>
    </message>
    <message>
        <source>Level shown on char select screen:</source>
        <translation>Stufe in der Charakterauswahl:</translation>
    </message>
    <message>
        <source>Note: exp and level must match or game will crash when you kill something</source>
        <translation>Hinweis: Erfahrung und Stufe müssen zusammenpassen, sonst stürzt das Spiel ab, sobald der Charakter etwas tötet</translation>
    </message>
    <message>
        <source>Acts and Waypoints</source>
        <translation>Akte und Wegpunkte</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>II</source>
        <translation>II</translation>
    </message>
    <message>
        <source>III</source>
        <translation>III</translation>
    </message>
    <message>
        <source>IV</source>
        <translation>IV</translation>
    </message>
    <message>
        <source>Difficulty:</source>
        <translation>Schwierigkeit:</translation>
    </message>
    <message>
        <source>Hell</source>
        <translation>Hölle</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Freigeschaltet</translation>
    </message>
    <message>
        <source>Quest Status</source>
        <translation>Queststatus</translation>
    </message>
    <message>
        <source>Character &amp;Name:</source>
        <translation>Name des &amp;Charakters:</translation>
    </message>
    <message>
        <source>&amp;Difficulty allowed:</source>
        <translation>Erlaubte Sch&amp;wierigkeit:</translation>
    </message>
    <message>
        <source>&amp;Class:</source>
        <translation>K&amp;lasse:</translation>
    </message>
    <message>
        <source>Available Stat &amp;Points</source>
        <translation>F&amp;reie Attributpunkte</translation>
    </message>
    <message>
        <source>S&amp;trength:</source>
        <translation>St&amp;ärke:</translation>
    </message>
    <message>
        <source>Energ&amp;y:</source>
        <translation>&amp;Energie:</translation>
    </message>
    <message>
        <source>&amp;Mana:</source>
        <translation>&amp;Mana:</translation>
    </message>
    <message>
        <source>&amp;Gold on person:</source>
        <translation>Mitgeführtes &amp;Gold:</translation>
    </message>
    <message>
        <source>Available S&amp;kill Points:</source>
        <translation>Freie Fertigkeits&amp;punkte:</translation>
    </message>
    <message>
        <source>C&amp;urrent Skill Levels:</source>
        <translation>A&amp;ktuelle Fertigkeitsstufen:</translation>
    </message>
    <message>
        <source>Max &amp;Skills</source>
        <translation>Alle Fertigkeiten auf Ma&amp;ximum</translation>
    </message>
    <message>
        <source>Edit &amp;Items</source>
        <translation>Gegenstände bearbe&amp;iten</translation>
    </message>
    <message>
        <source>&amp;Level:</source>
        <translation>&amp;Stufe:</translation>
    </message>
    <message>
        <source>E&amp;xperience:</source>
        <translation>Erfahr&amp;ung:</translation>
    </message>
    <message>
        <source>&amp;Act:</source>
        <translation>Ak&amp;t:</translation>
    </message>
    <message>
        <source>&amp;Quest:</source>
        <translation>&amp;Quest:</translation>
    </message>
    <message>
        <source>Quest Started</source>
        <translation>Quest begonnen</translation>
    </message>
    <message>
        <source>Completion Flag 1</source>
        <translation>Abschlussmarke 1</translation>
    </message>
    <message>
        <source>Completion Flag 2</source>
        <translation>Abschlussmarke 2</translation>
    </message>
    <message>
        <source>Return for reward (free imbues and hirelings:)</source>
        <translation>Zurückkehren für Belohnung (freie Verzauberungen und Söldner:)</translation>
    </message>
    <message>
        <source>Stage 1 (for multi-part quests)</source>
        <translation>Abschnitt 1 (für mehrteilige Quests)</translation>
    </message>
    <message>
        <source>Stage 4</source>
        <translation>Abschnitt 4</translation>
    </message>
    <message>
        <source>Stage 2</source>
        <translation>Abschnitt 2</translation>
    </message>
    <message>
        <source>COW LEVEL</source>
        <translation>KUHLEVEL</translation>
    </message>
    <message>
        <source>Stage 5</source>
        <translation>Abschnitt 5</translation>
    </message>
    <message>
        <source>Stage 3</source>
        <translation>Abschnitt 3</translation>
    </message>
    <message>
        <source>Stage 6</source>
        <translation>Abschnitt 6</translation>
    </message>
    <message>
        <source>Quest Completed (multiplayer)</source>
        <translation>Quest abgeschlossen (Mehrspieler)</translation>
    </message>
    <message>
        <source>Note: many quests have consistency checks.  You may have to undo some completion flags for rewards or stage checkboxes may check/uncheck themselves after running the game</source>
        <translation>Hinweis: Das Spiel prüft viele Quests auf Stimmigkeit. Eventuell müssen Abschlussmarken für Belohnungen zurückgenommen werden, oder Abschnitts-Kästchen setzen oder löschen sich nach dem Spielen von selbst</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Diablo II Editor</source>
        <translation>Diablo-II-Editor</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Character windows</source>
        <translation>Charakterfenster</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>File related commands</source>
        <translation>Befehle für Dateien</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Panels of the main window</source>
        <translation>Bereiche des Hauptfensters</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Window related commands such as Tile and Cascade</source>
        <translation>Befehle für Fenster wie Untereinander und Überlappend</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help topics</source>
        <translation>Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Eine vorhandene Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close current file</source>
        <translation>Die aktuelle Datei schließen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Die aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save current file as...</source>
        <translation>Die aktuelle Datei speichern unter...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Das Programm beenden</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut to clipboard</source>
        <translation>In die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Move to &amp;Stash</source>
        <translation>In die &amp;Truhe verschieben</translation>
    </message>
    <message>
        <source>Move the selected items to the first free places of the stash</source>
        <translation>Die ausgewählten Gegenstände auf die ersten freien Plätze der Truhe verschieben</translation>
    </message>
    <message>
        <source>Move to &amp;Inventory</source>
        <translation>Ins &amp;Inventar verschieben</translation>
    </message>
    <message>
        <source>Move the selected items to the first free places of the inventory</source>
        <translation>Die ausgewählten Gegenstände auf die ersten freien Plätze des Inventars verschieben</translation>
    </message>
    <message>
        <source>Move to Cu&amp;be</source>
        <translation>In den Wür&amp;fel verschieben</translation>
    </message>
    <message>
        <source>Move the selected items to the first free places of the Horadric cube</source>
        <translation>Die ausgewählten Gegenstände auf die ersten freien Plätze des Horadrischen Würfels verschieben</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Show items as one square each</source>
        <translation>Jeden Gegenstand als ein Feld anzeigen</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>Arrange windows to overlap</source>
        <translation>Fenster überlappend anordnen</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Untereinander</translation>
    </message>
    <message>
        <source>Arrange windows without overlap</source>
        <translation>Fenster ohne Überlappung anordnen</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>Symbole &amp;anordnen</translation>
    </message>
    <message>
        <source>Arrange window icons at bottom of main window</source>
        <translation>Fenstersymbole am unteren Rand des Hauptfensters anordnen</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Alle &amp;minimieren</translation>
    </message>
    <message>
        <source>Minimize all windows</source>
        <translation>Alle Fenster minimieren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Die letzte Änderung zurücknehmen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Redo the change last undone</source>
        <translation>Die zuletzt zurückgenommene Änderung wiederholen</translation>
    </message>
    <message>
        <source>C&amp;heck Character</source>
        <translation>Charakter &amp;prüfen</translation>
    </message>
    <message>
        <source>List what the game is known to refuse or crash on</source>
        <translation>Auflisten, womit das Spiel bekanntermaßen nicht zurechtkommt oder abstürzt</translation>
    </message>
    <message>
        <source>Restore from &amp;Backup...</source>
        <translation>Aus Sicherung &amp;wiederherstellen...</translation>
    </message>
    <message>
        <source>Load one of the backups Tallowby kept of the current character</source>
        <translation>Eine der Sicherungen laden, die Tallowby vom aktuellen Charakter aufbewahrt hat</translation>
    </message>
    <message>
        <source>Keep &amp;Backups</source>
        <translation>&amp;Sicherungen aufbewahren</translation>
    </message>
    <message>
        <source>Keep a backup of a character file before each save replaces it</source>
        <translation>Vor jedem Speichern eine Sicherung der Charakterdatei aufbewahren, die ersetzt wird</translation>
    </message>
    <message>
        <source>&amp;Find Items...</source>
        <translation>Gegenstände &amp;suchen...</translation>
    </message>
    <message>
        <source>Find items among every character of the folder and the open windows</source>
        <translation>Gegenstände in allen Charakteren des Ordners und den offenen Fenstern suchen</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Charakter</translation>
    </message>
    <message>
        <source>What the game gives a character: its skill trees, levels and points</source>
        <translation>Was das Spiel einem Charakter gibt: seine Fertigkeitenbäume, Stufen und Punkte</translation>
    </message>
    <message>
        <source>S&amp;kill Tree...</source>
        <translation>&amp;Fertigkeitenbaum...</translation>
    </message>
    <message>
        <source>Show the skills in the class&apos;s three trees, with the level and skills each needs</source>
        <translation>Die Fertigkeiten in den drei Bäumen der Klasse zeigen, mit der Stufe und den Fertigkeiten, die jede braucht</translation>
    </message>
    <message>
        <source>&amp;Level Up To...</source>
        <translation>&amp;Stufenaufstieg bis...</translation>
    </message>
    <message>
        <source>Raise the level as the game does: experience, stat and skill points, life, mana and stamina</source>
        <translation>Die Stufe anheben, wie das Spiel es tut: Erfahrung, Attribut- und Fertigkeitspunkte, Leben, Mana und Ausdauer</translation>
    </message>
    <message>
        <source>&amp;Max Character...</source>
        <translation>Charakter &amp;maximieren...</translation>
    </message>
    <message>
        <source>Level 99 as the game gives it, and gold carried and in the stash at the limit</source>
        <translation>Stufe 99, wie das Spiel sie gibt, und das mitgeführte Gold und das Gold in der Truhe an der Grenze</translation>
    </message>
    <message>
        <source>Reset &amp;Attributes...</source>
        <translation>&amp;Attribute zurücksetzen...</translation>
    </message>
    <message>
        <source>Put the attributes back to the class&apos;s starting values, with every stat point earned unspent</source>
        <translation>Die Attribute auf die Anfangswerte der Klasse zurücksetzen, mit jedem verdienten Attributpunkt frei</translation>
    </message>
    <message>
        <source>Reset &amp;Skills...</source>
        <translation>Fertigkeiten &amp;zurücksetzen...</translation>
    </message>
    <message>
        <source>Take every skill back to 0, with every skill point earned unspent</source>
        <translation>Jede Fertigkeit auf 0 zurücksetzen, mit jedem verdienten Fertigkeitspunkt frei</translation>
    </message>
    <message>
        <source>&amp;Recompute Life, Mana and Stamina...</source>
        <translation>&amp;Leben, Mana und Ausdauer neu berechnen...</translation>
    </message>
    <message>
        <source>Set the maxima of life, mana and stamina to what the game gives for the level, attributes and quests</source>
        <translation>Die Höchstwerte von Leben, Mana und Ausdauer auf das setzen, was das Spiel für Stufe, Attribute und Quests gibt</translation>
    </message>
</context>
<context>
    <name>tallowby::CharacterDialogs</name>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>%1
%2 (%3)</source>
        <translation>%1
%2 (%3)</translation>
    </message>
    <message>
        <source>The game finds a character by its file name, and the file &quot;%1&quot; does not carry the name of the character &quot;%2&quot;: the game may not find it, or may show it under another name.

Save it under this name all the same?</source>
        <translation>Das Spiel findet einen Charakter über seinen Dateinamen, und die Datei „%1“ trägt nicht den Namen des Charakters „%2“: Das Spiel findet ihn vielleicht nicht oder zeigt ihn unter einem anderen Namen.

Trotzdem unter diesem Namen speichern?</translation>
    </message>
</context>
<context>
    <name>tallowby::CharacterHistory</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>This step moved items to or from %1, which has changed since: undo its later changes there first, and this step then undoes the move in both characters.</source>
        <translation>Dieser Schritt hat Gegenstände zu oder von %1 bewegt, das sich seither geändert hat: Machen Sie dort erst die späteren Änderungen rückgängig, dann nimmt dieser Schritt die Bewegung in beiden Charakteren zurück.</translation>
    </message>
    <message>
        <source>This step moved items to or from %1, which has changed since: its other half can no longer be redone there, so it is not redone here either.</source>
        <translation>Dieser Schritt hat Gegenstände zu oder von %1 bewegt, das sich seither geändert hat: Seine andere Hälfte lässt sich dort nicht mehr wiederholen, also wird er auch hier nicht wiederholt.</translation>
    </message>
    <message>
        <source>This step moved items to or from %1, which is closed and whose file holds the move: undoing it here alone would leave the items in neither character or in both.</source>
        <translation>Dieser Schritt hat Gegenstände zu oder von %1 bewegt, das geschlossen ist und dessen Datei die Bewegung enthält: Ihn nur hier rückgängig zu machen, ließe die Gegenstände in keinem oder in beiden Charakteren.</translation>
    </message>
    <message>
        <source>This step moved items to or from %1, which is closed and whose file does not hold the move: redoing it here alone would leave the items in neither character or in both.</source>
        <translation>Dieser Schritt hat Gegenstände zu oder von %1 bewegt, das geschlossen ist und dessen Datei die Bewegung nicht enthält: Ihn nur hier zu wiederholen, ließe die Gegenstände in keinem oder in beiden Charakteren.</translation>
    </message>
</context>
<context>
    <name>tallowby::CharacterTableModel</name>
    <message>
        <source>1.00-1.03</source>
        <translation>1.00-1.03</translation>
    </message>
    <message>
        <source>1.04-1.06 records</source>
        <translation>Datensätze von 1.04-1.06</translation>
    </message>
    <message>
        <source>another release</source>
        <translation>eine andere Version</translation>
    </message>
    <message>
        <source>Hardcore, dead</source>
        <translation>Hardcore, tot</translation>
    </message>
    <message>
        <source>Hardcore</source>
        <translation>Hardcore</translation>
    </message>
    <message>
        <source>%1 (open)</source>
        <translation>%1 (geöffnet)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Stash gold</source>
        <translation>Gold in der Truhe</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Last changed</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
</context>
<context>
    <name>tallowby::CharactersPanel</name>
    <message>
        <source>Reading characters...</source>
        <translation>Charaktere werden gelesen...</translation>
    </message>
    <message>
        <source>Reading the characters</source>
        <translation>Die Charaktere werden gelesen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Restore from Backup...</source>
        <translation>Aus Sicherung &amp;wiederherstellen...</translation>
    </message>
    <message>
        <source>Show in &amp;File Manager</source>
        <translation>Im &amp;Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Choose the folder of the characters</source>
        <translation>Den Ordner der Charaktere wählen</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <translation>Kein Ordner gewählt</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>Wird gelesen...</translation>
    </message>
    <message>
        <source>Characters: %1</source>
        <translation>Charaktere: %1</translation>
    </message>
    <message>
        <source>Characters: %1 of %2</source>
        <translation>Charaktere: %1 von %2</translation>
    </message>
    <message>
        <source>Stopped: %1; Refresh reads the rest</source>
        <translation>Angehalten: %1; Aktualisieren liest den Rest</translation>
    </message>
    <message>
        <source>No folder: Choose Folder... lists the characters of a folder</source>
        <translation>Kein Ordner: „Ordner wählen...“ listet die Charaktere eines Ordners auf</translation>
    </message>
    <message>
        <source>Clear the filter</source>
        <translation>Filter leeren</translation>
    </message>
</context>
<context>
    <name>tallowby::CommandLine</name>
    <message>
        <source>Character and item editor for early Diablo II saves</source>
        <translation>Charakter- und Gegenstands-Editor für frühe Diablo-II-Spielstände</translation>
    </message>
    <message>
        <source>Character save files (.d2s) to open.</source>
        <translation>Zu öffnende Charakter-Spielstände (.d2s).</translation>
    </message>
    <message>
        <source>[files...]</source>
        <translation>[Dateien...]</translation>
    </message>
</context>
<context>
    <name>tallowby::FileChangeWatch</name>
    <message>
        <source>File changed on disk</source>
        <translation>Datei auf dem Datenträger geändert</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>Read the file again as the other program left it</source>
        <translation>Die Datei so neu lesen, wie das andere Programm sie hinterlassen hat</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>%1 is no longer on disk: another program removed or renamed it. Save writes it again.</source>
        <translation>%1 ist nicht mehr auf dem Datenträger: Ein anderes Programm hat die Datei entfernt oder umbenannt. Speichern schreibt sie erneut.</translation>
    </message>
    <message>
        <source>Another window of Tallowby has saved %1 since this window read it.</source>
        <translation>Ein anderes Fenster von Tallowby hat %1 gespeichert, seit dieses Fenster die Datei gelesen hat.</translation>
    </message>
    <message>
        <source>Another program has changed %1 since Tallowby read it.</source>
        <translation>Ein anderes Programm hat %1 geändert, seit Tallowby die Datei gelesen hat.</translation>
    </message>
    <message>
        <source>This window has unsaved changes of its own: Save asks before overwriting the other window&apos;s version.</source>
        <translation>Dieses Fenster hat eigene ungespeicherte Änderungen: Speichern fragt, bevor es die Fassung des anderen Fensters überschreibt.</translation>
    </message>
    <message>
        <source>This window has unsaved changes of its own: Save asks before overwriting the other program&apos;s version.</source>
        <translation>Dieses Fenster hat eigene ungespeicherte Änderungen: Speichern fragt, bevor es die Fassung des anderen Programms überschreibt.</translation>
    </message>
    <message>
        <source>This window has unsaved changes. Reading %1 again as the other program left it throws them away.

Reload anyway?</source>
        <translation>Dieses Fenster hat ungespeicherte Änderungen. %1 neu zu laden, wie das andere Programm die Datei hinterlassen hat, verwirft sie.

Trotzdem neu laden?</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
</context>
<context>
    <name>tallowby::FindItemsDialog</name>
    <message>
        <source>Any quality</source>
        <translation>Jede Qualität</translation>
    </message>
    <message>
        <source>Anywhere</source>
        <translation>Überall</translation>
    </message>
    <message>
        <source>Stash</source>
        <translation>Truhe</translation>
    </message>
    <message>
        <source>Inventory</source>
        <translation>Inventar</translation>
    </message>
    <message>
        <source>Horadric Cube</source>
        <translation>Horadrischer Würfel</translation>
    </message>
    <message>
        <source>Belt</source>
        <translation>Gürtel</translation>
    </message>
    <message>
        <source>Worn</source>
        <translation>Angelegt</translation>
    </message>
    <message>
        <source>Corpse</source>
        <translation>Leiche</translation>
    </message>
    <message>
        <source>Items found: %1</source>
        <translation>Gefundene Gegenstände: %1</translation>
    </message>
    <message>
        <source>Searching %1 of %2 characters... %3</source>
        <translation>Durchsuche %1 von %2 Charakteren... %3</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Angehalten: %1</translation>
    </message>
    <message>
        <source>%1, searched in the open windows only: no folder of characters is chosen</source>
        <translation>%1, nur in den offenen Fenstern gesucht: Es ist kein Ordner mit Charakteren gewählt</translation>
    </message>
</context>
<context>
    <name>tallowby::FoundItemsModel</name>
    <message>
        <source>%1 (open, with its unsaved changes)</source>
        <translation>%1 (geöffnet, mit seinen ungespeicherten Änderungen)</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Charakter</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Gegenstand</translation>
    </message>
</context>
<context>
    <name>tallowby::ItemFileView</name>
    <message>
        <source>Item File - %1</source>
        <translation>Gegenstandsdatei - %1</translation>
    </message>
    <message>
        <source>&amp;Item:</source>
        <translation>&amp;Gegenstand:</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Gegenstand</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Ear of:</source>
        <translation>Ohr von:</translation>
    </message>
    <message>
        <source>Type code:</source>
        <translation>Typkürzel:</translation>
    </message>
    <message>
        <source>Identified:</source>
        <translation>Identifiziert:</translation>
    </message>
    <message>
        <source>Socketed:</source>
        <translation>Gesockelt:</translation>
    </message>
    <message>
        <source>Newbie item:</source>
        <translation>Anfängergegenstand:</translation>
    </message>
    <message>
        <source>Magic value 1:</source>
        <translation>Magiewert 1:</translation>
    </message>
    <message>
        <source>Magic value 2:</source>
        <translation>Magiewert 2:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Put the item on the item clipboard</source>
        <translation>Den Gegenstand in die Gegenstands-Zwischenablage legen</translation>
    </message>
    <message>
        <source>&amp;Load into...</source>
        <translation>&amp;Laden in...</translation>
    </message>
    <message>
        <source>Put the item into one of the open characters</source>
        <translation>Den Gegenstand in einen der geöffneten Charaktere legen</translation>
    </message>
    <message>
        <source>No character is open</source>
        <translation>Kein Charakter ist geöffnet</translation>
    </message>
</context>
<context>
    <name>tallowby::LocationGridWidget</name>
    <message>
        <source>empty, row %1 column %2</source>
        <translation>leer, Zeile %1 Spalte %2</translation>
    </message>
</context>
<context>
    <name>tallowby::OperationDialog</name>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Dexterity</source>
        <translation>Geschicklichkeit</translation>
    </message>
    <message>
        <source>Vitality</source>
        <translation>Vitalität</translation>
    </message>
    <message>
        <source>Unspent stat points</source>
        <translation>Freie Attributpunkte</translation>
    </message>
    <message>
        <source>Unspent skill points</source>
        <translation>Freie Fertigkeitspunkte</translation>
    </message>
    <message>
        <source>Life</source>
        <translation>Leben</translation>
    </message>
    <message>
        <source>Maximum life</source>
        <translation>Höchstes Leben</translation>
    </message>
    <message>
        <source>Mana</source>
        <translation>Mana</translation>
    </message>
    <message>
        <source>Maximum mana</source>
        <translation>Höchstes Mana</translation>
    </message>
    <message>
        <source>Stamina</source>
        <translation>Ausdauer</translation>
    </message>
    <message>
        <source>Maximum stamina</source>
        <translation>Höchste Ausdauer</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Experience</source>
        <translation>Erfahrung</translation>
    </message>
    <message>
        <source>Gold on person</source>
        <translation>Mitgeführtes Gold</translation>
    </message>
    <message>
        <source>Gold in stash</source>
        <translation>Gold in der Truhe</translation>
    </message>
    <message>
        <source>Level Up To %1</source>
        <translation>Stufenaufstieg bis %1</translation>
    </message>
    <message>
        <source>Reset Attributes</source>
        <translation>Attribute zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Skills</source>
        <translation>Fertigkeiten zurücksetzen</translation>
    </message>
    <message>
        <source>Max Character</source>
        <translation>Charakter maximieren</translation>
    </message>
    <message>
        <source>Max Skills</source>
        <translation>Alle Fertigkeiten auf Maximum</translation>
    </message>
    <message>
        <source>Recompute Life, Mana and Stamina</source>
        <translation>Leben, Mana und Ausdauer neu berechnen</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Skill levels in all: %1 → %2 (skills changed: %3)</source>
        <translation>Fertigkeitsstufen insgesamt: %1 → %2 (geänderte Fertigkeiten: %3)</translation>
    </message>
    <message>
        <source>%1 changes nothing: the character has these values already.</source>
        <translation>%1 ändert nichts: Der Charakter hat diese Werte schon.</translation>
    </message>
    <message>
        <source>%1 changes the character so:</source>
        <translation>%1 ändert den Charakter so:</translation>
    </message>
</context>
<context>
    <name>tallowby::RestoreBackupDialog</name>
    <message>
        <source>Backups of %1, newest first. The one you choose is loaded into the character window as unsaved changes; Save then puts it in place of the file. Backups are switched off (Options &gt; Keep Backups), so the file as it is now is not kept.</source>
        <translation>Sicherungen von %1, die neueste zuerst. Die gewählte wird als ungespeicherte Änderung in das Charakterfenster geladen; Speichern setzt sie dann an die Stelle der Datei. Sicherungen sind abgeschaltet (Optionen &gt; Sicherungen aufbewahren), daher wird die Datei, wie sie jetzt ist, nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>Tallowby has kept no backups of this file yet.</source>
        <translation>Tallowby hat von dieser Datei noch keine Sicherungen aufbewahrt.</translation>
    </message>
    <message>
        <source> (first copy)</source>
        <translation> (erste Sicherung)</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>Nothing: the backup holds the character as it is now.</source>
        <translation>Nichts: Die Sicherung enthält den Charakter, wie er jetzt ist.</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>The backup %1 cannot be read.</source>
        <translation>Die Sicherung %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This window has unsaved changes. Replace them with the backup?</source>
        <translation>Dieses Fenster hat ungespeicherte Änderungen. Durch die Sicherung ersetzen?</translation>
    </message>
    <message>
        <source>Backups are switched off (Options &gt; Keep Backups): once you save, %1 as it is now is replaced and not kept anywhere.

Restore the backup?</source>
        <translation>Sicherungen sind abgeschaltet (Optionen &gt; Sicherungen aufbewahren): Sobald Sie speichern, wird %1, wie die Datei jetzt ist, ersetzt und nirgends aufbewahrt.

Die Sicherung trotzdem laden?</translation>
    </message>
</context>
<context>
    <name>tallowby::SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Browse for the save folder</source>
        <translation>Den Spielstandordner suchen</translation>
    </message>
    <message>
        <source>&amp;Save folder:</source>
        <translation>&amp;Spielstandordner:</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>&amp;Keep a backup of the file a save replaces</source>
        <translation>Eine Sicherung der Datei &amp;behalten, die ein Speichern ersetzt</translation>
    </message>
    <message>
        <source>Co&amp;pies kept of each file, beside the first:</source>
        <translation>&amp;Kopien je Datei neben der ersten:</translation>
    </message>
    <message>
        <source>Item editor</source>
        <translation>Gegenstands-Editor</translation>
    </message>
    <message>
        <source>Show items as one s&amp;quare each</source>
        <translation>Jeden Gegenstand als ein &amp;Feld anzeigen</translation>
    </message>
    <message>
        <source>Choose the save folder</source>
        <translation>Den Spielstandordner wählen</translation>
    </message>
</context>
<context>
    <name>tallowby::SkillCell</name>
    <message>
        <source>Level:</source>
        <translation>Stufe:</translation>
    </message>
</context>
<context>
    <name>tallowby::SkillTreeDialog</name>
    <message>
        <source>Bow and Crossbow</source>
        <translation>Bogen und Armbrust</translation>
    </message>
    <message>
        <source>Passive and Magic</source>
        <translation>Passiv und Magie</translation>
    </message>
    <message>
        <source>Javelin and Spear</source>
        <translation>Wurfspieß und Speer</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Feuer</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Cold</source>
        <translation>Kälte</translation>
    </message>
    <message>
        <source>Curses</source>
        <translation>Flüche</translation>
    </message>
    <message>
        <source>Poison and Bone</source>
        <translation>Gift und Knochen</translation>
    </message>
    <message>
        <source>Summoning</source>
        <translation>Beschwörung</translation>
    </message>
    <message>
        <source>Combat</source>
        <translation>Kampf</translation>
    </message>
    <message>
        <source>Offensive Auras</source>
        <translation>Offensive Auren</translation>
    </message>
    <message>
        <source>Defensive Auras</source>
        <translation>Defensive Auren</translation>
    </message>
    <message>
        <source>Masteries</source>
        <translation>Beherrschungen</translation>
    </message>
    <message>
        <source>Warcries</source>
        <translation>Kriegsschreie</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Learnt, but the level is too low and a required skill has no points</source>
        <translation>Erlernt, aber die Stufe ist zu niedrig und eine benötigte Fertigkeit hat keine Punkte</translation>
    </message>
    <message>
        <source>Learnt, but the level is too low</source>
        <translation>Erlernt, aber die Stufe ist zu niedrig</translation>
    </message>
    <message>
        <source>Learnt, but a required skill has no points</source>
        <translation>Erlernt, aber eine benötigte Fertigkeit hat keine Punkte</translation>
    </message>
    <message>
        <source>Learnt</source>
        <translation>Erlernt</translation>
    </message>
    <message>
        <source>Unavailable: the level is too low and a required skill has no points</source>
        <translation>Nicht verfügbar: Die Stufe ist zu niedrig und eine benötigte Fertigkeit hat keine Punkte</translation>
    </message>
    <message>
        <source>Unavailable: the level is too low</source>
        <translation>Nicht verfügbar: Die Stufe ist zu niedrig</translation>
    </message>
    <message>
        <source>Unavailable: a required skill has no points</source>
        <translation>Nicht verfügbar: Eine benötigte Fertigkeit hat keine Punkte</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>%1 level</source>
        <translation>Stufe von %1</translation>
    </message>
    <message>
        <source>Required level: %1</source>
        <translation>Benötigte Stufe: %1</translation>
    </message>
    <message>
        <source>Needs: %1</source>
        <translation>Braucht: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Skill Tree: %1</source>
        <translation>Fertigkeitenbaum: %1</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, Stufe %2</translation>
    </message>
    <message>
        <source>Skill points: %1 spent, %2 unspent, %3 earned</source>
        <translation>Fertigkeitspunkte: %1 verteilt, %2 frei, %3 verdient</translation>
    </message>
    <message>
        <source>The character has %1 more skill points, spent and unspent, than its level and quests give.</source>
        <translation>Der Charakter hat %1 Fertigkeitspunkte mehr (verteilt und frei), als seine Stufe und seine Quests geben.</translation>
    </message>
    <message>
        <source>Skill Level</source>
        <translation>Fertigkeitsstufe</translation>
    </message>
    <message>
        <source>Next Tree</source>
        <translation>Nächster Baum</translation>
    </message>
    <message>
        <source>Previous Tree</source>
        <translation>Voriger Baum</translation>
    </message>
</context>
<context>
    <name>tallowby::SortMenu</name>
    <message>
        <source>Sort &amp;by</source>
        <translation>Sortieren &amp;nach</translation>
    </message>
</context>
<context>
    <name>tallowby::TAboutBox</name>
    <message>
        <source>Visit &lt;a href=&quot;%1&quot;&gt;the Tallowby page&lt;/a&gt; for the latest version</source>
        <translation>Die neueste Version gibt es auf &lt;a href=&quot;%1&quot;&gt;der Seite von Tallowby&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>tallowby::TItemEditForm</name>
    <message>
        <source>Head slot</source>
        <translation>Kopfplatz</translation>
    </message>
    <message>
        <source>Amulet slot</source>
        <translation>Amulettplatz</translation>
    </message>
    <message>
        <source>Chest slot</source>
        <translation>Brustplatz</translation>
    </message>
    <message>
        <source>Weapon slot</source>
        <translation>Waffenplatz</translation>
    </message>
    <message>
        <source>Shield Slot</source>
        <translation>Schildplatz</translation>
    </message>
    <message>
        <source>Ring Slot</source>
        <translation>Ringplatz</translation>
    </message>
    <message>
        <source>Ring slot</source>
        <translation>Ringplatz</translation>
    </message>
    <message>
        <source>Belt slot</source>
        <translation>Gürtelplatz</translation>
    </message>
    <message>
        <source>Feet Slot</source>
        <translation>Fußplatz</translation>
    </message>
    <message>
        <source>Hand slot</source>
        <translation>Handplatz</translation>
    </message>
    <message>
        <source>%1&apos;s ear</source>
        <translation>Ohr von %1</translation>
    </message>
    <message>
        <source>Quality: %1</source>
        <translation>Qualität: %1</translation>
    </message>
    <message>
        <source>Unique: %1</source>
        <translation>Einzigartig: %1</translation>
    </message>
    <message>
        <source>Set: %1</source>
        <translation>Set: %1</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>unbekannt (%1)</translation>
    </message>
    <message>
        <source>Durability: %1 / %2</source>
        <translation>Haltbarkeit: %1 / %2</translation>
    </message>
    <message>
        <source>Quantity: %1</source>
        <translation>Menge: %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A gem&apos;s name in an item&apos;s hint: %1 its grade, %2 its kind (&quot;Flawless Ruby&quot;).</extracomment>
        <translation>%2 (%1)</translation>
    </message>
    <message>
        <source>Drawn red: it lies outside the game&apos;s own area</source>
        <translation>Rot gezeichnet: liegt außerhalb des Bereichs, den das Spiel hat</translation>
    </message>
    <message>
        <source>Drawn red: it shares its place with another item</source>
        <translation>Rot gezeichnet: teilt seinen Platz mit einem anderen Gegenstand</translation>
    </message>
    <message>
        <source>Item %1 of %2 in this slot</source>
        <translation>Gegenstand %1 von %2 an diesem Platz</translation>
    </message>
    <message>
        <source>Choose the slot again for the next item</source>
        <translation>Den Platz erneut wählen für den nächsten Gegenstand</translation>
    </message>
    <message>
        <source>%1, row %2, column %3</source>
        <translation>%1, Zeile %2, Spalte %3</translation>
    </message>
    <message>
        <source>Worn: %1</source>
        <translation>Angelegt: %1</translation>
    </message>
    <message>
        <source>Corpse, row %1</source>
        <translation>Leiche, Zeile %1</translation>
    </message>
    <message>
        <source>Stash</source>
        <translation>Truhe</translation>
    </message>
    <message>
        <source>Inventory</source>
        <translation>Inventar</translation>
    </message>
    <message>
        <source>Horadric Cube</source>
        <translation>Horadrischer Würfel</translation>
    </message>
    <message>
        <source>Belt</source>
        <translation>Gürtel</translation>
    </message>
    <message>
        <source>no slot</source>
        <translation>kein Platz</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>Amulet</source>
        <translation>Amulett</translation>
    </message>
    <message>
        <source>Chest</source>
        <translation>Brust</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Waffe</translation>
    </message>
    <message>
        <source>Shield</source>
        <translation>Schild</translation>
    </message>
    <message>
        <source>Ring 1</source>
        <translation>Ring 1</translation>
    </message>
    <message>
        <source>Ring 2</source>
        <translation>Ring 2</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Füße</translation>
    </message>
    <message>
        <source>Hands</source>
        <translation>Hände</translation>
    </message>
    <message>
        <source>slot %1</source>
        <translation>Platz %1</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, Stufe %2</translation>
    </message>
    <message>
        <source>class %1</source>
        <translation>Klasse %1</translation>
    </message>
    <message>
        <source>New Potion</source>
        <translation>Neuer Trank</translation>
    </message>
    <message>
        <source>Remove Items</source>
        <translation>Gegenstände entfernen</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Gegenstand entfernen</translation>
    </message>
    <message>
        <source>Cut Item</source>
        <translation>Gegenstand ausschneiden</translation>
    </message>
    <message>
        <source>Paste Item</source>
        <translation>Gegenstand einfügen</translation>
    </message>
    <message>
        <source>Cut Items</source>
        <translation>Gegenstände ausschneiden</translation>
    </message>
    <message>
        <source>Paste Items</source>
        <translation>Gegenstände einfügen</translation>
    </message>
    <message>
        <source>Move Item</source>
        <translation>Gegenstand verschieben</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>This item&apos;s record (%1 bytes, as releases 1.04 to 1.06 write it) has no such field</source>
        <translation>Der Datensatz dieses Gegenstands (%1 Bytes, wie die Versionen 1.04 bis 1.06 ihn schreiben) hat dieses Feld nicht</translation>
    </message>
    <message>
        <source>Durability</source>
        <translation>Haltbarkeit</translation>
    </message>
    <message>
        <source>Max Durability</source>
        <translation>Maximale Haltbarkeit</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Socketed</source>
        <translation>Gesockelt</translation>
    </message>
    <message>
        <source>Identified</source>
        <translation>Identifiziert</translation>
    </message>
    <message>
        <source>Newbie</source>
        <translation>Anfängergegenstand</translation>
    </message>
    <message>
        <source>Item Type</source>
        <translation>Gegenstandstyp</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Unique Item</source>
        <translation>Einzigartiger Gegenstand</translation>
    </message>
    <message>
        <source>Set Item</source>
        <translation>Set-Gegenstand</translation>
    </message>
    <message>
        <source>Gem</source>
        <translation>Edelstein</translation>
    </message>
    <message>
        <source>The item does not fit here</source>
        <translation>Der Gegenstand passt hier nicht hin</translation>
    </message>
    <message>
        <source>Level Restriction</source>
        <translation>Stufengrenze</translation>
    </message>
    <message>
        <source>Gem %1: %2</source>
        <translation>Edelstein %1: %2</translation>
    </message>
    <message>
        <source>Magic Value 1</source>
        <translation>Magischer Wert 1</translation>
    </message>
    <message>
        <source>Magic Value 2</source>
        <translation>Magischer Wert 2</translation>
    </message>
    <message>
        <source>Load Item</source>
        <translation>Gegenstand laden</translation>
    </message>
    <message>
        <source>Rows: %1</source>
        <translation>Zeilen: %1</translation>
    </message>
    <message>
        <source>Columns: %1</source>
        <translation>Spalten: %1</translation>
    </message>
    <message>
        <source>Dropped in a folder, an item file holds the item without its gems: they stay here with it</source>
        <translation>In einem Ordner abgelegt, enthält eine Gegenstandsdatei den Gegenstand ohne seine Edelsteine: Sie bleiben hier bei ihm</translation>
    </message>
    <message>
        <source>Copy Item</source>
        <translation>Gegenstand kopieren</translation>
    </message>
    <message>
        <source>Drawn red: the game&apos;s corpse holds 15 items at most</source>
        <translation>Rot gezeichnet: Die Leiche im Spiel hält höchstens 15 Gegenstände</translation>
    </message>
    <message>
        <source>The file cannot be read: it is missing, no regular file, or far larger than an item file.</source>
        <translation>Die Datei lässt sich nicht lesen: Sie fehlt, ist keine gewöhnliche Datei oder ist weit größer als eine Gegenstandsdatei.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file ends before the item&apos;s record does: it is damaged.</source>
        <translation>Die Datei endet vor dem Datensatz des Gegenstands: Sie ist beschädigt.</translation>
    </message>
</context>
<context>
    <name>tallowby::TMDIChild</name>
    <message>
        <source>Select Screen Level</source>
        <translation>Stufe in der Charakterauswahl</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Experience</source>
        <translation>Erfahrung</translation>
    </message>
    <message>
        <source>Stat Points</source>
        <translation>Attributpunkte</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Dexterity</source>
        <translation>Geschicklichkeit</translation>
    </message>
    <message>
        <source>Vitality</source>
        <translation>Vitalität</translation>
    </message>
    <message>
        <source>Life</source>
        <translation>Leben</translation>
    </message>
    <message>
        <source>Max Life</source>
        <translation>Max. Leben</translation>
    </message>
    <message>
        <source>Mana</source>
        <translation>Mana</translation>
    </message>
    <message>
        <source>Max Mana</source>
        <translation>Max. Mana</translation>
    </message>
    <message>
        <source>Stamina</source>
        <translation>Ausdauer</translation>
    </message>
    <message>
        <source>Max Stamina</source>
        <translation>Max. Ausdauer</translation>
    </message>
    <message>
        <source>Gold on person</source>
        <translation>Mitgeführtes Gold</translation>
    </message>
    <message>
        <source>Gold in stash</source>
        <translation>Gold in der Truhe</translation>
    </message>
    <message>
        <source>Skill Points</source>
        <translation>Fertigkeitspunkte</translation>
    </message>
    <message>
        <source>Skill Level</source>
        <translation>Fertigkeitsstufe</translation>
    </message>
    <message>
        <source>Set all waypoints for %1</source>
        <translation>Alle Wegpunkte in %1 freischalten</translation>
    </message>
    <message>
        <source>Complete all quests for %1</source>
        <translation>Alle Quests in %1 abschließen</translation>
    </message>
    <message>
        <source>Number of items: </source>
        <translation>Anzahl der Gegenstände: </translation>
    </message>
    <message>
        <source>New character</source>
        <translation>Neuer Charakter</translation>
    </message>
    <message>
        <source>This file would not be written back exactly as it was read (%1). Saving it may damage the character.

Save it all the same?</source>
        <translation>Diese Datei würde nicht genau so zurückgeschrieben, wie sie gelesen wurde (%1). Das Speichern kann den Charakter beschädigen.

Trotzdem speichern?</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Character Name</source>
        <translation>Name des Charakters</translation>
    </message>
    <message>
        <source>Difficulty allowed</source>
        <translation>Erlaubte Schwierigkeit</translation>
    </message>
    <message>
        <source>Hardcore</source>
        <translation>Hardcore</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Max Skills</source>
        <translation>Alle Fertigkeiten auf Maximum</translation>
    </message>
    <message>
        <source>Act Enabled</source>
        <translation>Akt freigeschaltet</translation>
    </message>
    <message>
        <source>Waypoint</source>
        <translation>Wegpunkt</translation>
    </message>
    <message>
        <source>Quest Status</source>
        <translation>Queststatus</translation>
    </message>
    <message>
        <source>Set all waypoints</source>
        <translation>Alle Wegpunkte freischalten</translation>
    </message>
    <message>
        <source>Complete all quests</source>
        <translation>Alle Quests abschließen</translation>
    </message>
    <message>
        <source>COW LEVEL</source>
        <translation>KUHLEVEL</translation>
    </message>
    <message>
        <source>%1: %2 was stored as %3</source>
        <translation>%1: %2 wurde als %3 gespeichert</translation>
    </message>
    <message>
        <source>%1, level %2</source>
        <translation>%1, Stufe %2</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Saved %1: the file held these bytes already, nothing was written</source>
        <translation>%1 gespeichert: Die Datei enthielt diese Bytes schon, es wurde nichts geschrieben</translation>
    </message>
</context>
<context>
    <name>tallowby::TMainForm</name>
    <message>
        <source>Select character save file to open</source>
        <translation>Zu öffnenden Charakter-Spielstand wählen</translation>
    </message>
    <message>
        <source>The items on the clipboard are damaged and cannot be pasted: nothing was changed</source>
        <translation>Die Gegenstände in der Zwischenablage sind beschädigt und können nicht eingefügt werden: nichts wurde geändert</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>It does not begin as a character save does.</source>
        <translation>Sie beginnt nicht wie ein Spielstand eines Charakters.</translation>
    </message>
    <message>
        <source>%1 is not a character save. %2

Open it as a character all the same?</source>
        <translation>%1 ist kein Spielstand eines Charakters. %2

Trotzdem als Charakter öffnen?</translation>
    </message>
    <message>
        <source>&amp;Characters</source>
        <translation>&amp;Charaktere</translation>
    </message>
    <message>
        <source>Show or hide the characters of the save folder</source>
        <translation>Die Charaktere des Spielstandordners zeigen oder verbergen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>%1 - Item editor</source>
        <translation>%1 - Gegenstands-Editor</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Change the settings the program keeps: the save folder, backups, item squares</source>
        <translation>Die Einstellungen des Programms ändern: Spielstandordner, Sicherungen, Felder der Gegenstände</translation>
    </message>
    <message>
        <source>%1 no longer holds this item as the search found it: it was moved, changed or removed since. Find again to see where it is now.</source>
        <translation>%1 hat diesen Gegenstand nicht mehr so, wie die Suche ihn gefunden hat: Er wurde seither verschoben, geändert oder entfernt. Erneut suchen, um zu sehen, wo er jetzt ist.</translation>
    </message>
    <message>
        <source>Find Items</source>
        <translation>Gegenstände suchen</translation>
    </message>
    <message>
        <source>Item files (*.ite *.item)</source>
        <translation>Gegenstandsdateien (*.ite *.item)</translation>
    </message>
</context>
<context>
    <name>tallowby::TallowbyApplication</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>tallowby::core</name>
    <message>
        <source>Diablo II Character Editor</source>
        <translation>Diablo-II-Charakter-Editor</translation>
    </message>
    <message>
        <source>Failed to open file</source>
        <translation>Die Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Your current life or max mana does not appear correct. This can happen when you are either cursed or are wearing +life or +mana items. Please remove any +life or +mana items in game, then wait 30 seconds and save and exit before editing life/mana values.</source>
        <translation>Das aktuelle Leben oder das maximale Mana scheinen nicht zu stimmen. Das kommt vor, wenn der Charakter verflucht ist oder Gegenstände mit +Leben oder +Mana trägt. Bitte legen Sie im Spiel alle Gegenstände mit +Leben oder +Mana ab, warten Sie 30 Sekunden, speichern und beenden Sie das Spiel, bevor Sie Leben und Mana bearbeiten.</translation>
    </message>
    <message>
        <source>Error saving the character</source>
        <translation>Fehler beim Speichern des Charakters</translation>
    </message>
    <message>
        <source>Could not write to the specified path</source>
        <translation>In den angegebenen Pfad konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Failed to write character header.  File may be corrupted</source>
        <translation>Der Dateikopf konnte nicht geschrieben werden. Die Datei ist möglicherweise beschädigt</translation>
    </message>
    <message>
        <source>Error writing to file</source>
        <translation>Fehler beim Schreiben der Datei</translation>
    </message>
    <message>
        <source>An unknown error has occured</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Save before closing?</source>
        <translation>Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Last changes not saved!</source>
        <translation>Letzte Änderungen nicht gespeichert!</translation>
    </message>
    <message>
        <source>Save character as...</source>
        <translation>Charakter speichern unter...</translation>
    </message>
    <message>
        <source>Diablo II save files (*.d2s)</source>
        <translation>Diablo-II-Spielstände (*.d2s)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>File changed by another program</source>
        <translation>Datei von einem anderen Programm geändert</translation>
    </message>
    <message>
        <source>Backup failed</source>
        <translation>Sicherung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The other program&apos;s version is kept among the backups.</source>
        <translation>Die Fassung des anderen Programms wird bei den Sicherungen aufbewahrt.</translation>
    </message>
    <message>
        <source>The other program&apos;s changes will be lost.</source>
        <translation>Die Änderungen des anderen Programms gehen verloren.</translation>
    </message>
    <message>
        <source>there is no folder for backups (neither XDG_DATA_HOME nor HOME is set)</source>
        <translation>es gibt keinen Ordner für Sicherungen (weder XDG_DATA_HOME noch HOME ist gesetzt)</translation>
    </message>
    <message>
        <source>This file does not start with the signature and version of an early save: it may be a save of another release of the game. Editing and saving it may damage the character: keep a copy of the file.</source>
        <translation>Diese Datei beginnt nicht mit der Signatur und Version eines frühen Spielstands: sie ist möglicherweise ein Spielstand einer anderen Version des Spiels. Bearbeiten und Speichern kann den Charakter beschädigen: Bewahren Sie eine Kopie der Datei auf.</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>it does not start with the signature and version of an early save</source>
        <translation>sie beginnt nicht mit der Signatur und Version eines frühen Spielstands</translation>
    </message>
    <message>
        <source>the file is shorter than its header</source>
        <translation>die Datei ist kürzer als ihr Kopf</translation>
    </message>
    <message>
        <source>the file ends before its item list</source>
        <translation>die Datei endet vor ihrer Gegenstandsliste</translation>
    </message>
    <message>
        <source>an item record is cut short at the end of the file</source>
        <translation>ein Gegenstandseintrag ist am Ende der Datei abgeschnitten</translation>
    </message>
    <message>
        <source>the file holds fewer items than its count announces</source>
        <translation>die Datei enthält weniger Gegenstände, als ihre Anzahl angibt</translation>
    </message>
    <message>
        <source>an item announces more gems than the file holds</source>
        <translation>ein Gegenstand gibt mehr Edelsteine an, als die Datei enthält</translation>
    </message>
    <message>
        <source>the file ends inside the corpse section</source>
        <translation>die Datei endet mitten im Abschnitt der Leiche</translation>
    </message>
    <message>
        <source>the corpse marker differs from the corpse block</source>
        <translation>die Kennung der Leiche passt nicht zum Block der Leiche</translation>
    </message>
    <message>
        <source>a gem record carries a gem count of its own</source>
        <translation>ein Edelsteineintrag trägt selbst eine Edelsteinanzahl</translation>
    </message>
    <message>
        <source>Amount of gold can&apos;t be raised above max for your level or the game will zero it</source>
        <translation>Das Gold kann nicht über das Maximum für die Stufe erhöht werden, sonst setzt das Spiel es auf null</translation>
    </message>
    <message>
        <source>Gold amount too high</source>
        <translation>Zu viel Gold</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Nightmare</source>
        <translation>Albtraum</translation>
    </message>
    <message>
        <source>Hell (Lord/Lady/Duke/Duchess)</source>
        <translation>Hölle (Lord/Lady/Herzog/Herzogin)</translation>
    </message>
    <message>
        <source>Hell (Baron/Baroness/King/Queen)</source>
        <translation>Hölle (Baron/Baronin/König/Königin)</translation>
    </message>
    <message>
        <source>Cracked</source>
        <translation>Rissig</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Beschädigt</translation>
    </message>
    <message>
        <source>Superior</source>
        <translation>Überlegen</translation>
    </message>
    <message>
        <source>Magic (blue name)</source>
        <translation>Magisch (blauer Name)</translation>
    </message>
    <message>
        <source>Set item (green name)</source>
        <translation>Set-Gegenstand (grüner Name)</translation>
    </message>
    <message>
        <source>Rare item (yellow name)</source>
        <translation>Seltener Gegenstand (gelber Name)</translation>
    </message>
    <message>
        <source>Unique Item (gold name)</source>
        <translation>Einzigartiger Gegenstand (goldener Name)</translation>
    </message>
    <message>
        <source>Not a unique item</source>
        <translation>Kein einzigartiger Gegenstand</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Chipped</source>
        <translation>Angeschlagen</translation>
    </message>
    <message>
        <source>Flawed</source>
        <translation>Makelbehaftet</translation>
    </message>
    <message>
        <source>Flawless</source>
        <translation>Makellos</translation>
    </message>
    <message>
        <source>Perfect</source>
        <translation>Perfekt</translation>
    </message>
    <message>
        <source>If you die while you have a corpse there is no second corpse produced. (you can lose stuff)</source>
        <translation>Wenn Sie sterben, während Sie schon eine Leiche haben, entsteht keine zweite Leiche. (Sie können Sachen verlieren)</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>WARNUNG</translation>
    </message>
    <message>
        <source>Corpse is full -- can&apos;t add more items to it</source>
        <translation>Die Leiche ist voll – es können keine weiteren Gegenstände hinzugefügt werden</translation>
    </message>
    <message>
        <source>This item cannot be worn: its record has no body slot</source>
        <translation>Dieser Gegenstand kann nicht angelegt werden: Sein Datensatz hat keinen Platz am Körper</translation>
    </message>
    <message>
        <source>Empty space</source>
        <translation>Freier Platz</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>„%1“ ist keine gültige Gleitkommazahl</translation>
    </message>
    <message>
        <source>This file would not be written back exactly as it was read (%1). Saving it may damage the character: keep a copy of the file.</source>
        <translation>Diese Datei würde nicht genau so zurückgeschrieben, wie sie gelesen wurde (%1). Speichern kann den Charakter beschädigen: Bewahren Sie eine Kopie der Datei auf.</translation>
    </message>
    <message>
        <source>the byte at offset %1 would change</source>
        <translation>das Byte an Position %1 würde sich ändern</translation>
    </message>
    <message>
        <source>The file %1 was changed by another program since Tallowby read it (the game, for one, saves a character whenever it leaves a game).

Overwrite it with what this window shows? %2</source>
        <translation>Die Datei %1 wurde seit dem Lesen durch Tallowby von einem anderen Programm geändert (das Spiel etwa speichert einen Charakter, sobald er ein Spiel verlässt).

Mit dem Inhalt dieses Fensters überschreiben? %2</translation>
    </message>
    <message>
        <source>Tallowby could not keep a backup of %1 before replacing it: %2.

Save without a backup?</source>
        <translation>Tallowby konnte vor dem Ersetzen keine Sicherung von %1 anlegen: %2.

Ohne Sicherung speichern?</translation>
    </message>
    <message>
        <source>The folder of this file takes no new files, so the file would be rewritten in place, and a save that fails part way through leaves it damaged. Tallowby rewrites a file in place only once a backup of it is kept.</source>
        <translation>Der Ordner dieser Datei nimmt keine neuen Dateien auf, daher würde die Datei an Ort und Stelle überschrieben, und ein Speichern, das mittendrin scheitert, hinterlässt sie beschädigt. Tallowby überschreibt eine Datei an Ort und Stelle nur, wenn eine Sicherung von ihr angelegt ist.</translation>
    </message>
    <message>
        <source>File in use by another program</source>
        <translation>Datei von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>Another program is writing %1 (the game, for one, saves a character whenever it leaves a game). Tallowby does not replace a file while another program writes it.

Try again once it has finished? Cancel leaves the file as the other program writes it.</source>
        <translation>Ein anderes Programm schreibt gerade %1 (das Spiel etwa speichert einen Charakter, sobald er ein Spiel verlässt). Tallowby ersetzt keine Datei, während ein anderes Programm sie schreibt.

Erneut versuchen, sobald es fertig ist? Abbrechen lässt die Datei so, wie das andere Programm sie schreibt.</translation>
    </message>
    <message>
        <source>the backup folder %1 cannot be written</source>
        <translation>der Sicherungsordner %1 kann nicht beschrieben werden</translation>
    </message>
    <message>
        <source>every backup folder for %1 belongs to another file</source>
        <translation>jeder Sicherungsordner für %1 gehört zu einer anderen Datei</translation>
    </message>
    <message>
        <source>the backup %1 could not be written</source>
        <translation>die Sicherung %1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the disk holding the backup folder %1 is full</source>
        <translation>der Datenträger des Sicherungsordners %1 ist voll</translation>
    </message>
    <message>
        <source>the backups in %1 are numbered up to the highest number there is</source>
        <translation>die Sicherungen in %1 sind bis zur höchsten möglichen Nummer durchnummeriert</translation>
    </message>
    <message>
        <source>the backup %1 cannot be read</source>
        <translation>die Sicherung %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the current file %1 cannot be read, so it cannot be backed up</source>
        <translation>die aktuelle Datei %1 kann nicht gelesen und daher nicht gesichert werden</translation>
    </message>
    <message>
        <source>the current file was not backed up: %1</source>
        <translation>die aktuelle Datei wurde nicht gesichert: %1</translation>
    </message>
    <message>
        <source>the file %1 could not be written</source>
        <translation>die Datei %1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the folder of %1 takes no new files, and rewriting the file in place is done only once a backup of it is kept</source>
        <translation>der Ordner von %1 nimmt keine neuen Dateien auf, und die Datei wird an Ort und Stelle nur überschrieben, wenn eine Sicherung von ihr angelegt ist</translation>
    </message>
    <message>
        <source>another program is writing %1</source>
        <translation>ein anderes Programm schreibt gerade %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>character sheet</source>
        <translation>Charakterbogen</translation>
    </message>
    <message>
        <source>Level %1 does not match Experience %2 (%3; the game crashes when the character kills something)</source>
        <translation>Stufe %1 passt nicht zur Erfahrung %2 (%3; das Spiel stürzt ab, sobald der Charakter etwas tötet)</translation>
    </message>
    <message>
        <source>level %1 needs %2 to %3</source>
        <translation>Stufe %1 verlangt %2 bis %3</translation>
    </message>
    <message>
        <source>the highest level is 99</source>
        <translation>die höchste Stufe ist 99</translation>
    </message>
    <message>
        <source>%1 %2 is above the limit of %3 for level %4 (the game zeroes it)</source>
        <translation>%1 %2 liegt über der Grenze von %3 für Stufe %4 (das Spiel setzt es auf null)</translation>
    </message>
    <message>
        <source>Gold on person</source>
        <translation>Mitgeführtes Gold</translation>
    </message>
    <message>
        <source>Gold in stash</source>
        <translation>Gold in der Truhe</translation>
    </message>
    <message>
        <source>%1 overlaps %2</source>
        <translation>%1 überlappt %2</translation>
    </message>
    <message>
        <source>%1 lies outside the game&apos;s %2</source>
        <translation>%1 liegt außerhalb des Spielbereichs (%2)</translation>
    </message>
    <message>
        <source>%1 is worn in the same body slot as %2</source>
        <translation>%1 wird am selben Körperplatz getragen wie %2</translation>
    </message>
    <message>
        <source>%1 lies beyond the %2 items the game&apos;s corpse holds</source>
        <translation>%1 liegt jenseits der %2 Gegenstände, die die Leiche im Spiel fasst</translation>
    </message>
    <message>
        <source>%1 is a base type the game does not know</source>
        <translation>%1 ist ein Grundtyp, den das Spiel nicht kennt</translation>
    </message>
    <message>
        <source>Gem %1 is a base type the game does not know</source>
        <translation>Der Edelstein %1 ist ein Grundtyp, den das Spiel nicht kennt</translation>
    </message>
    <message>
        <source>socket %1 of %2 at %3</source>
        <translation>Sockel %1 von %2 bei %3</translation>
    </message>
    <message>
        <source>corpse row %1</source>
        <translation>Leiche, Zeile %1</translation>
    </message>
    <message>
        <source>%1 row %2, column %3</source>
        <translation>%1 Zeile %2, Spalte %3</translation>
    </message>
    <message>
        <source>body slot %1</source>
        <translation>Körperplatz %1</translation>
    </message>
    <message>
        <source>socket</source>
        <translation>Sockel</translation>
    </message>
    <message>
        <source>stash</source>
        <translation>Truhe</translation>
    </message>
    <message>
        <source>inventory</source>
        <translation>Inventar</translation>
    </message>
    <message>
        <source>cube</source>
        <translation>Würfel</translation>
    </message>
    <message>
        <source>belt</source>
        <translation>Gürtel</translation>
    </message>
    <message>
        <source>head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>amulet</source>
        <translation>Amulett</translation>
    </message>
    <message>
        <source>chest</source>
        <translation>Brust</translation>
    </message>
    <message>
        <source>weapon</source>
        <translation>Waffe</translation>
    </message>
    <message>
        <source>shield</source>
        <translation>Schild</translation>
    </message>
    <message>
        <source>ring 1</source>
        <translation>Ring 1</translation>
    </message>
    <message>
        <source>ring 2</source>
        <translation>Ring 2</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>Füße</translation>
    </message>
    <message>
        <source>hands</source>
        <translation>Hände</translation>
    </message>
    <message>
        <source>The file is damaged: %1 (the game refuses a damaged save)</source>
        <translation>Die Datei ist beschädigt: %1 (das Spiel weist einen beschädigten Spielstand zurück)</translation>
    </message>
    <message>
        <source>whole file</source>
        <translation>ganze Datei</translation>
    </message>
    <message>
        <source>it ends inside the header</source>
        <translation>sie endet innerhalb des Kopfes</translation>
    </message>
    <message>
        <source>it ends before the item lists</source>
        <translation>sie endet vor den Gegenstandslisten</translation>
    </message>
    <message>
        <source>it ends inside an item record</source>
        <translation>sie endet innerhalb eines Gegenstandseintrags</translation>
    </message>
    <message>
        <source>it holds fewer items than it announces</source>
        <translation>sie enthält weniger Gegenstände, als sie ankündigt</translation>
    </message>
    <message>
        <source>it ends inside the corpse section</source>
        <translation>sie endet innerhalb des Leichenabschnitts</translation>
    </message>
    <message>
        <source>%1 %2 is below 0 (the game never makes a negative value)</source>
        <translation>%1 %2 ist kleiner als 0 (das Spiel erzeugt nie einen negativen Wert)</translation>
    </message>
    <message>
        <source>%1 %2 is above %3, the most the game makes</source>
        <translation>%1 %2 ist größer als %3, der größte Wert, den das Spiel erzeugt</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Dexterity</source>
        <translation>Geschicklichkeit</translation>
    </message>
    <message>
        <source>Vitality</source>
        <translation>Vitalität</translation>
    </message>
    <message>
        <source>Available stat points</source>
        <translation>Verfügbare Attributpunkte</translation>
    </message>
    <message>
        <source>Available skill points</source>
        <translation>Verfügbare Fertigkeitspunkte</translation>
    </message>
    <message>
        <source>Life</source>
        <translation>Leben</translation>
    </message>
    <message>
        <source>MaxLife</source>
        <translation>Maximales Leben</translation>
    </message>
    <message>
        <source>Mana</source>
        <translation>Mana</translation>
    </message>
    <message>
        <source>MaxMana</source>
        <translation>Maximales Mana</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>damaged: the file ends inside the character&apos;s header</source>
        <translation>beschädigt: Die Datei endet im Dateikopf</translation>
    </message>
    <message>
        <source>damaged: the file ends before the item list</source>
        <translation>beschädigt: Die Datei endet vor der Gegenstandsliste</translation>
    </message>
    <message>
        <source>damaged: the file ends inside an item</source>
        <translation>beschädigt: Die Datei endet mitten in einem Gegenstand</translation>
    </message>
    <message>
        <source>damaged: the file holds fewer items than it counts</source>
        <translation>beschädigt: Die Datei enthält weniger Gegenstände, als sie zählt</translation>
    </message>
    <message>
        <source>a save of another release of the game (version %1)</source>
        <translation>ein Spielstand einer anderen Version des Spiels (Version %1)</translation>
    </message>
    <message>
        <source>The file is marked read-only: clear that mark, or save the character under another name.</source>
        <translation>Die Datei ist schreibgeschützt: Heben Sie den Schreibschutz auf oder speichern Sie den Charakter unter einem anderen Namen.</translation>
    </message>
    <message>
        <source>You have no permission to write this file or its folder.</source>
        <translation>Sie haben keine Berechtigung, diese Datei oder ihren Ordner zu beschreiben.</translation>
    </message>
    <message>
        <source>The disk holding the file is read-only.</source>
        <translation>Der Datenträger mit der Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The disk holding the file is full.</source>
        <translation>Der Datenträger mit der Datei ist voll.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>Der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>%1&apos;s ear</source>
        <translation>Ohr von %1</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>%1 would not be written back exactly as it was read (%2)</source>
        <translation>%1 würde nicht genau so zurückgeschrieben, wie es gelesen wurde (%2)</translation>
    </message>
    <message>
        <source>%1; %2 was not saved. Give %3 to save it all the same.</source>
        <translation>%1; %2 wurde nicht gespeichert. Mit %3 wird es trotzdem gespeichert.</translation>
    </message>
    <message>
        <source>%1; nothing restored. Give %2 to restore it all the same.</source>
        <translation>%1; nichts wiederhergestellt. Mit %2 wird es trotzdem wiederhergestellt.</translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation>Unbekannt (%1)</translation>
    </message>
    <message>
        <source>Not hardcore</source>
        <translation>Kein Hardcore</translation>
    </message>
    <message>
        <source>Live hardcore</source>
        <translation>Hardcore, lebend</translation>
    </message>
    <message>
        <source>Dead hardcore</source>
        <translation>Hardcore, tot</translation>
    </message>
    <message>
        <source>An item put on the extra bottom row lies one row higher, and another item lies there: nothing was put</source>
        <translation>Ein Gegenstand auf der zusätzlichen untersten Zeile liegt eine Zeile höher, und dort liegt ein anderer Gegenstand: Nichts wurde abgelegt</translation>
    </message>
    <message>
        <source>Stamina</source>
        <translation>Ausdauer</translation>
    </message>
    <message>
        <source>MaxStamina</source>
        <translation>Maximale Ausdauer</translation>
    </message>
    <message>
        <source>%1 %2 is above %3 %4 (the game cuts it to the maximum on loading)</source>
        <translation>%1 %2 liegt über %3 %4 (das Spiel kürzt es beim Laden auf das Maximum)</translation>
    </message>
    <message>
        <source>the character is alive but has no current life (the game starts it with 1 life)</source>
        <translation>der Charakter lebt, hat aber kein aktuelles Leben (das Spiel beginnt ihn mit 1 Leben)</translation>
    </message>
    <message>
        <source>the backup folder&apos;s origin file %1 cannot be read, so Tallowby cannot tell whose copies the folder holds</source>
        <translation>die Ursprungsdatei %1 des Sicherungsordners kann nicht gelesen werden, daher kann Tallowby nicht sagen, wessen Kopien der Ordner enthält</translation>
    </message>
    <message>
        <source>empty: not a character save</source>
        <translation>leer: kein Charakter-Spielstand</translation>
    </message>
    <message>
        <source>%1 is a base type the game&apos;s tables hold without a name (the game shows it as &quot;Not translated&quot;)</source>
        <translation>%1 ist ein Grundtyp, den die Tabellen des Spiels ohne Namen führen (das Spiel zeigt ihn als „Not translated“)</translation>
    </message>
    <message>
        <source>%1 cannot be worn in this body slot (the game takes it off or refuses it)</source>
        <translation>%1 kann an diesem Körperplatz nicht getragen werden (das Spiel legt es ab oder weist es zurück)</translation>
    </message>
    <message>
        <source>%1 cannot lie in the belt, which takes only potions and scrolls</source>
        <translation>%1 kann nicht im Gürtel liegen, der nur Tränke und Schriftrollen aufnimmt</translation>
    </message>
    <message>
        <source>The character cannot level up to level %1: it is at level %2, and a level up only raises the level.</source>
        <translation>Der Charakter kann nicht auf Stufe %1 aufsteigen: Er ist auf Stufe %2, und ein Aufstieg hebt die Stufe nur an.</translation>
    </message>
    <message>
        <source>Level %1 is past 99, the highest level of the game.</source>
        <translation>Stufe %1 liegt über 99, der höchsten Stufe des Spiels.</translation>
    </message>
    <message>
        <source>The character&apos;s class (%1) is none of the five, so the game&apos;s class table gives it nothing.</source>
        <translation>Die Klasse des Charakters (%1) ist keine der fünf, daher gibt ihm die Klassentabelle des Spiels nichts.</translation>
    </message>
    <message>
        <source>%1 has %2 points, but needs level %3 (the character is at level %4): the game would not have let the character learn it</source>
        <translation>%1 hat %2 Punkte, braucht aber Stufe %3 (der Charakter ist auf Stufe %4): Das Spiel hätte den Charakter sie nicht erlernen lassen</translation>
    </message>
    <message>
        <source>%1 has %2 points, but %3, which it needs, has none: the game would not have let the character learn it</source>
        <translation>%1 hat %2 Punkte, aber %3, die sie braucht, hat keine: Das Spiel hätte den Charakter sie nicht erlernen lassen</translation>
    </message>
    <message>
        <source>%1 skill points spent and %2 unspent are more than the %3 the level and quests give</source>
        <translation>%1 verteilte und %2 freie Fertigkeitspunkte sind mehr als die %3, die Stufe und Quests geben</translation>
    </message>
    <message>
        <source>%1 stat points on the attributes and %2 unspent are more than the %3 the level and quests give</source>
        <translation>%1 Attributpunkte auf den Attributen und %2 freie sind mehr als die %3, die Stufe und Quests geben</translation>
    </message>
    <message>
        <source>%1 %2 is below %3, what the game gives for the level, attributes and quests (the game does not lower it; the character was edited)</source>
        <translation>%1 %2 liegt unter %3, was das Spiel für Stufe, Attribute und Quests gibt (das Spiel senkt den Wert nicht; der Charakter wurde bearbeitet)</translation>
    </message>
    <message>
        <source>skills, slot %1</source>
        <translation>Fertigkeiten, Platz %1</translation>
    </message>
    <message>
        <source>%1 is a record of releases 1.04 to 1.06, which releases 1.00 to 1.03 cannot read (the first of %2 such records in this character)</source>
        <translation>%1 ist ein Datensatz der Versionen 1.04 bis 1.06, den die Versionen 1.00 bis 1.03 nicht lesen können (der erste von %2 solchen Datensätzen dieses Charakters)</translation>
    </message>
    <message>
        <source>not a character save</source>
        <translation>kein Charakter-Spielstand</translation>
    </message>
    <message>
        <source>cut short: the file ends after %1 bytes, before the save&apos;s version</source>
        <translation>gekürzt: Die Datei endet nach %1 Bytes, vor der Version des Spielstands</translation>
    </message>
</context>
</TS>
