<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>AppState</name>
    <message>
        <source>Nová chytrá skupina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Za tímto listem už ve skupině žádný další není (pořadí podle „Vlastního pořadí“).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listy nelze spojit: list „%1“ je zamčený. Nejdřív odemkněte zamčené listy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listy nelze spojit: list „%1“ je zašifrovaný a list „%2“ ne.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConflictVersions</name>
    <message>
        <source>Tento počítač</source>
        <translation>This computer</translation>
    </message>
</context>
<context>
    <name>EditorScreen</name>
    <message>
        <source>Režim soustředění</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Režim soustředění (Ctrl+Shift+F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Další akce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oblíbené, typografie, psací stroj, nástěnka, sprint a motiv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přehled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přehled: cíl, statistiky a osnova (Ctrl+3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Čistý list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vyberte list vlevo, nebo začněte psát nový.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N nový list   ·   Ctrl+O rychle otevřít   ·   Ctrl+Shift+F soustředění</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tento list je v koši.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obnovit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Režim revizí – změny najdete v Přehledu (Ctrl+Shift+R ukončí)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odebrat z oblíbených</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přidat do oblíbených</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Česká typografie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Osnova vedle textu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Psací stroj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skrývat značky Markdownu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motiv editoru</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntityKind</name>
    <message>
        <source>Postava</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>Postavy</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Místo</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Místa</source>
        <translation>Places</translation>
    </message>
</context>
<context>
    <name>FileTags</name>
    <message>
        <source>štítek „%1“ obsahuje čárku</source>
        <translation>the tag “%1” contains a comma</translation>
    </message>
    <message>
        <source>tento souborový systém štítky neukládá</source>
        <translation>this file system does not store tags</translation>
    </message>
    <message>
        <source>Štítky nelze uložit: </source>
        <translation>Tags cannot be saved: </translation>
    </message>
</context>
<context>
    <name>GroupAppearancePicker</name>
    <message>
        <source>Výchozí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emoji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jiné emoji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupMenuItems</name>
    <message>
        <source>Přejmenovat…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nová podskupina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ikona a barva…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cíl skupiny…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportovat jako knihu…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rozbor textu…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontrola návaznosti…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Napsat synopse kapitol…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zrušit zámek skupiny…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zamknout skupinu…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smazat skupinu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupPalette</name>
    <message>
        <source>Červená</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oranžová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Žlutá</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelená</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mátová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modrá</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fialová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Růžová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hnědá</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Šedá</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsideLibrary</name>
    <message>
        <source>„%1“ vede mimo složku knihovny</source>
        <translation>“%1” leads outside the library folder</translation>
    </message>
    <message>
        <source>„%1“ je symbolický odkaz, přes který se nezapisuje</source>
        <translation>“%1” is a symbolic link, which is never written through</translation>
    </message>
</context>
<context>
    <name>LibraryStore</name>
    <message>
        <source>Konflikt listu „%1“ nelze vyřešit – zamčené listy jsou zamknuté. Odemkněte je a zkuste to znovu.</source>
        <translation>The conflict of the sheet “%1” cannot be resolved – locked sheets are locked. Unlock them and try again.</translation>
    </message>
    <message>
        <source>Konflikt listu „%1“ nelze vyřešit: jeho jinou verzi nelze otevřít klíčem zamčených listů.</source>
        <translation>The conflict of the sheet “%1” cannot be resolved: its other version cannot be opened with the key of the locked sheets.</translation>
    </message>
    <message>
        <source>Obrázek nelze uložit: %1</source>
        <translation>The image cannot be saved: %1</translation>
    </message>
    <message>
        <source>Nelze vytvořit složku knihovny: %1</source>
        <translation>The library folder cannot be created: %1</translation>
    </message>
    <message>
        <source>Soubor listu „%1“ zmizel ze složky knihovny. List zůstává otevřený s neuloženými úpravami a jeho text se při uložení zapíše znovu.</source>
        <translation>The file of the sheet “%1” has vanished from the library folder. The sheet stays open with its unsaved edits, and its text will be written again when it is saved.</translation>
    </message>
    <message>
        <source>Skupinu nelze vytvořit: %1</source>
        <translation>The group cannot be created: %1</translation>
    </message>
    <message>
        <source>skupina „%1“ neleží v knihovně</source>
        <translation>the group “%1” is not inside the library</translation>
    </message>
    <message>
        <source>Nová skupina</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>Nová skupina %1</source>
        <translation>New group %1</translation>
    </message>
    <message>
        <source>Skupina „%1“ už existuje.</source>
        <translation>The group “%1” already exists.</translation>
    </message>
    <message>
        <source>Skupinu nelze přejmenovat: %1</source>
        <translation>The group cannot be renamed: %1</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze smazat. %2</source>
        <translation>The group “%1” cannot be deleted. %2</translation>
    </message>
    <message>
        <source>Doručené</source>
        <translation>Inbox</translation>
    </message>
    <message>
        <source>Deník</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Zamčený list nemůže být v režimu revizí.</source>
        <translation>A locked sheet cannot be in revision mode.</translation>
    </message>
    <message>
        <source>id listu není platné</source>
        <translation>the sheet id is not valid</translation>
    </message>
    <message>
        <source>Režim revizí listu „%1“ nelze zapnout: %2</source>
        <translation>Revision mode cannot be turned on for the sheet “%1”: %2</translation>
    </message>
    <message>
        <source>Zamčený list „%1“ nelze uložit – zamčené listy jsou zamknuté. Odemkněte je a uložte znovu.</source>
        <translation>The locked sheet “%1” cannot be saved – locked sheets are locked. Unlock them and save again.</translation>
    </message>
    <message>
        <source>Nepodařilo se uložit „%1“: %2</source>
        <translation>“%1” could not be saved: %2</translation>
    </message>
    <message>
        <source>Nový list nelze vytvořit: %1</source>
        <translation>A new sheet cannot be created: %1</translation>
    </message>
    <message>
        <source>Skupina „%1“ je zamčená. Nejdřív odemkněte zamčené listy.</source>
        <translation>The group “%1” is locked. Unlock the locked sheets first.</translation>
    </message>
    <message>
        <source>text nelze zašifrovat</source>
        <translation>the text cannot be encrypted</translation>
    </message>
    <message>
        <source>Soubor „%1“ nelze přesunout: %2</source>
        <translation>The file “%1” cannot be moved: %2</translation>
    </message>
    <message>
        <source>Soubor „%1“ nelze smazat: %2</source>
        <translation>The file “%1” cannot be deleted: %2</translation>
    </message>
    <message>
        <source>Metadata knihovny „%1“ nelze přečíst: soubor je poškozený. Před dalším uložením se odloží jako „%2“.</source>
        <translation>The library metadata “%1” cannot be read: the file is damaged. Before the next save it will be set aside as “%2”.</translation>
    </message>
    <message>
        <source>Poškozená metadata knihovny „%1“ nelze odložit: %2</source>
        <translation>The damaged library metadata “%1” cannot be set aside: %2</translation>
    </message>
    <message>
        <source>Verzi listu „%1“ nelze uložit: %2</source>
        <translation>A version of the sheet “%1” cannot be saved: %2</translation>
    </message>
    <message>
        <source>Verzi nelze pojmenovat: %1</source>
        <translation>The version cannot be named: %1</translation>
    </message>
    <message>
        <source>Poznámky listu „%1“ nelze uložit: %2</source>
        <translation>The notes of the sheet “%1” cannot be saved: %2</translation>
    </message>
    <message>
        <source>Výchozí text revizí listu „%1“ nelze uložit: %2</source>
        <translation>The revision baseline of the sheet “%1” cannot be saved: %2</translation>
    </message>
    <message>
        <source>Metadata knihovny „%1“ nelze uložit: %2</source>
        <translation>The library metadata “%1” cannot be saved: %2</translation>
    </message>
</context>
<context>
    <name>LibraryView</name>
    <message>
        <source>Nová skupina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nová skupina (⌘⇧N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Otevřít složku knihovny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Otevřít složku knihovny: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chytré skupiny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nová chytrá skupina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upravit…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smazat chytrou skupinu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přejmenovat skupinu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Název skupiny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ikona a barva</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListHeaderText</name>
    <message>
        <source>Dnešní plán splněn ✓</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dnes ještě </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> z </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> slov</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cíl skupiny: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LockedSheetPlaceholder</name>
    <message>
        <source>List je zamčený. Jeho text je na disku zašifrovaný.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Přehled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chyba knihovny</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkdownHighlighter</name>
    <message>
        <source>Otevřít list „%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List „%1“ zatím neexistuje – kliknutím ho vytvoříte</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotesFolder</name>
    <message>
        <source>Přílohu nelze přidat: %1</source>
        <translation>The attachment cannot be added: %1</translation>
    </message>
    <message>
        <source>list nemá platné id</source>
        <translation>the sheet has no valid id</translation>
    </message>
</context>
<context>
    <name>OutlineRail</name>
    <message>
        <source>OSNOVA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nadpisy (# Nadpis) se ukážou tady.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetListLogic</name>
    <message>
        <source>Všechny listy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Štítek: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chytrá skupina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oblíbené</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Koš</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nic nenalezeno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“ tu není. Zkuste jiné slovo, nebo hledejte v celé knihovně (⌥⌘F).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Žádný list s tímto stavem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtr stavu je zapnutý.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zrušit filtr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zatím žádné listy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Každý příběh začíná prázdnou stránkou.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nový list (⌘N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prázdná skupina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Napište první list, nebo sem nějaký přetáhněte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Štítek „</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“ nemá žádný list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podmínkám neodpovídá žádný list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chytrou skupinu upravíte v kontextovém menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kartotéka je prázdná</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z listu uděláte kartu v Přehledu → Kartotéka.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zatím žádné oblíbené</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List přidáte do oblíbených hvězdičkou v nabídce ⋯ nebo zkratkou ⌘D.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Týden bez psaní</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tady budou listy upravené za posledních sedm dní.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Koš je prázdný</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smazané listy tu počkají, dokud koš nevysypete.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetListView</name>
    <message>
        <source>Hledat v listech</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetRowDelegate</name>
    <message>
        <source>Stav: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naposledy upravil(a) </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetRowText</name>
    <message>
        <source>Zamčený list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prázdný list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List má poznámky nebo přílohy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zamčený list – teď odemčený</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> sl.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cíl: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> z </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetSplit</name>
    <message>
        <source>Kurzor musí být uvnitř textu – před ním i za ním musí něco zůstat.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetStatus</name>
    <message>
        <source>Nápad</source>
        <translation>Idea</translation>
    </message>
    <message>
        <source>Koncept</source>
        <translation>Draft</translation>
    </message>
    <message>
        <source>Revize</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>K redakci</source>
        <translation>For editing</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>SidebarModel</name>
    <message>
        <source>Knihovna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Všechny listy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oblíbené</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deník</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zápis na každý den (⌃⌥⌘D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Koš</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skupiny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chytré skupiny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kartotéka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Štítky</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Bez stavu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stav</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TemplateFolder</name>
    <message>
        <source>Šablonu nelze uložit: %1</source>
        <translation>The template cannot be saved: %1</translation>
    </message>
</context>
<context>
    <name>TextTools</name>
    <message>
        <source>Dnes %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Včera %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Papír</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sépie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Les</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inkoust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelloraApp</name>
    <message>
        <source>Vellora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asistent pro knihu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapa odkazů</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motivy editoru</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Styly exportu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelloraTextView</name>
    <message>
        <source>Žádné návrhy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VersionRestore</name>
    <message>
        <source>Verzi nelze obnovit: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>soubor verze chybí.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verze je zamčená. Nejdřív odemkněte zamčené listy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>soubor verze nelze přečíst.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingLog</name>
    <message>
        <source>Soubor statistik psaní „.vellora/%1“ byl poškozený. Je uschovaný jako „.vellora/%2“ a statistiky se od teď ukládají znovu.</source>
        <translation>The writing statistics file “.vellora/%1” was damaged. It is kept as “.vellora/%2”, and statistics are saved again from now on.</translation>
    </message>
    <message>
        <source>Poškozený soubor statistik psaní „.vellora/%1“ nelze uschovat stranou (%2), proto se statistiky do něj neukládají.</source>
        <translation>The damaged writing statistics file “.vellora/%1” cannot be set aside (%2), so statistics are not saved into it.</translation>
    </message>
    <message>
        <source>Statistiky psaní nelze uložit do „.vellora/%1“: %2</source>
        <translation>Writing statistics cannot be saved to “.vellora/%1”: %2</translation>
    </message>
</context>
</TS>
