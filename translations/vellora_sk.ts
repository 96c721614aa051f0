<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk" sourcelanguage="cs">
<context>
    <name>AppIntents</name>
    <message>
        <source>List se nepodařilo vytvořit.</source>
        <translation>List sa nepodarilo vytvoriť.</translation>
    </message>
    <message>
        <source>Skupina „%1“ neleží v knihovně.</source>
        <translation>Skupina „%1“ nie je v knižnici.</translation>
    </message>
    <message>
        <source>List „%1“ je uložený.</source>
        <translation>List „%1“ je uložený.</translation>
    </message>
    <message>
        <source>Vytvořen nový list „%1“.</source>
        <translation>Vytvorený nový list „%1“.</translation>
    </message>
    <message>
        <source>List „%1“ je zamčený. Nejdřív odemkněte zamčené listy.</source>
        <translation>List „%1“ je zamknutý. Najprv odomknite zamknuté listy.</translation>
    </message>
    <message>
        <source>List se nepodařilo uložit.</source>
        <translation>List sa nepodarilo uložiť.</translation>
    </message>
    <message>
        <source>Připsáno do listu „%1“.</source>
        <translation>Pripísané do listu „%1“.</translation>
    </message>
</context>
<context>
    <name>AppState</name>
    <message>
        <source>Nová chytrá skupina</source>
        <translation>Nová inteligentná skupina</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>Za tímto listem už ve skupině žádný další není (pořadí podle „Vlastního pořadí“).</source>
        <translation>Za týmto listom už v skupine nie je žiadny ďalší (poradie podľa „Vlastného poradia“).</translation>
    </message>
    <message>
        <source>Listy nelze spojit: list „%1“ je zamčený. Nejdřív odemkněte zamčené listy.</source>
        <translation>Listy nemožno spojiť: list „%1“ je zamknutý. Najprv odomknite zamknuté listy.</translation>
    </message>
    <message>
        <source>Listy nelze spojit: list „%1“ je zašifrovaný a list „%2“ ne.</source>
        <translation>Listy nemožno spojiť: list „%1“ je zašifrovaný a list „%2“ nie.</translation>
    </message>
</context>
<context>
    <name>AssistantModel</name>
    <message>
        <source>Claude Opus 5.5 (nejlepší)</source>
        <translation>Claude Opus 5.5 (najlepší)</translation>
    </message>
    <message>
        <source>Claude Sonnet 5.5 (rychlejší, levnější)</source>
        <translation>Claude Sonnet 5.5 (rýchlejší, lacnejší)</translation>
    </message>
    <message>
        <source>Claude Haiku 5.5 (nejrychlejší, nejlevnější)</source>
        <translation>Claude Haiku 5.5 (najrýchlejší, najlacnejší)</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Asistent Claude</source>
        <translation>Asistent Claude</translation>
    </message>
    <message>
        <source>Volitelný pomocník, který umí shrnout text, navrhnout názvy, opravit gramatiku, zjednodušit nebo zkrátit pasáž. Používá váš vlastní klíč k Claude API – platíte přímo společnosti Anthropic podle spotřeby.</source>
        <translation>Voliteľný pomocník, ktorý vie zhrnúť text, navrhnúť názvy, opraviť gramatiku, zjednodušiť alebo skrátiť pasáž. Používa váš vlastný kľúč ku Claude API – platíte priamo spoločnosti Anthropic podľa spotreby.</translation>
    </message>
    <message>
        <source>Text, na který asistenta použijete, se odešle na servery Anthropic. Bez klíče Vellora nic neodesílá.</source>
        <translation>Text, na ktorý asistenta použijete, sa odošle na servery Anthropic. Bez kľúča Vellora nič neodosiela.</translation>
    </message>
    <message>
        <source>Klíč API</source>
        <translation>Kľúč API</translation>
    </message>
    <message>
        <source>Získat klíč</source>
        <translation>Získať kľúč</translation>
    </message>
    <message>
        <source>Vlastní pokyn, např. „přepiš to v minulém čase“</source>
        <translation>Vlastný pokyn, napr. „prepíš to v minulom čase“</translation>
    </message>
    <message>
        <source>Provést</source>
        <translation>Vykonať</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Zastavit</source>
        <translation>Zastaviť</translation>
    </message>
    <message>
        <source>Přijmout vše</source>
        <translation>Prijať všetko</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Vložit za</source>
        <translation>Vložiť za</translation>
    </message>
    <message>
        <source>Kopírovat</source>
        <translation>Kopírovať</translation>
    </message>
    <message>
        <source>Odpověď</source>
        <translation>Odpoveď</translation>
    </message>
    <message>
        <source>Claude čte text a hledá chyby…</source>
        <translation>Claude číta text a hľadá chyby…</translation>
    </message>
    <message>
        <source>Žádné další chyby.</source>
        <translation>Žiadne ďalšie chyby.</translation>
    </message>
    <message>
        <source>Nahrazeno</source>
        <translation>Nahradené</translation>
    </message>
    <message>
        <source>Nahradit list</source>
        <translation>Nahradiť list</translation>
    </message>
    <message>
        <source>Nahradit výběr</source>
        <translation>Nahradiť výber</translation>
    </message>
    <message>
        <source>VÝBĚR</source>
        <translation>VÝBER</translation>
    </message>
    <message>
        <source>CELÝ LIST</source>
        <translation>CELÝ LIST</translation>
    </message>
    <message>
        <source> z označeného textu</source>
        <translation> z označeného textu</translation>
    </message>
    <message>
        <source>Nic není označeno – asistent pracuje s celým listem (%1)</source>
        <translation>Nič nie je označené – asistent pracuje s celým listom (%1)</translation>
    </message>
    <message>
        <source>Odpověď je delší, než se sem vejde: ukázán je jen její začátek. Vložit i zkopírovat lze celou.</source>
        <translation>Odpoveď je dlhšia, než sa sem zmestí: zobrazený je len jej začiatok. Vložiť aj skopírovať sa dá celá.</translation>
    </message>
    <message>
        <source>Uložit do úložiště hesel</source>
        <translation>Uložiť do úložiska hesiel</translation>
    </message>
    <message>
        <source>Označený text (nebo celý list) se odesílá na servery Anthropic. Klíč změníte v Nastavení.</source>
        <translation>Označený text (alebo celý list) sa odosiela na servery Anthropic. Kľúč zmeníte v Nastaveniach.</translation>
    </message>
    <message>
        <source>Nastavení asistenta…</source>
        <translation>Nastavenia asistenta…</translation>
    </message>
</context>
<context>
    <name>AssistantSession</name>
    <message>
        <source>Korektura byla zastavena dřív, než dorazila celá odpověď.</source>
        <translation>Korektúra bola zastavená skôr, než dorazila celá odpoveď.</translation>
    </message>
    <message>
        <source>Odpověď asistenta nemá očekávaný tvar, návrhy z ní nelze přečíst. Zkuste korekturu spustit znovu.</source>
        <translation>Odpoveď asistenta nemá očakávaný tvar, návrhy z nej nemožno prečítať. Skúste korektúru spustiť znova.</translation>
    </message>
    <message>
        <source>Původní text se mezitím změnil – výsledek vložte ručně.</source>
        <translation>Pôvodný text sa medzitým zmenil – výsledok vložte ručne.</translation>
    </message>
    <message>
        <source>Původní text je teď v listu víckrát a nelze poznat kde – výsledek vložte ručně.</source>
        <translation>Pôvodný text je teraz v liste viackrát a nedá sa určiť kde – výsledok vložte ručne.</translation>
    </message>
    <message>
        <source>Editor text nenahradil (list není otevřený nebo jde jen číst) – výsledek vložte ručně.</source>
        <translation>Editor text nenahradil (list nie je otvorený alebo je len na čítanie) – výsledok vložte ručne.</translation>
    </message>
    <message>
        <source>Editor text nevložil (list není otevřený nebo jde jen číst) – výsledek vložte ručně.</source>
        <translation>Editor text nevložil (list nie je otvorený alebo je len na čítanie) – výsledok vložte ručne.</translation>
    </message>
    <message>
        <source>Editor návrh nepřijal (list není otevřený nebo jde jen číst).</source>
        <translation>Editor návrh neprijal (list nie je otvorený alebo je len na čítanie).</translation>
    </message>
</context>
<context>
    <name>AssistantSettings</name>
    <message>
        <source>Odstranit</source>
        <translation>Odstrániť</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Klíč API</source>
        <translation>Kľúč API</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Asistent je volitelný. Bez klíče Vellora nic neodesílá; s klíčem se na servery Anthropic posílá jen text, na který asistenta výslovně použijete. Klíč získáte na console.anthropic.com.</source>
        <translation>Asistent je voliteľný. Bez kľúča Vellora nič neodosiela; s kľúčom sa na servery Anthropic posiela len text, na ktorý asistenta výslovne použijete. Kľúč získate na console.anthropic.com.</translation>
    </message>
    <message>
        <source>Uložen v úložišti hesel</source>
        <translation>Uložený v úložisku hesiel</translation>
    </message>
    <message>
        <source>Odstranit klíč API?</source>
        <translation>Odstrániť kľúč API?</translation>
    </message>
    <message>
        <source>Odstranit klíč API z úložiště hesel?</source>
        <translation>Odstrániť kľúč API z úložiska hesiel?</translation>
    </message>
    <message>
        <source>Poskytovatel ukazuje klíč jen jednou. Bez něj asistent nepracuje, dokud nevložíte nový.</source>
        <translation>Poskytovateľ ukazuje kľúč iba raz. Bez neho asistent nepracuje, kým nevložíte nový.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>AssistantTask</name>
    <message>
        <source>Korektura s návrhy</source>
        <translation>Korektúra s návrhmi</translation>
    </message>
    <message>
        <source>Shrnout</source>
        <translation>Zhrnúť</translation>
    </message>
    <message>
        <source>Navrhnout názvy</source>
        <translation>Navrhnúť názvy</translation>
    </message>
    <message>
        <source>Opravit gramatiku</source>
        <translation>Opraviť gramatiku</translation>
    </message>
    <message>
        <source>Zjednodušit</source>
        <translation>Zjednodušiť</translation>
    </message>
    <message>
        <source>Zkrátit</source>
        <translation>Skrátiť</translation>
    </message>
    <message>
        <source>Vlastní pokyn</source>
        <translation>Vlastný pokyn</translation>
    </message>
</context>
<context>
    <name>AuthorshipSection</name>
    <message>
        <source>Původ textu</source>
        <translation>Pôvod textu</translation>
    </message>
    <message>
        <source>%1 sl.</source>
        <translation>%1 sl.</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Vlastní text</source>
        <translation>Vlastný text</translation>
    </message>
    <message>
        <source>Od asistenta</source>
        <translation>Od asistenta</translation>
    </message>
    <message>
        <source>Vloženo</source>
        <translation>Vložené</translation>
    </message>
    <message>
        <source>Přepsaný text se počítá jako váš. Výběr označíte jako vlastní v nabídce Text.</source>
        <translation>Prepísaný text sa počíta ako váš. Výber označíte ako vlastný v ponuke Text.</translation>
    </message>
    <message>
        <source>Zvýraznit v textu</source>
        <translation>Zvýrazniť v texte</translation>
    </message>
</context>
<context>
    <name>BackupManager</name>
    <message>
        <source>Složka záloh nesmí ležet uvnitř knihovny.</source>
        <translation>Priečinok záloh nesmie ležať vnútri knižnice.</translation>
    </message>
    <message>
        <source>Složku záloh „%1“ nelze vytvořit.</source>
        <translation>Priečinok záloh „%1“ nemožno vytvoriť.</translation>
    </message>
    <message>
        <source>Záloha se nepodařila: %1</source>
        <translation>Záloha sa nepodarila: %1</translation>
    </message>
    <message>
        <source>Není otevřená žádná knihovna.</source>
        <translation>Nie je otvorená žiadna knižnica.</translation>
    </message>
</context>
<context>
    <name>BackupSettings</name>
    <message>
        <source>Zálohy</source>
        <translation>Zálohy</translation>
    </message>
    <message>
        <source>Zálohovat knihovnu automaticky každý den</source>
        <translation>Zálohovať knižnicu automaticky každý deň</translation>
    </message>
    <message>
        <source>Změnit…</source>
        <translation>Zmeniť…</translation>
    </message>
    <message>
        <source>Složka</source>
        <translation>Priečinok</translation>
    </message>
    <message>
        <source>Zálohovat teď</source>
        <translation>Zálohovať teraz</translation>
    </message>
    <message>
        <source>Zobrazit zálohy</source>
        <translation>Zobraziť zálohy</translation>
    </message>
    <message>
        <source>Záloha je ZIP celé knihovny včetně historie verzí, poznámek a nastavení skupin. Obnovíte ji rozbalením.</source>
        <translation>Záloha je ZIP celej knižnice vrátane histórie verzií, poznámok a nastavení skupín. Obnovíte ju rozbalením.</translation>
    </message>
    <message>
        <source>Poslední záloha: </source>
        <translation>Posledná záloha: </translation>
    </message>
    <message>
        <source>Zatím žádná záloha</source>
        <translation>Zatiaľ žiadna záloha</translation>
    </message>
    <message>
        <source>Zálohuji…</source>
        <translation>Zálohujem…</translation>
    </message>
    <message>
        <source>Vybrat</source>
        <translation>Vybrať</translation>
    </message>
    <message>
        <source>Složka záloh nesmí ležet uvnitř knihovny.</source>
        <translation>Priečinok záloh nesmie ležať vnútri knižnice.</translation>
    </message>
</context>
<context>
    <name>BoardGrid</name>
    <message>
        <source>Přesunout na konec</source>
        <translation>Presunúť na koniec</translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation>Nový list</translation>
    </message>
    <message>
        <source>Otevřít</source>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <source>Upravit synopsi…</source>
        <translation>Upraviť synopsu…</translation>
    </message>
    <message>
        <source>Přesunout do koše</source>
        <translation>Presunúť do koša</translation>
    </message>
</context>
<context>
    <name>BoardLogic</name>
    <message>
        <source> · </source>
        <translation> · </translation>
    </message>
    <message>
        <source>Prázdný list</source>
        <translation>Prázdny list</translation>
    </message>
    <message>
        <source> sl.</source>
        <translation> sl.</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>Vyberte skupinu</source>
        <translation>Vyberte skupinu</translation>
    </message>
    <message>
        <source>Nástěnka ukazuje listy jedné skupiny jako kartičky.</source>
        <translation>Nástenka ukazuje listy jednej skupiny ako kartičky.</translation>
    </message>
    <message>
        <source>Zpět do editoru</source>
        <translation>Späť do editora</translation>
    </message>
    <message>
        <source>Přetažením kartiček měníte pořadí v knize. Dvojklik list otevře.</source>
        <translation>Presúvaním kartičiek meníte poradie v knihe. Dvojklik list otvorí.</translation>
    </message>
    <message>
        <source>PODSKUPINY</source>
        <translation>PODSKUPINY</translation>
    </message>
    <message>
        <source>bez stavu </source>
        <translation>bez stavu </translation>
    </message>
</context>
<context>
    <name>BookExportDialog</name>
    <message>
        <source>Exportovat skupinu jako knihu</source>
        <translation>Exportovať skupinu ako knihu</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Exportovat…</source>
        <translation>Exportovať…</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Názov</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Formát</source>
        <translation>Formát</translation>
    </message>
    <message>
        <source>Zahrnout podskupiny</source>
        <translation>Zahrnúť podskupiny</translation>
    </message>
    <message>
        <source>Každý list začíná na nové stránce</source>
        <translation>Každý list začína na novej strane</translation>
    </message>
    <message>
        <source>Normostrana (30 řádků × 60 znaků)</source>
        <translation>Normostrana (30 riadkov × 60 znakov)</translation>
    </message>
    <message>
        <source>Vellora pro nakladatelství a redakce: Courier 12 b., 30 řádků po 60 znacích, číslované strany.</source>
        <translation>Vellora pre vydavateľstvá a redakcie: Courier 12 b., 30 riadkov po 60 znakoch, číslované strany.</translation>
    </message>
    <message>
        <source>E-kniha</source>
        <translation>E-kniha</translation>
    </message>
    <message>
        <source>Odebrat</source>
        <translation>Odobrať</translation>
    </message>
    <message>
        <source>Obálka e-knihy (JPG nebo PNG)</source>
        <translation>Obálka e-knihy (JPG alebo PNG)</translation>
    </message>
    <message>
        <source>Obrázky (*.jpg *.jpeg *.png)</source>
        <translation>Obrázky (*.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>Anotace pro e-shop</source>
        <translation>Anotácia pre e-shop</translation>
    </message>
    <message>
        <source>Klíčová slova (oddělená čárkou)</source>
        <translation>Kľúčové slová (oddelené čiarkou)</translation>
    </message>
    <message>
        <source>Obálka JPG nebo PNG, ideálně 1600 × 2560 bodů. Nakladatele a ISBN doplní tiráž níže. Po uložení Vellora e-knihu zkontroluje.</source>
        <translation>Obálka JPG alebo PNG, ideálne 1600 × 2560 bodov. Vydavateľa a ISBN doplní tiráž nižšie. Po uložení Vellora e-knihu skontroluje.</translation>
    </message>
    <message>
        <source>Tisk</source>
        <translation>Tlač</translation>
    </message>
    <message>
        <source>Tisková verze pro tisk na objednávku</source>
        <translation>Tlačová verzia pre tlač na objednávku</translation>
    </message>
    <message>
        <source>Formát po ořezu</source>
        <translation>Formát po orezaní</translation>
    </message>
    <message>
        <source>Spadávka</source>
        <translation>Spadávka</translation>
    </message>
    <message>
        <source>Vnitřní okraj (u hřbetu)</source>
        <translation>Vnútorný okraj (pri chrbte)</translation>
    </message>
    <message>
        <source>Vnější okraj</source>
        <translation>Vonkajší okraj</translation>
    </message>
    <message>
        <source>Kapitoly začínají na liché (pravé) straně</source>
        <translation>Kapitoly začínajú na nepárnej (pravej) strane</translation>
    </message>
    <message>
        <source>Stránka PDF má rozměr po ořezu plus spadávku, okraje jsou zrcadlové a v PDF je vyznačený ořez (TrimBox) i spadávka (BleedBox). Písma jsou vložená.</source>
        <translation>Strana PDF má rozmer po orezaní plus spadávku, okraje sú zrkadlové a v PDF je vyznačený orez (TrimBox) aj spadávka (BleedBox). Písma sú vložené.</translation>
    </message>
    <message>
        <source>Tiráž</source>
        <translation>Tiráž</translation>
    </message>
    <message>
        <source>Tiráž za titulní stranou</source>
        <translation>Tiráž za titulnou stranou</translation>
    </message>
    <message>
        <source>Autorská práva (©)</source>
        <translation>Autorské práva (©)</translation>
    </message>
    <message>
        <source>Nakladatel</source>
        <translation>Vydavateľ</translation>
    </message>
    <message>
        <source>Místo</source>
        <translation>Miesto</translation>
    </message>
    <message>
        <source>Rok vydání</source>
        <translation>Rok vydania</translation>
    </message>
    <message>
        <source>. vydání</source>
        <translation>. vydanie</translation>
    </message>
    <message>
        <source>ISBN</source>
        <translation>ISBN</translation>
    </message>
    <message>
        <source>ISBN nemá platnou kontrolní číslici.</source>
        <translation>ISBN nemá platnú kontrolnú číslicu.</translation>
    </message>
    <message>
        <source>Další řádky (obálka, redakce…)</source>
        <translation>Ďalšie riadky (obálka, redakcia…)</translation>
    </message>
    <message>
        <source>Skupina neobsahuje žádné listy.</source>
        <translation>Skupina neobsahuje žiadne listy.</translation>
    </message>
    <message>
        <source>Pořadí změníte přetažením listů v seznamu (řazení „Vlastní pořadí“).</source>
        <translation>Poradie zmeníte presunutím listov v zozname (radenie „Vlastné poradie“).</translation>
    </message>
    <message>
        <source>Změnit obálku…</source>
        <translation>Zmeniť obálku…</translation>
    </message>
    <message>
        <source>Vybrat obálku…</source>
        <translation>Vybrať obálku…</translation>
    </message>
    <message>
        <source>Jméno</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source> sl.</source>
        <translation> sl.</translation>
    </message>
    <message>
        <source>Obsah – %1 %2, %3 %4</source>
        <translation>Obsah – %1 %2, %3 %4</translation>
    </message>
</context>
<context>
    <name>ChangeLockPasswordView</name>
    <message>
        <source>Změnit heslo zamčených listů</source>
        <translation>Zmeniť heslo zamknutých listov</translation>
    </message>
    <message>
        <source>Současné heslo</source>
        <translation>Súčasné heslo</translation>
    </message>
    <message>
        <source>Nové heslo</source>
        <translation>Nové heslo</translation>
    </message>
    <message>
        <source>Nové heslo znovu</source>
        <translation>Nové heslo znova</translation>
    </message>
    <message>
        <source>Nápověda (nepovinné)</source>
        <translation>Nápoveda (nepovinné)</translation>
    </message>
    <message>
        <source>Současné heslo není správné.</source>
        <translation>Súčasné heslo nie je správne.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Změnit heslo</source>
        <translation>Zmeniť heslo</translation>
    </message>
    <message>
        <source>Heslo zamčených listů se nepodařilo změnit.</source>
        <translation>Heslo zamknutých listov sa nepodarilo zmeniť.</translation>
    </message>
</context>
<context>
    <name>ClaudeClient</name>
    <message>
        <source>Klíč nemá oprávnění k tomuto modelu.</source>
        <translation>Kľúč nemá oprávnenie na tento model.</translation>
    </message>
    <message>
        <source>Překročen limit požadavků. Zkuste to za chvíli.</source>
        <translation>Prekročený limit požiadaviek. Skúste to o chvíľu.</translation>
    </message>
    <message>
        <source>Služba je právě přetížená. Zkuste to za chvíli.</source>
        <translation>Služba je práve preťažená. Skúste to o chvíľu.</translation>
    </message>
    <message>
        <source>Na účtu Anthropic chybí kredit.</source>
        <translation>Na účte Anthropic chýba kredit.</translation>
    </message>
    <message>
        <source>Chyba API: %1</source>
        <translation>Chyba API: %1</translation>
    </message>
    <message>
        <source>Neznámá chyba (%1).</source>
        <translation>Neznáma chyba (%1).</translation>
    </message>
    <message>
        <source>Chyba serveru (%1). Zkuste to znovu.</source>
        <translation>Chyba servera (%1). Skúste to znova.</translation>
    </message>
    <message>
        <source>Claude tuto žádost odmítl. Zkuste ji formulovat jinak.</source>
        <translation>Claude túto požiadavku odmietol. Skúste ju sformulovať inak.</translation>
    </message>
    <message>
        <source>Nelze se spojit se serverem (%1).</source>
        <translation>Nedá sa spojiť so serverom (%1).</translation>
    </message>
    <message>
        <source>…(odpověď byla zkrácena)</source>
        <translation>…(odpoveď bola skrátená)</translation>
    </message>
    <message>
        <source>Adresa služby v proměnné VELLORA_CLAUDE_ENDPOINT je neplatná. Povolena je adresa https, nebo http na tomto počítači.</source>
        <translation>Adresa služby v premennej VELLORA_CLAUDE_ENDPOINT je neplatná. Povolená je adresa https alebo http na tomto počítači.</translation>
    </message>
    <message>
        <source>vypršel časový limit</source>
        <translation>vypršal časový limit</translation>
    </message>
    <message>
        <source>Odpověď služby je nepřiměřeně dlouhá, požadavek byl ukončen.</source>
        <translation>Odpoveď služby je neprimerane dlhá, požiadavka bola ukončená.</translation>
    </message>
    <message>
        <source>Služba vrátila prázdnou odpověď. Zkuste to znovu.</source>
        <translation>Služba vrátila prázdnu odpoveď. Skúste to znova.</translation>
    </message>
    <message>
        <source>Odpovědi služby nelze porozumět (nečekaný formát). Zkuste to znovu.</source>
        <translation>Odpovedi služby nemožno porozumieť (neočakávaný formát). Skúste to znova.</translation>
    </message>
    <message>
        <source>Klíč API je neplatný. Zkontrolujte ho v Nastavení → Asistent.</source>
        <translation>Kľúč API je neplatný. Skontrolujte ho v Nastaveniach → Asistent.</translation>
    </message>
    <message>
        <source>Klíč API obsahuje neplatné znaky. Zkontrolujte ho v Nastavení → Asistent.</source>
        <translation>Kľúč API obsahuje neplatné znaky. Skontrolujte ho v Nastaveniach → Asistent.</translation>
    </message>
</context>
<context>
    <name>CollaborationSettings</name>
    <message>
        <source>Spolupráce s redaktorem</source>
        <translation>Spolupráca s redaktorom</translation>
    </message>
    <message>
        <source>Knihovnu sdílím s redaktorem nebo spoluautorem</source>
        <translation>Knižnicu zdieľam s redaktorom alebo spoluautorom</translation>
    </message>
    <message>
        <source>U listů se pak ukazuje, kdo je naposledy upravil</source>
        <translation>Pri listoch sa potom ukazuje, kto ich naposledy upravil</translation>
    </message>
    <message>
        <source>Vaše jméno</source>
        <translation>Vaše meno</translation>
    </message>
    <message>
        <source>Podepisovat komentáře (Jana: …)</source>
        <translation>Podpisovať komentáre (Jana: …)</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Zobraziť v správcovi súborov</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Běžící Vellora požadavek nepřijala: %1</source>
        <translation>Spustená Vellora požiadavku neprijala: %1</translation>
    </message>
    <message>
        <source>Neznámý přepínač „%1“.</source>
        <translation>Neznámy prepínač „%1“.</translation>
    </message>
    <message>
        <source>Přepínači „%1“ chybí hodnota.</source>
        <translation>Prepínaču „%1“ chýba hodnota.</translation>
    </message>
    <message>
        <source>Chybí --text.</source>
        <translation>Chýba --text.</translation>
    </message>
    <message>
        <source>Chybí --title nebo --text.</source>
        <translation>Chýba --title alebo --text.</translation>
    </message>
    <message>
        <source>Zadejte buď --text, nebo --selection.</source>
        <translation>Zadajte buď --text, alebo --selection.</translation>
    </message>
    <message>
        <source>Tento příkaz potřebuje okno.</source>
        <translation>Tento príkaz potrebuje okno.</translation>
    </message>
    <message>
        <source>Žádný text k odeslání.</source>
        <translation>Žiadny text na odoslanie.</translation>
    </message>
    <message>
        <source>Použití:
  vellora
      otevře knihovnu
  vellora new-sheet --text TEXT [--group SKUPINA]
      přidá nový list do knihovny
  vellora append --title NÁZEV --text TEXT
      připojí text k listu s tím názvem
  vellora capture [--text TEXT | --selection]
      otevře rychlý zápis
  vellora --help
      vypíše tuto nápovědu
  vellora --version
      vypíše verzi programu

Podrobnosti: man vellora</source>
        <translation>Použitie:
  vellora
      otvorí knižnicu
  vellora new-sheet --text TEXT [--group SKUPINA]
      pridá nový list do knižnice
  vellora append --title NÁZOV --text TEXT
      pripojí text k listu s týmto názvom
  vellora capture [--text TEXT | --selection]
      otvorí rýchly zápis
  vellora --help
      vypíše tohto pomocníka
  vellora --version
      vypíše verziu programu

Podrobnosti: man vellora</translation>
    </message>
    <message>
        <source>Neznámý příkaz „%1“.</source>
        <translation>Neznámy príkaz „%1“.</translation>
    </message>
</context>
<context>
    <name>CommandPaletteItems</name>
    <message>
        <source>Nový list</source>
        <translation>Nový list</translation>
    </message>
    <message>
        <source>Dnešní zápis do deníku</source>
        <translation>Dnešný zápis do denníka</translation>
    </message>
    <message>
        <source>Nová skupina</source>
        <translation>Nová skupina</translation>
    </message>
    <message>
        <source>Ukončit režim soustředění</source>
        <translation>Ukončiť režim sústredenia</translation>
    </message>
    <message>
        <source>Režim soustředění</source>
        <translation>Režim sústredenia</translation>
    </message>
    <message>
        <source>Psací stroj</source>
        <translation>Písací stroj</translation>
    </message>
    <message>
        <source>Náhled listu</source>
        <translation>Náhľad listu</translation>
    </message>
    <message>
        <source>Nástěnka</source>
        <translation>Nástenka</translation>
    </message>
    <message>
        <source>Přehled (cíl, statistiky, historie)</source>
        <translation>Prehľad (cieľ, štatistiky, história)</translation>
    </message>
    <message>
        <source>Statistiky psaní</source>
        <translation>Štatistiky písania</translation>
    </message>
    <message>
        <source>Psací sprint…</source>
        <translation>Písací šprint…</translation>
    </message>
    <message>
        <source>Hledat a nahradit v knihovně…</source>
        <translation>Hľadať a nahradiť v knižnici…</translation>
    </message>
    <message>
        <source>Česká typografie listu</source>
        <translation>Česká typografia listu</translation>
    </message>
    <message>
        <source>Osnova vedle textu</source>
        <translation>Osnova vedľa textu</translation>
    </message>
    <message>
        <source>Uložit verzi</source>
        <translation>Uložiť verziu</translation>
    </message>
    <message>
        <source>Uložit pojmenovanou verzi…</source>
        <translation>Uložiť pomenovanú verziu…</translation>
    </message>
    <message>
        <source>Publikovat na blog…</source>
        <translation>Publikovať na blog…</translation>
    </message>
    <message>
        <source>Průvodce Velloraem</source>
        <translation>Sprievodca Vellorou</translation>
    </message>
    <message>
        <source>Nastavení…</source>
        <translation>Nastavenia…</translation>
    </message>
    <message>
        <source>Vlastní motivy…</source>
        <translation>Vlastné motívy…</translation>
    </message>
    <message>
        <source>Mapa odkazů</source>
        <translation>Mapa odkazov</translation>
    </message>
    <message>
        <source>Styly exportu…</source>
        <translation>Štýly exportu…</translation>
    </message>
    <message>
        <source>Ukončit souvislé čtení</source>
        <translation>Ukončiť súvislé čítanie</translation>
    </message>
    <message>
        <source>Souvislé čtení skupiny %1</source>
        <translation>Súvislé čítanie skupiny %1</translation>
    </message>
    <message>
        <source>Exportovat %1 jako knihu…</source>
        <translation>Exportovať %1 ako knihu…</translation>
    </message>
    <message>
        <source>Cíl a termín skupiny %1…</source>
        <translation>Cieľ a termín skupiny %1…</translation>
    </message>
    <message>
        <source>Rozbor textu skupiny %1…</source>
        <translation>Rozbor textu skupiny %1…</translation>
    </message>
    <message>
        <source>Kontrola návaznosti skupiny %1 (Claude)…</source>
        <translation>Kontrola nadväznosti skupiny %1 (Claude)…</translation>
    </message>
    <message>
        <source>Napsat synopse kapitol %1 (Claude)…</source>
        <translation>Napísať synopsy kapitol %1 (Claude)…</translation>
    </message>
    <message>
        <source>Odebrat z oblíbených</source>
        <translation>Odobrať z obľúbených</translation>
    </message>
    <message>
        <source>Přidat do oblíbených</source>
        <translation>Pridať do obľúbených</translation>
    </message>
    <message>
        <source>Ukončit revize</source>
        <translation>Ukončiť revízie</translation>
    </message>
    <message>
        <source>Zahájit revize</source>
        <translation>Začať revízie</translation>
    </message>
    <message>
        <source>Předat k redakci</source>
        <translation>Odovzdať na redakciu</translation>
    </message>
    <message>
        <source>Načíst změny z Wordu…</source>
        <translation>Načítať zmeny z Wordu…</translation>
    </message>
    <message>
        <source>Zrušit zámek listu…</source>
        <translation>Zrušiť zámok listu…</translation>
    </message>
    <message>
        <source>Zamknout list…</source>
        <translation>Zamknúť list…</translation>
    </message>
    <message>
        <source>%1: vypnout</source>
        <translation>%1: vypnúť</translation>
    </message>
    <message>
        <source>%1: zapnout</source>
        <translation>%1: zapnúť</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Zamknout zamčené listy</source>
        <translation>Zamknúť zamknuté listy</translation>
    </message>
    <message>
        <source>Knižní sazba</source>
        <translation>Knižná sadzba</translation>
    </message>
    <message>
        <source>Zarovnání do bloku</source>
        <translation>Zarovnanie do bloku</translation>
    </message>
    <message>
        <source>Dělení slov</source>
        <translation>Delenie slov</translation>
    </message>
    <message>
        <source>Skrývání značek Markdownu</source>
        <translation>Skrývanie značiek Markdownu</translation>
    </message>
    <message>
        <source>Podbarvení řádku s kurzorem</source>
        <translation>Podfarbenie riadka s kurzorom</translation>
    </message>
    <message>
        <source>Celé okno v barvách motivu</source>
        <translation>Celé okno vo farbách motívu</translation>
    </message>
    <message>
        <source>Motiv editoru: %1</source>
        <translation>Motív editora: %1</translation>
    </message>
    <message>
        <source>kompaktní</source>
        <translation>kompaktný</translation>
    </message>
    <message>
        <source>s úryvkem</source>
        <translation>s úryvkom</translation>
    </message>
    <message>
        <source>s obrázkem</source>
        <translation>s obrázkom</translation>
    </message>
    <message>
        <source>Seznam listů: %1</source>
        <translation>Zoznam listov: %1</translation>
    </message>
    <message>
        <source>Zobrazení</source>
        <translation>Zobrazenie</translation>
    </message>
    <message>
        <source>Skupina</source>
        <translation>Skupina</translation>
    </message>
</context>
<context>
    <name>CommandPaletteView</name>
    <message>
        <source>Příkaz, list, skupina nebo nastavení…</source>
        <translation>Príkaz, list, skupina alebo nastavenie…</translation>
    </message>
    <message>
        <source>Paleta příkazů</source>
        <translation>Paleta príkazov</translation>
    </message>
    <message>
        <source>Nic takového</source>
        <translation>Nič také</translation>
    </message>
    <message>
        <source>Zkuste jiné slovo – třeba „motiv“, „nový“ nebo název listu.</source>
        <translation>Skúste iné slovo – napríklad „motív“, „nový“ alebo názov listu.</translation>
    </message>
    <message>
        <source>vybrat</source>
        <translation>vybrať</translation>
    </message>
    <message>
        <source>spustit</source>
        <translation>spustiť</translation>
    </message>
    <message>
        <source>zavřít</source>
        <translation>zavrieť</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>Nový list</source>
        <translation>Nový list</translation>
    </message>
    <message>
        <source>Uložit list jako šablonu…</source>
        <translation>Uložiť list ako šablónu…</translation>
    </message>
    <message>
        <source>Otevřít složku šablon</source>
        <translation>Otvoriť priečinok šablón</translation>
    </message>
    <message>
        <source>Načíst šablony znovu</source>
        <translation>Znova načítať šablóny</translation>
    </message>
    <message>
        <source>Rychlý zápis…</source>
        <translation>Rýchly zápis…</translation>
    </message>
    <message>
        <source>Nová skupina</source>
        <translation>Nová skupina</translation>
    </message>
    <message>
        <source>Rychle otevřít…</source>
        <translation>Rýchlo otvoriť…</translation>
    </message>
    <message>
        <source>Paleta příkazů…</source>
        <translation>Paleta príkazov…</translation>
    </message>
    <message>
        <source>Uložit verzi</source>
        <translation>Uložiť verziu</translation>
    </message>
    <message>
        <source>Uložit pojmenovanou verzi…</source>
        <translation>Uložiť pomenovanú verziu…</translation>
    </message>
    <message>
        <source>Importovat…</source>
        <translation>Importovať…</translation>
    </message>
    <message>
        <source>Zálohovat knihovnu teď</source>
        <translation>Zálohovať knižnicu teraz</translation>
    </message>
    <message>
        <source>Načíst změny z Wordu…</source>
        <translation>Načítať zmeny z Wordu…</translation>
    </message>
    <message>
        <source>Publikovat na blog…</source>
        <translation>Publikovať na blog…</translation>
    </message>
    <message>
        <source>Exportovat pro web (Hugo, Jekyll, Astro)…</source>
        <translation>Exportovať pre web (Hugo, Jekyll, Astro)…</translation>
    </message>
    <message>
        <source>Exportovat skupinu jako knihu…</source>
        <translation>Exportovať skupinu ako knihu…</translation>
    </message>
    <message>
        <source>Tisk…</source>
        <translation>Tlač…</translation>
    </message>
    <message>
        <source>Ukončit</source>
        <translation>Ukončiť</translation>
    </message>
    <message>
        <source>Zpět</source>
        <translation>Späť</translation>
    </message>
    <message>
        <source>Znovu</source>
        <translation>Znova</translation>
    </message>
    <message>
        <source>Vyjmout</source>
        <translation>Vystrihnúť</translation>
    </message>
    <message>
        <source>Kopírovat</source>
        <translation>Kopírovať</translation>
    </message>
    <message>
        <source>Vložit</source>
        <translation>Vložiť</translation>
    </message>
    <message>
        <source>Vybrat vše</source>
        <translation>Vybrať všetko</translation>
    </message>
    <message>
        <source>Hledat a nahradit v knihovně…</source>
        <translation>Hľadať a nahradiť v knižnici…</translation>
    </message>
    <message>
        <source>Česká typografie</source>
        <translation>Česká typografia</translation>
    </message>
    <message>
        <source>Kopírovat formátovaný text</source>
        <translation>Kopírovať formátovaný text</translation>
    </message>
    <message>
        <source>Předčítat</source>
        <translation>Predčítať</translation>
    </message>
    <message>
        <source>Označit výběr jako vlastní text</source>
        <translation>Označiť výber ako vlastný text</translation>
    </message>
    <message>
        <source>Zahájit revize</source>
        <translation>Začať revízie</translation>
    </message>
    <message>
        <source>Zamknout list…</source>
        <translation>Zamknúť list…</translation>
    </message>
    <message>
        <source>Zamknout zamčené listy</source>
        <translation>Zamknúť zamknuté listy</translation>
    </message>
    <message>
        <source>Přidat do oblíbených / odebrat</source>
        <translation>Pridať do obľúbených / odobrať</translation>
    </message>
    <message>
        <source>Přesunout do koše</source>
        <translation>Presunúť do koša</translation>
    </message>
    <message>
        <source>Rozdělit list na místě kurzoru</source>
        <translation>Rozdeliť list na mieste kurzora</translation>
    </message>
    <message>
        <source>Připojit následující list</source>
        <translation>Pripojiť nasledujúci list</translation>
    </message>
    <message>
        <source>Posunout list výš</source>
        <translation>Posunúť list vyššie</translation>
    </message>
    <message>
        <source>Posunout list níž</source>
        <translation>Posunúť list nižšie</translation>
    </message>
    <message>
        <source>Tučně</source>
        <translation>Tučné</translation>
    </message>
    <message>
        <source>Kurzíva</source>
        <translation>Kurzíva</translation>
    </message>
    <message>
        <source>Přeškrtnuté</source>
        <translation>Prečiarknuté</translation>
    </message>
    <message>
        <source>Kód</source>
        <translation>Kód</translation>
    </message>
    <message>
        <source>Odkaz</source>
        <translation>Odkaz</translation>
    </message>
    <message>
        <source>Odkaz na list</source>
        <translation>Odkaz na list</translation>
    </message>
    <message>
        <source>Nadpis 1</source>
        <translation>Nadpis 1</translation>
    </message>
    <message>
        <source>Nadpis 2</source>
        <translation>Nadpis 2</translation>
    </message>
    <message>
        <source>Nadpis 3</source>
        <translation>Nadpis 3</translation>
    </message>
    <message>
        <source>Běžný odstavec</source>
        <translation>Bežný odsek</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Komentár</translation>
    </message>
    <message>
        <source>Poznámka pod čarou</source>
        <translation>Poznámka pod čiarou</translation>
    </message>
    <message>
        <source>Citace</source>
        <translation>Citácia</translation>
    </message>
    <message>
        <source>Odrážkový seznam</source>
        <translation>Odrážkový zoznam</translation>
    </message>
    <message>
        <source>Tabulka</source>
        <translation>Tabuľka</translation>
    </message>
    <message>
        <source>Záhlaví YAML (metadata pro web)</source>
        <translation>Hlavička YAML (metadáta pre web)</translation>
    </message>
    <message>
        <source>Režim soustředění</source>
        <translation>Režim sústredenia</translation>
    </message>
    <message>
        <source>Psací stroj</source>
        <translation>Písací stroj</translation>
    </message>
    <message>
        <source>Osnova vedle textu</source>
        <translation>Osnova vedľa textu</translation>
    </message>
    <message>
        <source>Náhled</source>
        <translation>Náhľad</translation>
    </message>
    <message>
        <source>Nástěnka</source>
        <translation>Nástenka</translation>
    </message>
    <message>
        <source>Souvislé čtení skupiny</source>
        <translation>Súvislé čítanie skupiny</translation>
    </message>
    <message>
        <source>Dnešní zápis do deníku</source>
        <translation>Dnešný zápis do denníka</translation>
    </message>
    <message>
        <source>Mapa odkazů</source>
        <translation>Mapa odkazov</translation>
    </message>
    <message>
        <source>Zavřít vedlejší editor</source>
        <translation>Zavrieť vedľajší editor</translation>
    </message>
    <message>
        <source>Stylistická kontrola</source>
        <translation>Štylistická kontrola</translation>
    </message>
    <message>
        <source>Skrývat značky Markdownu</source>
        <translation>Skrývať značky Markdownu</translation>
    </message>
    <message>
        <source>Zvýraznit text od asistenta a vložený</source>
        <translation>Zvýrazniť text od asistenta a vložený</translation>
    </message>
    <message>
        <source>Zobrazit / skrýt nezlomitelné mezery</source>
        <translation>Zobraziť / skryť nezlomiteľné medzery</translation>
    </message>
    <message>
        <source>Přehled</source>
        <translation>Prehľad</translation>
    </message>
    <message>
        <source>Statistiky psaní…</source>
        <translation>Štatistiky písania…</translation>
    </message>
    <message>
        <source>Psací sprint…</source>
        <translation>Písací šprint…</translation>
    </message>
    <message>
        <source>Vyhledat aktualizace…</source>
        <translation>Vyhľadať aktualizácie…</translation>
    </message>
    <message>
        <source>Průvodce Velloraem</source>
        <translation>Sprievodca Vellorou</translation>
    </message>
    <message>
        <source>Nastavení…</source>
        <translation>Nastavenia…</translation>
    </message>
    <message>
        <source>Vlastní motivy…</source>
        <translation>Vlastné motívy…</translation>
    </message>
    <message>
        <source>Zastavit předčítání</source>
        <translation>Zastaviť predčítanie</translation>
    </message>
    <message>
        <source>Ukončit revize (přijmout změny)</source>
        <translation>Ukončiť revízie (prijať zmeny)</translation>
    </message>
    <message>
        <source>Zrušit zámek listu…</source>
        <translation>Zrušiť zámok listu…</translation>
    </message>
    <message>
        <source>Odemknout zamčené listy…</source>
        <translation>Odomknúť zamknuté listy…</translation>
    </message>
    <message>
        <source>Ukončit souvislé čtení</source>
        <translation>Ukončiť súvislé čítanie</translation>
    </message>
    <message>
        <source>Najít v listu…</source>
        <translation>Nájsť v liste…</translation>
    </message>
    <message>
        <source>Najít další</source>
        <translation>Nájsť ďalšie</translation>
    </message>
    <message>
        <source>Najít předchozí</source>
        <translation>Nájsť predchádzajúce</translation>
    </message>
</context>
<context>
    <name>CommentRow</name>
    <message>
        <source>(prázdný komentář)</source>
        <translation>(prázdny komentár)</translation>
    </message>
    <message>
        <source>Odpovědět</source>
        <translation>Odpovedať</translation>
    </message>
    <message>
        <source>Vyřešit</source>
        <translation>Vyriešiť</translation>
    </message>
    <message>
        <source>Odstraní komentář z textu</source>
        <translation>Odstráni komentár z textu</translation>
    </message>
    <message>
        <source>Odpověď</source>
        <translation>Odpoveď</translation>
    </message>
    <message>
        <source>Poslat</source>
        <translation>Poslať</translation>
    </message>
</context>
<context>
    <name>CompositeEditor</name>
    <message>
        <source>Souvislé čtení</source>
        <translation>Súvislé čítanie</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Hotovo</translation>
    </message>
    <message>
        <source>Zpět na jednotlivé listy</source>
        <translation>Späť na jednotlivé listy</translation>
    </message>
    <message>
        <source>Skupina je prázdná</source>
        <translation>Skupina je prázdna</translation>
    </message>
    <message>
        <source>Souvislé čtení spojí všechny listy skupiny v jejich pořadí.</source>
        <translation>Súvislé čítanie spojí všetky listy skupiny v ich poradí.</translation>
    </message>
</context>
<context>
    <name>CompositeSession</name>
    <message>
        <source> · </source>
        <translation> · </translation>
    </message>
    <message>
        <source>Vynecháno, protože text obsahuje znak, kterým souvislé čtení odděluje listy: </source>
        <translation>Vynechané, pretože text obsahuje znak, ktorým súvislé čítanie oddeľuje listy: </translation>
    </message>
</context>
<context>
    <name>ConflictBanner</name>
    <message>
        <source>Tento list byl současně upraven na jiném zařízení.</source>
        <translation>Tento list bol súčasne upravený na inom zariadení.</translation>
    </message>
    <message>
        <source>Porovnat a vyřešit…</source>
        <translation>Porovnať a vyriešiť…</translation>
    </message>
</context>
<context>
    <name>ConflictResolveView</name>
    <message>
        <source>Konflikt verzí</source>
        <translation>Konflikt verzií</translation>
    </message>
    <message>
        <source>Konflikt verzí „</source>
        <translation>Konflikt verzií „</translation>
    </message>
    <message>
        <source>“</source>
        <translation>“</translation>
    </message>
    <message>
        <source>List se změnil na dvou zařízeních zároveň. Vyberte, kterou verzi ponechat – ostatní se uloží do historie verzí, takže o nic nepřijdete.</source>
        <translation>List sa zmenil na dvoch zariadeniach naraz. Vyberte, ktorú verziu ponechať – ostatné sa uložia do histórie verzií, takže o nič neprídete.</translation>
    </message>
    <message>
        <source>Ponechat všechny (ostatní jako nové listy)</source>
        <translation>Ponechať všetky (ostatné ako nové listy)</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Tento počítač</source>
        <translation>Tento počítač</translation>
    </message>
    <message>
        <source> (tento počítač)</source>
        <translation> (tento počítač)</translation>
    </message>
    <message>
        <source>Jiné zařízení</source>
        <translation>Iné zariadenie</translation>
    </message>
    <message>
        <source> · </source>
        <translation> · </translation>
    </message>
    <message>
        <source>Ponechat tuto verzi</source>
        <translation>Ponechať túto verziu</translation>
    </message>
</context>
<context>
    <name>ConflictVersions</name>
    <message>
        <source>Tento počítač</source>
        <translation>Tento počítač</translation>
    </message>
    <message>
        <source>Jiné zařízení</source>
        <translation>Iné zariadenie</translation>
    </message>
</context>
<context>
    <name>CzechProofing</name>
    <message>
        <source>Před „%1“ patří čárka.</source>
        <translation>Pred „%1“ patrí čiarka.</translation>
    </message>
    <message>
        <source>„%1“ → „%2“ (shoda s podmětem, -ly).</source>
        <translation>„%1“ → „%2“ (zhoda s podmetom, -ly).</translation>
    </message>
    <message>
        <source>„%1“ → „%2“ (shoda s podmětem, -li).</source>
        <translation>„%1“ → „%2“ (zhoda s podmetom, -li).</translation>
    </message>
    <message>
        <source>Správně „bychom“ („abychom“, „kdybychom“).</source>
        <translation>Správne „bychom“ („abychom“, „kdybychom“).</translation>
    </message>
    <message>
        <source>Správně „byste“ („abyste“, „kdybyste“).</source>
        <translation>Správne „byste“ („abyste“, „kdybyste“).</translation>
    </message>
    <message>
        <source>Správně „bych“ („abych“, „kdybych“).</source>
        <translation>Správne „bych“ („abych“, „kdybych“).</translation>
    </message>
    <message>
        <source>Správně „bys“ („abys“, „kdybys“).</source>
        <translation>Správne „bys“ („abys“, „kdybys“).</translation>
    </message>
    <message>
        <source>Spisovně „bychom“ („abychom“, „kdybychom“).</source>
        <translation>Spisovne „bychom“ („abychom“, „kdybychom“).</translation>
    </message>
    <message>
        <source>Ve 3. a 6. pádě „mně“ (ke mně, při mně).</source>
        <translation>V 3. a 6. páde „mně“ (ke mně, při mně).</translation>
    </message>
    <message>
        <source>Správně „ke mně“.</source>
        <translation>Správne „ke mně“.</translation>
    </message>
    <message>
        <source>Ve 2. a 4. pádě „mě“ (u mě, pro mě).</source>
        <translation>V 2. a 4. páde „mě“ (u mě, pro mě).</translation>
    </message>
    <message>
        <source>Ve 3. pádě „mně“ (mně se líbí).</source>
        <translation>V 3. páde „mně“ (mně se líbí).</translation>
    </message>
    <message>
        <source>Podmět „my“ (my jsme), „mi“ je „mně“.</source>
        <translation>Podmet „my“ (my jsme), „mi“ je „mně“.</translation>
    </message>
    <message>
        <source>„S sebou“ ve významu „vzít s sebou“.</source>
        <translation>„S sebou“ vo význame „vzít s sebou“.</translation>
    </message>
    <message>
        <source>Správně „s sebou“.</source>
        <translation>Správne „s sebou“.</translation>
    </message>
    <message>
        <source>Film se „zhlédne“ (shlédnout = podívat se shora).</source>
        <translation>Film sa „zhlédne“ (shlédnout = pozrieť sa zhora).</translation>
    </message>
    <message>
        <source>Správně „výjimka“, „výjimečně“.</source>
        <translation>Správne „výjimka“, „výjimečně“.</translation>
    </message>
    <message>
        <source>Správně „standard“, „standardní“.</source>
        <translation>Správne „standard“, „standardní“.</translation>
    </message>
    <message>
        <source>Spisovně „vždyť“.</source>
        <translation>Spisovne „vždyť“.</translation>
    </message>
    <message>
        <source>Správně „jestli“.</source>
        <translation>Správne „jestli“.</translation>
    </message>
    <message>
        <source>Slovo je tu dvakrát.</source>
        <translation>Slovo je tu dvakrát.</translation>
    </message>
</context>
<context>
    <name>DashboardContent</name>
    <message>
        <source>Štítky</source>
        <translation>Štítky</translation>
    </message>
    <message>
        <source>Stav a synopse</source>
        <translation>Stav a synopsa</translation>
    </message>
    <message>
        <source>Kartotéka</source>
        <translation>Kartotéka</translation>
    </message>
    <message>
        <source>Cíl listu</source>
        <translation>Cieľ listu</translation>
    </message>
    <message>
        <source>Statistiky</source>
        <translation>Štatistiky</translation>
    </message>
    <message>
        <source>Slova</source>
        <translation>Slová</translation>
    </message>
    <message>
        <source>Znaky</source>
        <translation>Znaky</translation>
    </message>
    <message>
        <source>Znaky bez mezer</source>
        <translation>Znaky bez medzier</translation>
    </message>
    <message>
        <source>Věty</source>
        <translation>Vety</translation>
    </message>
    <message>
        <source>Odstavce</source>
        <translation>Odseky</translation>
    </message>
    <message>
        <source>Normostrany</source>
        <translation>Normostrany</translation>
    </message>
    <message>
        <source>Doba čtení</source>
        <translation>Čas čítania</translation>
    </message>
    <message>
        <source>Revize</source>
        <translation>Revízie</translation>
    </message>
    <message>
        <source>Historie</source>
        <translation>História</translation>
    </message>
    <message>
        <source>Odkazy</source>
        <translation>Odkazy</translation>
    </message>
    <message>
        <source>Osnova</source>
        <translation>Osnova</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Nadpisy (# Nadpis) se zobrazí zde.</source>
        <translation>Nadpisy (# Nadpis) sa zobrazia tu.</translation>
    </message>
</context>
<context>
    <name>DashboardView</name>
    <message>
        <source>Žádný list</source>
        <translation>Žiadny list</translation>
    </message>
    <message>
        <source>Přehled</source>
        <translation>Prehľad</translation>
    </message>
    <message>
        <source>Poznámky</source>
        <translation>Poznámky</translation>
    </message>
</context>
<context>
    <name>DeviceOwner</name>
    <message>
        <source>hesla zařízení</source>
        <translation>hesla zariadenia</translation>
    </message>
</context>
<context>
    <name>DocConverter</name>
    <message>
        <source>Dokumenty .doc lze načíst jen s nainstalovaným LibreOffice. Uložte dokument ve Wordu jako .docx.</source>
        <translation>Dokumenty .doc možno načítať len s nainštalovaným LibreOffice. Uložte dokument vo Worde ako .docx.</translation>
    </message>
    <message>
        <source>Pracovní složku pro převod nelze vytvořit.</source>
        <translation>Pracovný priečinok na prevod nemožno vytvoriť.</translation>
    </message>
    <message>
        <source>Dokument nelze zkopírovat k převodu.</source>
        <translation>Dokument nemožno skopírovať na prevod.</translation>
    </message>
    <message>
        <source>LibreOffice nelze spustit: %1</source>
        <translation>LibreOffice nemožno spustiť: %1</translation>
    </message>
    <message>
        <source>LibreOffice dokument nepřevedl včas.</source>
        <translation>LibreOffice dokument neprevied včas.</translation>
    </message>
    <message>
        <source>LibreOffice dokument nepřevedl.</source>
        <translation>LibreOffice dokument neprevied.</translation>
    </message>
</context>
<context>
    <name>DocxImportView</name>
    <message>
        <source>Změny z Wordu</source>
        <translation>Zmeny z Wordu</translation>
    </message>
    <message>
        <source>„%1“ → list „%2“</source>
        <translation>„%1“ → list „%2“</translation>
    </message>
    <message>
        <source>Změny</source>
        <translation>Zmeny</translation>
    </message>
    <message>
        <source>Komentáře</source>
        <translation>Komentáre</translation>
    </message>
    <message>
        <source>Od</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>Text dokumentu se s listem shoduje jen z %1 %. Dokument možná patří k jinému listu nebo byl list od odeslání hodně upraven. Dosavadní text listu se před načtením uloží jako verze.</source>
        <translation>Text dokumentu sa s listom zhoduje len z %1 %. Dokument možno patrí k inému listu alebo bol list od odoslania veľmi upravený. Doterajší text listu sa pred načítaním uloží ako verzia.</translation>
    </message>
    <message>
        <source>List už je v režimu revizí – změny z Wordu přibudou k dosavadním a v Přehledu je přijmete nebo vrátíte jednotlivě.</source>
        <translation>List už je v režime revízií – zmeny z Wordu pribudnú k doterajším a v Prehľade ich prijmete alebo vrátite jednotlivo.</translation>
    </message>
    <message>
        <source>List přejde do režimu revizí: změny uvidíte podbarvené a v Přehledu je přijmete nebo vrátíte jednotlivě. Komentáře se vloží jako {&gt;&gt; … &lt;&lt;}.</source>
        <translation>List prejde do režimu revízií: zmeny uvidíte podfarbené a v Prehľade ich prijmete alebo vrátite jednotlivo. Komentáre sa vložia ako {&gt;&gt; … &lt;&lt;}.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Načíst jako revize</source>
        <translation>Načítať ako revízie</translation>
    </message>
    <message>
        <source>%1 (+%2 / −%3 %4)</source>
        <translation>%1 (+%2 / −%3 %4)</translation>
    </message>
</context>
<context>
    <name>DocxReader</name>
    <message>
        <source>Soubor není dokument Word (DOCX).</source>
        <translation>Súbor nie je dokument Word (DOCX).</translation>
    </message>
    <message>
        <source>V dokumentu Word chybí jeho text.</source>
        <translation>V dokumente Word chýba jeho text.</translation>
    </message>
    <message>
        <source>Text dokumentu Word nelze přečíst: %1</source>
        <translation>Text dokumentu Word nemožno prečítať: %1</translation>
    </message>
</context>
<context>
    <name>DocxReview</name>
    <message>
        <source>Soubor nelze otevřít: %1</source>
        <translation>Súbor sa nedá otvoriť: %1</translation>
    </message>
    <message>
        <source>Soubor není dokument Wordu (DOCX).</source>
        <translation>Súbor nie je dokument Wordu (DOCX).</translation>
    </message>
    <message>
        <source>Dokument Wordu nelze načíst: jeho část „%1“ je poškozená nebo větší než %2 MB.</source>
        <translation>Dokument Wordu sa nedá načítať: jeho časť „%1“ je poškodená alebo väčšia ako %2 MB.</translation>
    </message>
    <message>
        <source>Dokument Wordu obsahuje definici typu dokumentu (DTD), kterou Word nikdy nepíše; z bezpečnostních důvodů se nenačte.</source>
        <translation>Dokument Wordu obsahuje definíciu typu dokumentu (DTD), ktorú Word nikdy nepíše; z bezpečnostných dôvodov sa nenačíta.</translation>
    </message>
</context>
<context>
    <name>EditCycleBinding</name>
    <message>
        <source>Doplnit čárku</source>
        <translation>Doplniť čiarku</translation>
    </message>
    <message>
        <source>Opravit na „%1“</source>
        <translation>Opraviť na „%1“</translation>
    </message>
</context>
<context>
    <name>EditorPreviewCard</name>
    <message>
        <source>Náhled textu v editoru</source>
        <translation>Náhľad textu v editore</translation>
    </message>
    <message>
        <source>Kapitola první</source>
        <translation>Kapitola prvá</translation>
    </message>
    <message>
        <source>Byl pozdní večer – první máj. Večerní máj – byl lásky čas. </source>
        <translation>Bol neskorý večer – prvý máj. Večerný máj – bol lásky čas. </translation>
    </message>
    <message>
        <source>Hrdliččin</source>
        <translation>Hrdličkin</translation>
    </message>
    <message>
        <source> zval ku lásce hlas, kde borový zaváněl háj.</source>
        <translation> volal k láske hlas, kde borovicový voňal háj.</translation>
    </message>
    <message>
        <source>Tak jako tak se vracel domů, kde na něj čekal tichý dům a otevřené okno.</source>
        <translation>Tak či tak sa vracal domov, kde naňho čakal tichý dom a otvorené okno.</translation>
    </message>
</context>
<context>
    <name>EditorScreen</name>
    <message>
        <source>Režim soustředění</source>
        <translation>Režim sústredenia</translation>
    </message>
    <message>
        <source>Další akce</source>
        <translation>Ďalšie akcie</translation>
    </message>
    <message>
        <source>Oblíbené, typografie, psací stroj, nástěnka, sprint a motiv</source>
        <translation>Obľúbené, typografia, písací stroj, nástenka, šprint a motív</translation>
    </message>
    <message>
        <source>Přehled</source>
        <translation>Prehľad</translation>
    </message>
    <message>
        <source>Čistý list</source>
        <translation>Čistý list</translation>
    </message>
    <message>
        <source>Vyberte list vlevo, nebo začněte psát nový.</source>
        <translation>Vyberte list vľavo alebo začnite písať nový.</translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation>Nový list</translation>
    </message>
    <message>
        <source>Ctrl+N nový list   ·   Ctrl+O rychle otevřít   ·   Ctrl+Shift+F soustředění</source>
        <translation>Ctrl+N nový list   ·   Ctrl+O rýchlo otvoriť   ·   Ctrl+Shift+F sústredenie</translation>
    </message>
    <message>
        <source>Tento list je v koši.</source>
        <translation>Tento list je v koši.</translation>
    </message>
    <message>
        <source>Obnovit</source>
        <translation>Obnoviť</translation>
    </message>
    <message>
        <source>Revize</source>
        <translation>Revízia</translation>
    </message>
    <message>
        <source>Režim revizí – změny najdete v Přehledu (Ctrl+Shift+R ukončí)</source>
        <translation>Režim revízií – zmeny nájdete v Prehľade (Ctrl+Shift+R ho ukončí)</translation>
    </message>
    <message>
        <source>Odebrat z oblíbených</source>
        <translation>Odobrať z obľúbených</translation>
    </message>
    <message>
        <source>Přidat do oblíbených</source>
        <translation>Pridať do obľúbených</translation>
    </message>
    <message>
        <source>Česká typografie</source>
        <translation>Česká typografia</translation>
    </message>
    <message>
        <source>Osnova vedle textu</source>
        <translation>Osnova vedľa textu</translation>
    </message>
    <message>
        <source>Psací stroj</source>
        <translation>Písací stroj</translation>
    </message>
    <message>
        <source>Skrývat značky Markdownu</source>
        <translation>Skrývať značky Markdownu</translation>
    </message>
    <message>
        <source>Motiv editoru</source>
        <translation>Motív editora</translation>
    </message>
    <message>
        <source>Náhled</source>
        <translation>Náhľad</translation>
    </message>
    <message>
        <source>Nástěnka</source>
        <translation>Nástenka</translation>
    </message>
    <message>
        <source>Náhled bez značek Markdownu</source>
        <translation>Náhľad bez značiek Markdownu</translation>
    </message>
    <message>
        <source>Přehled: cíl, statistiky a osnova</source>
        <translation>Prehľad: cieľ, štatistiky a osnova</translation>
    </message>
</context>
<context>
    <name>EditorSettingsTab</name>
    <message>
        <source>Patkové</source>
        <translation>Pätkové</translation>
    </message>
    <message>
        <source>Bezpatkové</source>
        <translation>Bezpätkové</translation>
    </message>
    <message>
        <source>Neproporcionální</source>
        <translation>Neproporcionálne</translation>
    </message>
    <message>
        <source>Vzhled</source>
        <translation>Vzhľad</translation>
    </message>
    <message>
        <source>Vzhled aplikace</source>
        <translation>Vzhľad aplikácie</translation>
    </message>
    <message>
        <source>Podle systému</source>
        <translation>Podľa systému</translation>
    </message>
    <message>
        <source>Světlý</source>
        <translation>Svetlý</translation>
    </message>
    <message>
        <source>Tmavý</source>
        <translation>Tmavý</translation>
    </message>
    <message>
        <source>Motiv editoru</source>
        <translation>Motív editora</translation>
    </message>
    <message>
        <source>Obarvit podle motivu celé okno</source>
        <translation>Zafarbiť podľa motívu celé okno</translation>
    </message>
    <message>
        <source>Knihovna a seznam listů dostanou odstín papíru motivu (u motivů se světlým nebo tmavým papírem)</source>
        <translation>Knižnica a zoznam listov dostanú odtieň papiera motívu (pri motívoch so svetlým alebo tmavým papierom)</translation>
    </message>
    <message>
        <source>Písmo</source>
        <translation>Písmo</translation>
    </message>
    <message>
        <source>Řádkování</source>
        <translation>Riadkovanie</translation>
    </message>
    <message>
        <source>Zvuk psacího stroje při psaní</source>
        <translation>Zvuk písacieho stroja pri písaní</translation>
    </message>
    <message>
        <source>Velikost písma</source>
        <translation>Veľkosť písma</translation>
    </message>
    <message>
        <source>Šířka řádku</source>
        <translation>Šírka riadku</translation>
    </message>
    <message>
        <source>Sazba</source>
        <translation>Sadzba</translation>
    </message>
    <message>
        <source>Knižní sazba (odsazení prvního řádku místo mezer mezi odstavci)</source>
        <translation>Knižná sadzba (odsadenie prvého riadku namiesto medzier medzi odsekmi)</translation>
    </message>
    <message>
        <source>Zarovnat do bloku</source>
        <translation>Zarovnať do bloku</translation>
    </message>
    <message>
        <source>Dělit slova</source>
        <translation>Deliť slová</translation>
    </message>
    <message>
        <source>Podle jazyka kontroly pravopisu (čeština, slovenština, angličtina)</source>
        <translation>Podľa jazyka kontroly pravopisu (čeština, slovenčina, angličtina)</translation>
    </message>
    <message>
        <source>Soustředění</source>
        <translation>Sústredenie</translation>
    </message>
    <message>
        <source>Režim soustředění zvýrazní</source>
        <translation>Režim sústredenia zvýrazní</translation>
    </message>
    <message>
        <source>Odstavec</source>
        <translation>Odsek</translation>
    </message>
    <message>
        <source>Větu</source>
        <translation>Vetu</translation>
    </message>
    <message>
        <source>Řádek</source>
        <translation>Riadok</translation>
    </message>
    <message>
        <source>Podbarvit řádek s kurzorem</source>
        <translation>Podfarbiť riadok s kurzorom</translation>
    </message>
    <message>
        <source>Psaní</source>
        <translation>Písanie</translation>
    </message>
    <message>
        <source>Při psaní vkládat české uvozovky „ “</source>
        <translation>Pri písaní vkladať české úvodzovky „ “</translation>
    </message>
    <message>
        <source>Párovat závorky a uvozovky, obalovat výběr</source>
        <translation>Párovať zátvorky a úvodzovky, obaľovať výber</translation>
    </message>
    <message>
        <source>Čeština</source>
        <translation>Čeština</translation>
    </message>
    <message>
        <source>Korektor češtiny – čárky, shoda, mě/mně, bychom (podtrhává plnou čarou)</source>
        <translation>Korektor češtiny – čiarky, zhoda, mě/mně, bychom (podčiarkuje plnou čiarou)</translation>
    </message>
    <message>
        <source>Nezlomitelná mezera za předložkami při psaní (v, k, s, z, o, u, a, i)</source>
        <translation>Nezlomiteľná medzera za predložkami pri písaní (v, k, s, z, o, u, a, i)</translation>
    </message>
    <message>
        <source>Zobrazovat nezlomitelné mezery</source>
        <translation>Zobrazovať nezlomiteľné medzery</translation>
    </message>
    <message>
        <source>Kontrola pravopisu</source>
        <translation>Kontrola pravopisu</translation>
    </message>
    <message>
        <source>Slovenština</source>
        <translation>Slovenčina</translation>
    </message>
    <message>
        <source>Angličtina</source>
        <translation>Angličtina</translation>
    </message>
    <message>
        <source>Rozpoznat automaticky</source>
        <translation>Rozpoznať automaticky</translation>
    </message>
    <message>
        <source>Vlastní motivy…</source>
        <translation>Vlastné motívy…</translation>
    </message>
</context>
<context>
    <name>EntityKind</name>
    <message>
        <source>Postava</source>
        <translation>Postava</translation>
    </message>
    <message>
        <source>Postavy</source>
        <translation>Postavy</translation>
    </message>
    <message>
        <source>Místo</source>
        <translation>Miesto</translation>
    </message>
    <message>
        <source>Místa</source>
        <translation>Miesta</translation>
    </message>
</context>
<context>
    <name>EntitySection</name>
    <message>
        <source>Typ listu</source>
        <translation>Typ listu</translation>
    </message>
    <message>
        <source>Běžný list</source>
        <translation>Bežný list</translation>
    </message>
    <message>
        <source>Z listu můžete udělat kartu postavy nebo místa – Vellora pak najde všechny její výskyty a jméno v textu jemně podtrhne.</source>
        <translation>Z listu môžete urobiť kartu postavy alebo miesta – Vellora potom nájde všetky jej výskyty a meno v texte jemne podčiarkne.</translation>
    </message>
    <message>
        <source>Další tvary jména</source>
        <translation>Ďalšie tvary mena</translation>
    </message>
    <message>
        <source>Oddělené čárkou, např. Jana, Janě</source>
        <translation>Oddelené čiarkou, napr. Jana, Jane</translation>
    </message>
    <message>
        <source>%1 „%2“ se zatím v jiných listech nevyskytuje. Běžné české tvary jména se hledají samy, neobvyklé doplňte výše.</source>
        <translation>%1 „%2“ sa zatiaľ v iných listoch nevyskytuje. Bežné tvary mena sa hľadajú samy, nezvyčajné doplňte vyššie.</translation>
    </message>
    <message>
        <source>Výskyty (%1× %2)</source>
        <translation>Výskyty (%1× %2)</translation>
    </message>
    <message>
        <source>Doplnit kartu postavy z textu…</source>
        <translation>Doplniť kartu postavy z textu…</translation>
    </message>
    <message>
        <source>Doplnit kartu místa z textu…</source>
        <translation>Doplniť kartu miesta z textu…</translation>
    </message>
    <message>
        <source>Claude projde výskyty v knize a sestaví kartu (vzhled, povaha, vztahy, fakta, rozpory)</source>
        <translation>Claude prejde výskyty v knihe a zostaví kartu (vzhľad, povaha, vzťahy, fakty, rozpory)</translation>
    </message>
</context>
<context>
    <name>EpubValidator</name>
    <message>
        <source>Soubor „mimetype“ není první v archivu.</source>
        <translation>Súbor „mimetype“ nie je prvý v archíve.</translation>
    </message>
    <message>
        <source>Soubor „mimetype“ je komprimovaný.</source>
        <translation>Súbor „mimetype“ je komprimovaný.</translation>
    </message>
    <message>
        <source>Soubor nejde přečíst.</source>
        <translation>Súbor sa nedá prečítať.</translation>
    </message>
    <message>
        <source>Obsah „mimetype“ musí být přesně application/epub+zip.</source>
        <translation>Obsah „mimetype“ musí byť presne application/epub+zip.</translation>
    </message>
    <message>
        <source>Chybí META-INF/container.xml.</source>
        <translation>Chýba META-INF/container.xml.</translation>
    </message>
    <message>
        <source>Chybí balíček %1.</source>
        <translation>Chýba balík %1.</translation>
    </message>
    <message>
        <source>%1 není platné XML.</source>
        <translation>%1 nie je platné XML.</translation>
    </message>
    <message>
        <source>identifikátor</source>
        <translation>identifikátor</translation>
    </message>
    <message>
        <source>název</source>
        <translation>názov</translation>
    </message>
    <message>
        <source>jazyk</source>
        <translation>jazyk</translation>
    </message>
    <message>
        <source>V metadatech chybí %1 (%2).</source>
        <translation>V metadátach chýba %1 (%2).</translation>
    </message>
    <message>
        <source>V metadatech chybí dcterms:modified.</source>
        <translation>V metadátach chýba dcterms:modified.</translation>
    </message>
    <message>
        <source>Identifikátor „%1“ je v balíčku dvakrát.</source>
        <translation>Identifikátor „%1“ je v balíku dvakrát.</translation>
    </message>
    <message>
        <source>Soubor %1 z balíčku chybí.</source>
        <translation>Súbor %1 z balíka chýba.</translation>
    </message>
    <message>
        <source>%1 není platné XHTML.</source>
        <translation>%1 nie je platné XHTML.</translation>
    </message>
    <message>
        <source>Chybí obsah (nav.xhtml s properties=&quot;nav&quot;).</source>
        <translation>Chýba obsah (nav.xhtml s properties=&quot;nav&quot;).</translation>
    </message>
    <message>
        <source>Pořadí čtení odkazuje na neexistující „%1“.</source>
        <translation>Poradie čítania odkazuje na neexistujúce „%1“.</translation>
    </message>
</context>
<context>
    <name>ExportMenu</name>
    <message>
        <source>Exportovat</source>
        <translation>Exportovať</translation>
    </message>
    <message>
        <source>Exportovat list</source>
        <translation>Exportovať list</translation>
    </message>
    <message>
        <source>Normostrana (PDF)…</source>
        <translation>Normostrana (PDF)…</translation>
    </message>
    <message>
        <source>Tisk…</source>
        <translation>Tlač…</translation>
    </message>
    <message>
        <source>Kopírovat formátovaný text</source>
        <translation>Kopírovať formátovaný text</translation>
    </message>
    <message>
        <source>Markdown pro web (Hugo, Jekyll, Astro)…</source>
        <translation>Markdown pre web (Hugo, Jekyll, Astro)…</translation>
    </message>
    <message>
        <source>Word pro redakci (změny a komentáře)…</source>
        <translation>Word pre redakciu (zmeny a komentáre)…</translation>
    </message>
</context>
<context>
    <name>ExportRunner</name>
    <message>
        <source>Exportovat</source>
        <translation>Exportovať</translation>
    </message>
    <message>
        <source>Vyberte složku pro Markdown s metadaty (Hugo: content/posts, Jekyll: _posts, Astro: src/content/blog).</source>
        <translation>Vyberte priečinok pre Markdown s metadátami (Hugo: content/posts, Jekyll: _posts, Astro: src/content/blog).</translation>
    </message>
    <message>
        <source>Exportovat sem</source>
        <translation>Exportovať sem</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Zobraziť v správcovi súborov</translation>
    </message>
    <message>
        <source>Exportuji…</source>
        <translation>Exportujem…</translation>
    </message>
    <message>
        <source> – pro redakci</source>
        <translation> – pre redakciu</translation>
    </message>
    <message>
        <source>Exportováno %1 %2</source>
        <translation>Exportované: %1 %2</translation>
    </message>
    <message>
        <source>Obrázky (%1) jsou ve složce „images“ – přesuňte ji do static/ (Hugo), public/ (Astro) nebo do kořene webu (Jekyll).</source>
        <translation>Obrázky (%1) sú v priečinku „images“ – presuňte ho do static/ (Hugo), public/ (Astro) alebo do koreňa webu (Jekyll).</translation>
    </message>
    <message>
        <source>Odkazy mezi listy [[…]] vedou na /adresa-clanku/.</source>
        <translation>Odkazy medzi listami [[…]] vedú na /adresa-clanku/.</translation>
    </message>
</context>
<context>
    <name>ExportSettingsSection</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Pevné mezery podle českých pravidel (v, k, s, z, čísla s jednotkami, data, tituly)</source>
        <translation>Pevné medzery podľa českých pravidiel (v, k, s, z, čísla s jednotkami, dátumy, tituly)</translation>
    </message>
    <message>
        <source>Na konci řádku nezůstane „v“, „k“, „s“…, číslo se neoddělí od jednotky ani datum od roku. Text listu se nemění.</source>
        <translation>Na konci riadku nezostane „v“, „k“, „s“…, číslo sa neoddelí od jednotky ani dátum od roku. Text listu sa nemení.</translation>
    </message>
    <message>
        <source>Styl určuje písmo, sazbu, papír a okraje pro PDF, DOCX, EPUB, HTML i tisk. Normostrana má vlastní pevný vzhled.</source>
        <translation>Štýl určuje písmo, sadzbu, papier a okraje pre PDF, DOCX, EPUB, HTML aj tlač. Normostrana má vlastný pevný vzhľad.</translation>
    </message>
</context>
<context>
    <name>ExportStyle</name>
    <message>
        <source>Kniha</source>
        <translation>Kniha</translation>
    </message>
    <message>
        <source>Vellora pro nakladatele</source>
        <translation>Vellora pre vydavateľa</translation>
    </message>
    <message>
        <source>Kniha A5</source>
        <translation>Kniha A5</translation>
    </message>
    <message>
        <source>Moderní</source>
        <translation>Moderný</translation>
    </message>
</context>
<context>
    <name>ExportStylePicker</name>
    <message>
        <source>Styl exportu</source>
        <translation>Štýl exportu</translation>
    </message>
    <message>
        <source>Upravit styly…</source>
        <translation>Upraviť štýly…</translation>
    </message>
</context>
<context>
    <name>ExportStylesWindow</name>
    <message>
        <source> (vlastní)</source>
        <translation> (vlastný)</translation>
    </message>
    <message>
        <source>Velikost %1 b.</source>
        <translation>Veľkosť %1 b.</translation>
    </message>
    <message>
        <source>Řádkování %1</source>
        <translation>Riadkovanie %1</translation>
    </message>
    <message>
        <source>Velikost %1 %</source>
        <translation>Veľkosť %1 %</translation>
    </message>
    <message>
        <source>Okraje %1 mm</source>
        <translation>Okraje %1 mm</translation>
    </message>
    <message>
        <source>Styly exportu</source>
        <translation>Štýly exportu</translation>
    </message>
    <message>
        <source>Nový styl podle vybraného</source>
        <translation>Nový štýl podľa vybraného</translation>
    </message>
    <message>
        <source>Smazat vlastní styl</source>
        <translation>Zmazať vlastný štýl</translation>
    </message>
    <message>
        <source>Použít pro export</source>
        <translation>Použiť na export</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Hotovo</translation>
    </message>
    <message>
        <source>Vestavěný styl nejde měnit. Tlačítkem %1 vlevo dole z něj vytvoříte vlastní.</source>
        <translation>Vstavaný štýl nemožno meniť. Tlačidlom %1 vľavo dole z neho vytvoríte vlastný.</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Názov</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Písmo</source>
        <translation>Písmo</translation>
    </message>
    <message>
        <source>Zarovnat do bloku</source>
        <translation>Zarovnať do bloku</translation>
    </message>
    <message>
        <source>Odsadit první řádek odstavce</source>
        <translation>Odsadiť prvý riadok odseku</translation>
    </message>
    <message>
        <source>Nadpisy</source>
        <translation>Nadpisy</translation>
    </message>
    <message>
        <source>Jako text</source>
        <translation>Ako text</translation>
    </message>
    <message>
        <source>Bezpatkové</source>
        <translation>Bezpätkové</translation>
    </message>
    <message>
        <source>Písmo nadpisů</source>
        <translation>Písmo nadpisov</translation>
    </message>
    <message>
        <source>Na střed</source>
        <translation>Na stred</translation>
    </message>
    <message>
        <source>Stránka (PDF, DOCX, tisk)</source>
        <translation>Strana (PDF, DOCX, tlač)</translation>
    </message>
    <message>
        <source>Papír</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Číslovat strany</source>
        <translation>Číslovať strany</translation>
    </message>
    <message>
        <source>Vestavěné</source>
        <translation>Vstavané</translation>
    </message>
    <message>
        <source>Vlastní</source>
        <translation>Vlastné</translation>
    </message>
    <message>
        <source>Tento styl se používá pro export.</source>
        <translation>Tento štýl sa používa na export.</translation>
    </message>
</context>
<context>
    <name>Exporter</name>
    <message>
        <source>Word (.docx)</source>
        <translation>Word (.docx)</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>E-kniha (.epub)</source>
        <translation>E-kniha (.epub)</translation>
    </message>
    <message>
        <source>Webová stránka (.html)</source>
        <translation>Webová stránka (.html)</translation>
    </message>
    <message>
        <source>Markdown (.md)</source>
        <translation>Markdown (.md)</translation>
    </message>
    <message>
        <source>Prostý text (.txt)</source>
        <translation>Obyčajný text (.txt)</translation>
    </message>
    <message>
        <source>obrázek</source>
        <translation>obrázok</translation>
    </message>
    <message>
        <source>Export se nepodařil (%1).</source>
        <translation>Export sa nepodaril (%1).</translation>
    </message>
    <message>
        <source>Tiskové PDF „%1“ se nepodařilo vytvořit: %2.</source>
        <translation>Tlačové PDF „%1“ sa nepodarilo vytvoriť: %2.</translation>
    </message>
    <message>
        <source>Část textu se nepodařilo rozložit do stránek; soubor by nebyl úplný.</source>
        <translation>Časť textu sa nepodarilo rozložiť do strán; súbor by nebol úplný.</translation>
    </message>
    <message>
        <source>Text by zabral víc než %1 stran; tolik stran jeden soubor nepojme.</source>
        <translation>Text by zabral viac ako %1 strán; toľko strán jeden súbor nepojme.</translation>
    </message>
    <message>
        <source>Obrázek</source>
        <translation>Obrázok</translation>
    </message>
    <message>
        <source>Poznámky</source>
        <translation>Poznámky</translation>
    </message>
    <message>
        <source>PDF se nepodařilo zapsat do „%1“: %2</source>
        <translation>PDF sa nepodarilo zapísať do „%1“: %2</translation>
    </message>
    <message>
        <source>Soubor „%1“ nejde uložit: %2</source>
        <translation>Súbor „%1“ nemožno uložiť: %2</translation>
    </message>
    <message>
        <source>E-kniha je v pořádku</source>
        <translation>E-kniha je v poriadku</translation>
    </message>
    <message>
        <source>Struktura EPUB 3 prošla kontrolou (archiv, balíček, metadata, obsah, XHTML, obálka). Pro úplné ověření podle norem můžete soubor ještě projít nástrojem EPUBCheck.</source>
        <translation>Štruktúra EPUB 3 prešla kontrolou (archív, balík, metadáta, obsah, XHTML, obálka). Na úplné overenie podľa noriem môžete súbor ešte skontrolovať nástrojom EPUBCheck.</translation>
    </message>
    <message>
        <source>Struktura EPUB 3 prošla kontrolou (archiv, balíček, metadata, obsah, XHTML). Pro úplné ověření podle norem můžete soubor ještě projít nástrojem EPUBCheck.</source>
        <translation>Štruktúra EPUB 3 prešla kontrolou (archív, balík, metadáta, obsah, XHTML). Na úplné overenie podľa noriem môžete súbor ešte skontrolovať nástrojom EPUBCheck.</translation>
    </message>
    <message>
        <source>E-kniha má %1 %2</source>
        <translation>E-kniha má %1 %2</translation>
    </message>
    <message>
        <source>Obálku „%1“ nejde použít: není to obrázek JPG ani PNG.</source>
        <translation>Obálku „%1“ nemožno použiť: nie je to obrázok JPG ani PNG.</translation>
    </message>
    <message>
        <source>E-knihu nejde uložit do „%1“: %2</source>
        <translation>E-knihu nemožno uložiť do „%1“: %2</translation>
    </message>
    <message>
        <source>složku nejde vytvořit</source>
        <translation>priečinok nemožno vytvoriť</translation>
    </message>
    <message>
        <source>leží mimo zvolenou složku</source>
        <translation>leží mimo zvoleného priečinka</translation>
    </message>
    <message>
        <source>Tiskové PDF nelze vytvořit: %1.</source>
        <translation>Tlačové PDF nemožno vytvoriť: %1.</translation>
    </message>
</context>
<context>
    <name>Extras</name>
    <message>
        <source>chybí modul %1</source>
        <translation>chýba modul %1</translation>
    </message>
    <message>
        <source>modul %1 nelze načíst (%2)</source>
        <translation>modul %1 nemožno načítať (%2)</translation>
    </message>
    <message>
        <source>modul %1 nepatří k této verzi programu</source>
        <translation>modul %1 nepatrí k tejto verzii programu</translation>
    </message>
</context>
<context>
    <name>FileManager</name>
    <message>
        <source>Složku nelze otevřít: v systému není nastaven žádný správce souborů.</source>
        <translation>Priečinok nemožno otvoriť: v systéme nie je nastavený žiadny správca súborov.</translation>
    </message>
</context>
<context>
    <name>FileTags</name>
    <message>
        <source>štítek „%1“ obsahuje čárku</source>
        <translation>štítok „%1“ obsahuje čiarku</translation>
    </message>
    <message>
        <source>tento souborový systém štítky neukládá</source>
        <translation>tento súborový systém štítky neukladá</translation>
    </message>
    <message>
        <source>Štítky nelze uložit: </source>
        <translation>Štítky nemožno uložiť: </translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Najít v listu</source>
        <translation>Nájsť v liste</translation>
    </message>
    <message>
        <source>Předchozí shoda (Shift+Enter)</source>
        <translation>Predchádzajúca zhoda (Shift+Enter)</translation>
    </message>
    <message>
        <source>Další shoda (Enter)</source>
        <translation>Ďalšia zhoda (Enter)</translation>
    </message>
    <message>
        <source>Rozlišovat velká a malá písmena</source>
        <translation>Rozlišovať veľké a malé písmená</translation>
    </message>
    <message>
        <source>Zavřít hledání (Esc)</source>
        <translation>Zavrieť hľadanie (Esc)</translation>
    </message>
    <message>
        <source>Nahradit za</source>
        <translation>Nahradiť za</translation>
    </message>
    <message>
        <source>Nahradit</source>
        <translation>Nahradiť</translation>
    </message>
    <message>
        <source>Nahradit vše</source>
        <translation>Nahradiť všetko</translation>
    </message>
    <message>
        <source>Nahrazeno: %1</source>
        <translation>Nahradené: %1</translation>
    </message>
    <message>
        <source>Nenalezeno</source>
        <translation>Nenájdené</translation>
    </message>
    <message>
        <source>%1 z %2</source>
        <translation>%1 z %2</translation>
    </message>
    <message>
        <source>Shod: %1</source>
        <translation>Zhôd: %1</translation>
    </message>
</context>
<context>
    <name>FindReplaceView</name>
    <message>
        <source>Nahradit v listu</source>
        <translation>Nahradiť v liste</translation>
    </message>
    <message>
        <source>Hledat a nahradit v knihovně</source>
        <translation>Hľadať a nahradiť v knižnici</translation>
    </message>
    <message>
        <source>Hledat v celé knihovně</source>
        <translation>Hľadať v celej knižnici</translation>
    </message>
    <message>
        <source>Nahradit za</source>
        <translation>Nahradiť za</translation>
    </message>
    <message>
        <source>Rozlišovat velká a malá písmena</source>
        <translation>Rozlišovať veľké a malé písmená</translation>
    </message>
    <message>
        <source>Celá slova</source>
        <translation>Celé slová</translation>
    </message>
    <message>
        <source>Jen ve skupině „%1“</source>
        <translation>Len v skupine „%1“</translation>
    </message>
    <message>
        <source>Hledání v knihovně</source>
        <translation>Hľadanie v knižnici</translation>
    </message>
    <message>
        <source>Prohledá text všech listů. Kliknutím na výsledek ho otevřete.</source>
        <translation>Prehľadá text všetkých listov. Kliknutím na výsledok ho otvoríte.</translation>
    </message>
    <message>
        <source>Zkontrolujte pravopis nebo zkuste jiné hledání.</source>
        <translation>Skontrolujte pravopis alebo skúste iné hľadanie.</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Nahradit vše…</source>
        <translation>Nahradiť všetko…</translation>
    </message>
    <message>
        <source>Žádné výsledky pro „%1“</source>
        <translation>Žiadne výsledky pre „%1“</translation>
    </message>
    <message>
        <source>Nahrazeno %1. Původní znění je v historii verzí.</source>
        <translation>Nahradené %1. Pôvodné znenie je v histórii verzií.</translation>
    </message>
    <message>
        <source>„%1“ → „%2“ %3. Před změnou se každý list uloží do historie verzí, takže změnu půjde vrátit.</source>
        <translation>„%1“ → „%2“ %3. Pred zmenou sa každý list uloží do histórie verzií, takže zmenu bude možné vrátiť.</translation>
    </message>
    <message>
        <source>Nahradit vše?</source>
        <translation>Nahradiť všetko?</translation>
    </message>
    <message>
        <source>Nahradit %1 %2</source>
        <translation>Nahradiť %1 %2</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Nahrazuji…</source>
        <translation>Nahrádzam…</translation>
    </message>
</context>
<context>
    <name>GhostAPI</name>
    <message>
        <source>Admin API klíč Ghostu má tvar id:tajemství (najdete ho v Settings → Integrations).</source>
        <translation>Admin API kľúč Ghostu má tvar id:tajomstvo (nájdete ho v Settings → Integrations).</translation>
    </message>
    <message>
        <source>Ghost vrátil nečekanou odpověď.</source>
        <translation>Ghost vrátil neočakávanú odpoveď.</translation>
    </message>
</context>
<context>
    <name>GlobalHotKeySettings</name>
    <message>
        <source>Globální zkratka Ctrl+Alt+Super+N (funguje v každé aplikaci)</source>
        <translation>Globálna skratka Ctrl+Alt+Super+N (funguje v každej aplikácii)</translation>
    </message>
    <message>
        <source>Zkratku Ctrl+Alt+Super+N už používá jiná aplikace, proto ji Vellora nemůže zachytit.</source>
        <translation>Skratku Ctrl+Alt+Super+N už používa iná aplikácia, preto ju Vellora nemôže zachytiť.</translation>
    </message>
    <message>
        <source>Globální zkratka tu není k dispozici: Vellora ji umí zachytit jen v sezení X11, ne ve Waylandu.</source>
        <translation>Globálna skratka tu nie je k dispozícii: Vellora ju vie zachytiť len v relácii X11, nie vo Waylande.</translation>
    </message>
</context>
<context>
    <name>GoalPlan</name>
    <message>
        <source>Cíl splněn (termín %1).</source>
        <translation>Cieľ splnený (termín %1).</translation>
    </message>
    <message>
        <source>Za poslední dva týdny jste nepsali – s plánem začněte dnes.</source>
        <translation>Za posledné dva týždne ste nepísali – s plánom začnite dnes.</translation>
    </message>
    <message>
        <source> – přesně v termín.</source>
        <translation> – presne v termíne.</translation>
    </message>
    <message>
        <source> – %1 před termínem.</source>
        <translation> – %1 pred termínom.</translation>
    </message>
    <message>
        <source> – %1 po termínu.</source>
        <translation> – %1 po termíne.</translation>
    </message>
    <message>
        <source>Termín %1 už uplynul – %2.</source>
        <translation>Termín %1 už uplynul – %2.</translation>
    </message>
    <message>
        <source>Do %1 zbývá %2 – to je %3 %4 denně.</source>
        <translation>Do %1 zostáva %2 – to je %3 %4 denne.</translation>
    </message>
    <message>
        <source>Při současném tempu (%1 %2 denně) skončíte %3</source>
        <translation>Pri súčasnom tempe (%1 %2 denne) skončíte %3</translation>
    </message>
</context>
<context>
    <name>GoalReminders</name>
    <message>
        <source>%1: čas psát</source>
        <translation>%1: čas písať</translation>
    </message>
    <message>
        <source>Do dnešního plánu %1.</source>
        <translation>Do dnešného plánu %1.</translation>
    </message>
    <message>
        <source>Plán na dnešek: %1 %2, aby %3 byl hotový v termínu.</source>
        <translation>Plán na dnes: %1 %2, aby %3 bol hotový v termíne.</translation>
    </message>
</context>
<context>
    <name>GroupAnalysis</name>
    <message>
        <source>LIX %1 · %2</source>
        <translation>LIX %1 · %2</translation>
    </message>
    <message>
        <source>%1 %2 · věta %3 slova · dialogy %4 %</source>
        <translation>%1 %2 · veta %3 slova · dialógy %4 %</translation>
    </message>
</context>
<context>
    <name>GroupAnalysisView</name>
    <message>
        <source>Rozbor textu</source>
        <translation>Rozbor textu</translation>
    </message>
    <message>
        <source>Počítám…</source>
        <translation>Počítam…</translation>
    </message>
    <message>
        <source>Kapitola</source>
        <translation>Kapitola</translation>
    </message>
    <message>
        <source>Slova</source>
        <translation>Slová</translation>
    </message>
    <message>
        <source>Věta</source>
        <translation>Veta</translation>
    </message>
    <message>
        <source>LIX</source>
        <translation>LIX</translation>
    </message>
    <message>
        <source>Dialogy</source>
        <translation>Dialógy</translation>
    </message>
    <message>
        <source>Korektor</source>
        <translation>Korektor</translation>
    </message>
    <message>
        <source>Styl</source>
        <translation>Štýl</translation>
    </message>
    <message>
        <source>Skupina je prázdná</source>
        <translation>Skupina je prázdna</translation>
    </message>
    <message>
        <source>Korektor: čárky a tvary. Styl: kancelářština, anglicismy, vata. Kapitolu otevřete kliknutím.</source>
        <translation>Korektor: čiarky a tvary. Štýl: úradnícky jazyk, anglicizmy, vata. Kapitolu otvoríte kliknutím.</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
</context>
<context>
    <name>GroupAppearancePicker</name>
    <message>
        <source>Výchozí</source>
        <translation>Predvolené</translation>
    </message>
    <message>
        <source>Barva</source>
        <translation>Farba</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>Ikona</translation>
    </message>
    <message>
        <source>Emoji</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>Jiné emoji</source>
        <translation>Iné emoji</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Hotovo</translation>
    </message>
</context>
<context>
    <name>GroupGoalEditor</name>
    <message>
        <source>Cíl skupiny „%1“</source>
        <translation>Cieľ skupiny „%1“</translation>
    </message>
    <message>
        <source>Napsáno</source>
        <translation>Napísané</translation>
    </message>
    <message>
        <source>Cíl (počet slov)</source>
        <translation>Cieľ (počet slov)</translation>
    </message>
    <message>
        <source>Termín</source>
        <translation>Termín</translation>
    </message>
    <message>
        <source>Dokončit do</source>
        <translation>Dokončiť do</translation>
    </message>
    <message>
        <source>Připomenout, když dnešní plán nebude splněný</source>
        <translation>Pripomenúť, keď dnešný plán nebude splnený</translation>
    </message>
    <message>
        <source>V</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Odebrat cíl</source>
        <translation>Odobrať cieľ</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Uložiť</translation>
    </message>
</context>
<context>
    <name>GroupGoalSection</name>
    <message>
        <source>Upravit cíl skupiny</source>
        <translation>Upraviť cieľ skupiny</translation>
    </message>
    <message>
        <source>Nastavit cíl skupiny „%1“</source>
        <translation>Nastaviť cieľ skupiny „%1“</translation>
    </message>
    <message>
        <source>%1 / %2 %3 · %4 %</source>
        <translation>%1 / %2 %3 · %4 %</translation>
    </message>
    <message>
        <source>Dnešní plán splněn (%1 %2).</source>
        <translation>Dnešný plán splnený (%1 %2).</translation>
    </message>
    <message>
        <source>Dnes %1 z %2 %3 podle plánu.</source>
        <translation>Dnes %1 z %2 %3 podľa plánu.</translation>
    </message>
</context>
<context>
    <name>GroupMenuItems</name>
    <message>
        <source>Přejmenovat…</source>
        <translation>Premenovať…</translation>
    </message>
    <message>
        <source>Nová podskupina</source>
        <translation>Nová podskupina</translation>
    </message>
    <message>
        <source>Ikona a barva…</source>
        <translation>Ikona a farba…</translation>
    </message>
    <message>
        <source>Cíl skupiny…</source>
        <translation>Cieľ skupiny…</translation>
    </message>
    <message>
        <source>Exportovat jako knihu…</source>
        <translation>Exportovať ako knihu…</translation>
    </message>
    <message>
        <source>Rozbor textu…</source>
        <translation>Rozbor textu…</translation>
    </message>
    <message>
        <source>Kontrola návaznosti…</source>
        <translation>Kontrola nadväznosti…</translation>
    </message>
    <message>
        <source>Napsat synopse kapitol…</source>
        <translation>Napísať synopsy kapitol…</translation>
    </message>
    <message>
        <source>Zrušit zámek skupiny…</source>
        <translation>Zrušiť zámok skupiny…</translation>
    </message>
    <message>
        <source>Zamknout skupinu…</source>
        <translation>Zamknúť skupinu…</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Zobraziť v správcovi súborov</translation>
    </message>
    <message>
        <source>Smazat skupinu</source>
        <translation>Zmazať skupinu</translation>
    </message>
</context>
<context>
    <name>GroupPalette</name>
    <message>
        <source>Červená</source>
        <translation>Červená</translation>
    </message>
    <message>
        <source>Oranžová</source>
        <translation>Oranžová</translation>
    </message>
    <message>
        <source>Žlutá</source>
        <translation>Žltá</translation>
    </message>
    <message>
        <source>Zelená</source>
        <translation>Zelená</translation>
    </message>
    <message>
        <source>Mátová</source>
        <translation>Mätová</translation>
    </message>
    <message>
        <source>Modrá</source>
        <translation>Modrá</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Fialová</source>
        <translation>Fialová</translation>
    </message>
    <message>
        <source>Růžová</source>
        <translation>Ružová</translation>
    </message>
    <message>
        <source>Hnědá</source>
        <translation>Hnedá</translation>
    </message>
    <message>
        <source>Šedá</source>
        <translation>Sivá</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>certifikát webu si podepsal web sám, není důvěryhodný</source>
        <translation>certifikát si web podpísal sám, nie je dôveryhodný</translation>
    </message>
    <message>
        <source>vydavatel certifikátu webu není mezi důvěryhodnými</source>
        <translation>vydavateľ certifikátu webu nie je medzi dôveryhodnými</translation>
    </message>
    <message>
        <source>platnost certifikátu webu skončila</source>
        <translation>platnosť certifikátu webu skončila</translation>
    </message>
    <message>
        <source>certifikát webu ještě neplatí</source>
        <translation>certifikát webu ešte neplatí</translation>
    </message>
    <message>
        <source>certifikát webu byl zneplatněn</source>
        <translation>certifikát webu bol zneplatnený</translation>
    </message>
    <message>
        <source>certifikát webu nepatří adrese %1</source>
        <translation>certifikát webu nepatrí adrese %1</translation>
    </message>
    <message>
        <source>certifikát webu není důvěryhodný (%1)</source>
        <translation>certifikát webu nie je dôveryhodný (%1)</translation>
    </message>
    <message>
        <source>web poslal příliš dlouhé hlavičky odpovědi</source>
        <translation>web poslal príliš dlhé hlavičky odpovede</translation>
    </message>
    <message>
        <source>web neodpověděl srozumitelně (HTTP)</source>
        <translation>web neodpovedal zrozumiteľne (HTTP)</translation>
    </message>
    <message>
        <source>odpověď webu je větší než %1 MB</source>
        <translation>odpoveď webu je väčšia ako %1 MB</translation>
    </message>
    <message>
        <source>server neodpověděl včas</source>
        <translation>server neodpovedal včas</translation>
    </message>
    <message>
        <source>adresa není platná</source>
        <translation>adresa nie je platná</translation>
    </message>
    <message>
        <source>nešifrované spojení (http) je dovolené jen s tímto počítačem</source>
        <translation>nešifrované spojenie (http) je povolené len s týmto počítačom</translation>
    </message>
    <message>
        <source>požadavek nejde odeslat</source>
        <translation>požiadavku nemožno odoslať</translation>
    </message>
    <message>
        <source>zabezpečené spojení se nepodařilo navázat (%1)</source>
        <translation>zabezpečené spojenie sa nepodarilo nadviazať (%1)</translation>
    </message>
    <message>
        <source>adresu %1 nejde najít</source>
        <translation>adresu %1 nemožno nájsť</translation>
    </message>
    <message>
        <source>proxy server nejde najít</source>
        <translation>proxy server nemožno nájsť</translation>
    </message>
    <message>
        <source>spojení bylo odmítnuto</source>
        <translation>spojenie bolo odmietnuté</translation>
    </message>
    <message>
        <source>web ukončil spojení před koncem odpovědi</source>
        <translation>web ukončil spojenie pred koncom odpovede</translation>
    </message>
    <message>
        <source>proxy server spojení nepropustil (%1)</source>
        <translation>proxy server spojenie neprepustil (%1)</translation>
    </message>
</context>
<context>
    <name>ImageFolder</name>
    <message>
        <source>obrázek</source>
        <translation>obrázok</translation>
    </message>
</context>
<context>
    <name>ImportItemDialog</name>
    <message>
        <source>Importovat</source>
        <translation>Importovať</translation>
    </message>
    <message>
        <source>Dokumenty Word, RTF, texty a Markdown, projekt Scrivener (.scriv) nebo složka s listy Ulyssesu</source>
        <translation>Dokumenty Word, RTF, texty a Markdown, projekt Scrivener (.scriv) alebo priečinok s listami Ulyssesu</translation>
    </message>
</context>
<context>
    <name>ImportRunner</name>
    <message>
        <source>Importuji…</source>
        <translation>Importujem…</translation>
    </message>
    <message>
        <source>Importuji %1…</source>
        <translation>Importujem %1…</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>Importer</name>
    <message>
        <source>Soubor není text v kódování UTF-8 ani Windows-1250.</source>
        <translation>Súbor nie je text v kódovaní UTF-8 ani Windows-1250.</translation>
    </message>
    <message>
        <source>Nepodporovaný formát.</source>
        <translation>Nepodporovaný formát.</translation>
    </message>
    <message>
        <source>Projekt nelze otevřít.</source>
        <translation>Projekt nemožno otvoriť.</translation>
    </message>
    <message>
        <source>V projektu chybí soubor .scrivx.</source>
        <translation>V projekte chýba súbor .scrivx.</translation>
    </message>
    <message>
        <source>Ve složce nejsou listy Ulyssesu ani jiné podporované soubory.</source>
        <translation>V priečinku nie sú listy Ulyssesu ani iné podporované súbory.</translation>
    </message>
    <message>
        <source>Nic se neimportovalo</source>
        <translation>Nič sa neimportovalo</translation>
    </message>
    <message>
        <source>Importováno: %1 %2</source>
        <translation>Importované: %1 %2</translation>
    </message>
    <message>
        <source>Některé soubory se nepodařilo načíst:</source>
        <translation>Niektoré súbory sa nepodarilo načítať:</translation>
    </message>
    <message>
        <source>Najdete je ve skupině „%1“ nebo v nové skupině projektu.</source>
        <translation>Nájdete ich v skupine „%1“ alebo v novej skupine projektu.</translation>
    </message>
    <message>
        <source>List se nepodařilo vytvořit.</source>
        <translation>List sa nepodarilo vytvoriť.</translation>
    </message>
    <message>
        <source>Soubor se nepodařilo načíst.</source>
        <translation>Súbor sa nepodarilo načítať.</translation>
    </message>
    <message>
        <source>obrázky</source>
        <translation>obrázky</translation>
    </message>
    <message>
        <source>textová pole</source>
        <translation>textové polia</translation>
    </message>
    <message>
        <source>rovnice</source>
        <translation>rovnice</translation>
    </message>
    <message>
        <source>komentáře</source>
        <translation>komentáre</translation>
    </message>
    <message>
        <source>tabulky v tabulkách (jejich text je v buňce)</source>
        <translation>tabuľky v tabuľkách (ich text je v bunke)</translation>
    </message>
    <message>
        <source>nepřeneseno: %1</source>
        <translation>neprenesené: %1</translation>
    </message>
    <message>
        <source>Co se do listů nepřeneslo:</source>
        <translation>Čo sa do listov neprenieslo:</translation>
    </message>
    <message>
        <source>značky vnořené hlouběji než %1 úrovní (jejich text zůstal)</source>
        <translation>značky vnorené hlbšie ako %1 úrovní (ich text zostal)</translation>
    </message>
    <message>
        <source>Vynecháno kvůli názvu, který na disku není platný text UTF-8 (%1): %2. Po přejmenování ve správci souborů půjde import zopakovat.</source>
        <translation>Vynechané pre názov, ktorý na disku nie je platný text UTF-8 (%1): %2. Po premenovaní v správcovi súborov bude možné import zopakovať.</translation>
    </message>
</context>
<context>
    <name>InsideLibrary</name>
    <message>
        <source>„%1“ vede mimo složku knihovny</source>
        <translation>„%1“ vedie mimo priečinok knižnice</translation>
    </message>
    <message>
        <source>„%1“ je symbolický odkaz, přes který se nezapisuje</source>
        <translation>„%1“ je symbolický odkaz, cez ktorý sa nezapisuje</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Co vás dnes překvapilo?</source>
        <translation>Čo vás dnes prekvapilo?</translation>
    </message>
    <message>
        <source>Za co jste dnes vděční?</source>
        <translation>Za čo ste dnes vďační?</translation>
    </message>
    <message>
        <source>Na co se těšíte?</source>
        <translation>Na čo sa tešíte?</translation>
    </message>
    <message>
        <source>Co byste dnes udělali jinak?</source>
        <translation>Čo by ste dnes urobili inak?</translation>
    </message>
    <message>
        <source>Koho jste dnes potkali a co vám řekl?</source>
        <translation>Koho ste dnes stretli a čo vám povedal?</translation>
    </message>
    <message>
        <source>Jaká věta vám dnes utkvěla v hlavě?</source>
        <translation>Aká veta vám dnes utkvela v hlave?</translation>
    </message>
    <message>
        <source>Co vás dnes rozesmálo?</source>
        <translation>Čo vás dnes rozosmialo?</translation>
    </message>
    <message>
        <source>Kde jste dnes byli a jak to tam vonělo?</source>
        <translation>Kde ste dnes boli a ako to tam voňalo?</translation>
    </message>
    <message>
        <source>Co vás trápí a co s tím uděláte?</source>
        <translation>Čo vás trápi a čo s tým urobíte?</translation>
    </message>
    <message>
        <source>Co jste se dnes naučili?</source>
        <translation>Čo ste sa dnes naučili?</translation>
    </message>
    <message>
        <source>Popište jedno místo, kterým jste dnes prošli.</source>
        <translation>Opíšte jedno miesto, ktorým ste dnes prešli.</translation>
    </message>
    <message>
        <source>Co byste si chtěli za rok o dnešku pamatovat?</source>
        <translation>Čo by ste si chceli o rok z dneška pamätať?</translation>
    </message>
    <message>
        <source>Jaký sen se vám zdál?</source>
        <translation>Aký sen sa vám sníval?</translation>
    </message>
    <message>
        <source>Co vám dnes udělalo radost?</source>
        <translation>Čo vám dnes urobilo radosť?</translation>
    </message>
    <message>
        <source>O čem jste dnes přemýšleli při cestě?</source>
        <translation>O čom ste dnes premýšľali cestou?</translation>
    </message>
</context>
<context>
    <name>JournalHeader</name>
    <message>
        <source>Dnes</source>
        <translation>Dnes</translation>
    </message>
    <message>
        <source>Dnešní zápis</source>
        <translation>Dnešný zápis</translation>
    </message>
    <message>
        <source>Zamčený</source>
        <translation>Zamknutý</translation>
    </message>
    <message>
        <source>%1 v řadě</source>
        <translation>%1 za sebou</translation>
    </message>
    <message>
        <source>V TENTO DEN</source>
        <translation>V TENTO DEŇ</translation>
    </message>
    <message>
        <source>Před rokem</source>
        <translation>Pred rokom</translation>
    </message>
    <message>
        <source>Před %1 lety</source>
        <translation>Pred %1 rokmi</translation>
    </message>
    <message>
        <source>zamčený zápis</source>
        <translation>zamknutý zápis</translation>
    </message>
    <message>
        <source>Napsat zápis pro %1</source>
        <translation>Napísať zápis pre %1</translation>
    </message>
    <message>
        <source>Zamknout</source>
        <translation>Zamknúť</translation>
    </message>
    <message>
        <source>Zápisy se uloží zašifrované a otevřou se heslem</source>
        <translation>Zápisy sa uložia zašifrované a otvoria sa heslom</translation>
    </message>
</context>
<context>
    <name>Keychain</name>
    <message>
        <source>Úložiště hesel je zamčené nebo odepřelo přístup; údaj nebyl uložen.</source>
        <translation>Úložisko hesiel je zamknuté alebo odmietlo prístup; údaj nebol uložený.</translation>
    </message>
    <message>
        <source>V systému neběží žádné úložiště hesel (Secret Service ani KWallet), proto údaj nelze bezpečně uložit.</source>
        <translation>V systéme nebeží žiadne úložisko hesiel (Secret Service ani KWallet), preto údaj nemožno bezpečne uložiť.</translation>
    </message>
    <message>
        <source>Údaj se nepodařilo uložit do úložiště hesel.</source>
        <translation>Údaj sa nepodarilo uložiť do úložiska hesiel.</translation>
    </message>
    <message>
        <source>Úložiště hesel není dostupné: %1; údaj nebyl uložen.</source>
        <translation>Úložisko hesiel nie je dostupné: %1; údaj nebol uložený.</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>Podle systému</source>
        <translation>Podľa systému</translation>
    </message>
</context>
<context>
    <name>LanguageSection</name>
    <message>
        <source>Jazyk</source>
        <translation>Jazyk</translation>
    </message>
    <message>
        <source>Jazyk aplikace</source>
        <translation>Jazyk aplikácie</translation>
    </message>
    <message>
        <source>Jazyk se změní po novém spuštění Vellorau.</source>
        <translation>Jazyk sa zmení po novom spustení Vellory.</translation>
    </message>
    <message>
        <source>Spustit znovu</source>
        <translation>Spustiť znova</translation>
    </message>
    <message>
        <source>Kontrola češtiny, typografie a dělení slov se řídí jazykem textu, ne aplikace.</source>
        <translation>Kontrola češtiny, typografia a delenie slov sa riadia jazykom textu, nie aplikácie.</translation>
    </message>
</context>
<context>
    <name>LibraryArchive</name>
    <message>
        <source>Složka knihovny „%1“ neexistuje.</source>
        <translation>Priečinok knižnice „%1“ neexistuje.</translation>
    </message>
    <message>
        <source>Zálohu nelze uložit jako „%1“.</source>
        <translation>Zálohu nemožno uložiť ako „%1“.</translation>
    </message>
</context>
<context>
    <name>LibraryFolderSection</name>
    <message>
        <source>Knihovna</source>
        <translation>Knižnica</translation>
    </message>
    <message>
        <source>Složka</source>
        <translation>Priečinok</translation>
    </message>
    <message>
        <source>Změnit…</source>
        <translation>Zmeniť…</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Zobraziť v správcovi súborov</translation>
    </message>
    <message>
        <source>Každý list je soubor .md a každá skupina je složka. Soubory můžete upravovat i v jiných aplikacích – Vellora změny načte sám.</source>
        <translation>Každý list je súbor .md a každá skupina je priečinok. Súbory môžete upravovať aj v iných aplikáciách – Vellora zmeny načíta sama.</translation>
    </message>
    <message>
        <source>Vyberte složku pro knihovnu Vellorau</source>
        <translation>Vyberte priečinok pre knižnicu Vellory</translation>
    </message>
    <message>
        <source>Vybrat</source>
        <translation>Vybrať</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Přesunout</source>
        <translation>Presunúť</translation>
    </message>
    <message>
        <source>Jen přepnout</source>
        <translation>Len prepnúť</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>LibraryLock</name>
    <message>
        <source>List „%1“ nelze zamknout: %2</source>
        <translation>List „%1“ nemožno zamknúť: %2</translation>
    </message>
    <message>
        <source>List „%1“ nelze odemknout: %2</source>
        <translation>List „%1“ nemožno odomknúť: %2</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze zamknout: %2</source>
        <translation>Skupinu „%1“ nemožno zamknúť: %2</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze odemknout: %2</source>
        <translation>Skupinu „%1“ nemožno odomknúť: %2</translation>
    </message>
    <message>
        <source>Heslo zamčených listů se zatím nezměnilo: %1 %2 nepodařilo znovu zašifrovat. Do dokončení změny platí staré i nové heslo; změna se dokončí při příštím odemknutí.</source>
        <translation>Heslo zamknutých listov sa zatiaľ nezmenilo: %1 %2 nepodarilo znova zašifrovať. Do dokončenia zmeny platí staré aj nové heslo; zmena sa dokončí pri ďalšom odomknutí.</translation>
    </message>
    <message>
        <source>Heslo zamčených listů nelze nastavit, nic se nezamklo. %1</source>
        <translation>Heslo zamknutých listov nemožno nastaviť, nič sa nezamklo. %1</translation>
    </message>
    <message>
        <source>Heslo zamčených listů nelze změnit, platí dosavadní heslo. %1</source>
        <translation>Heslo zamknutých listov nemožno zmeniť, platí doterajšie heslo. %1</translation>
    </message>
    <message>
        <source>Heslo zamčených listů se zatím nezměnilo: do dokončení změny platí staré i nové heslo a změna se dokončí při příštím odemknutí. %1</source>
        <translation>Heslo zamknutých listov sa zatiaľ nezmenilo: do dokončenia zmeny platí staré aj nové heslo a zmena sa dokončí pri ďalšom odomknutí. %1</translation>
    </message>
    <message>
        <source>zapsaný soubor neobsahuje, co do něj bylo uloženo</source>
        <translation>zapísaný súbor neobsahuje, čo sa doň uložilo</translation>
    </message>
    <message>
        <source>List „%1“ nelze zamknout, nic se nezamklo. %2</source>
        <translation>List „%1“ nemožno zamknúť, nič sa nezamklo. %2</translation>
    </message>
    <message>
        <source>List „%1“ nelze odemknout, zůstal zamčený. %2</source>
        <translation>List „%1“ nemožno odomknúť, zostal zamknutý. %2</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze zamknout, nic se nezamklo. %2</source>
        <translation>Skupinu „%1“ nemožno zamknúť, nič sa nezamklo. %2</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze odemknout, její listy zůstaly zamčené. %2</source>
        <translation>Skupinu „%1“ nemožno odomknúť, jej listy zostali zamknuté. %2</translation>
    </message>
    <message>
        <source>Listy zamčených skupin nelze zamknout, zůstávají nezamčené. %1</source>
        <translation>Listy zamknutých skupín nemožno zamknúť, zostávajú nezamknuté. %1</translation>
    </message>
</context>
<context>
    <name>LibraryStore</name>
    <message>
        <source>Konflikt listu „%1“ nelze vyřešit – zamčené listy jsou zamknuté. Odemkněte je a zkuste to znovu.</source>
        <translation>Konflikt listu „%1“ nemožno vyriešiť – zamknuté listy sú zamknuté. Odomknite ich a skúste to znova.</translation>
    </message>
    <message>
        <source>Konflikt listu „%1“ nelze vyřešit: jeho jinou verzi nelze otevřít klíčem zamčených listů.</source>
        <translation>Konflikt listu „%1“ nemožno vyriešiť: jeho inú verziu nemožno otvoriť kľúčom zamknutých listov.</translation>
    </message>
    <message>
        <source>Obrázek nelze uložit: %1</source>
        <translation>Obrázok nemožno uložiť: %1</translation>
    </message>
    <message>
        <source>Nelze vytvořit složku knihovny: %1</source>
        <translation>Nemožno vytvoriť priečinok knižnice: %1</translation>
    </message>
    <message>
        <source>Soubor listu „%1“ zmizel ze složky knihovny. List zůstává otevřený s neuloženými úpravami a jeho text se při uložení zapíše znovu.</source>
        <translation>Súbor listu „%1“ zmizol z priečinka knižnice. List zostáva otvorený s neuloženými úpravami a jeho text sa pri uložení zapíše znova.</translation>
    </message>
    <message>
        <source>Knihovna nezobrazí „%1“: název na disku není platný text UTF-8. Přejmenujte ho ve správci souborů.</source>
        <translation>Knižnica nezobrazí „%1“: názov na disku nie je platný text UTF-8. Premenujte ho v správcovi súborov.</translation>
    </message>
    <message>
        <source>Skupinu nelze vytvořit: %1</source>
        <translation>Skupinu nemožno vytvoriť: %1</translation>
    </message>
    <message>
        <source>skupina „%1“ neleží v knihovně</source>
        <translation>skupina „%1“ neleží v knižnici</translation>
    </message>
    <message>
        <source>Nová skupina</source>
        <translation>Nová skupina</translation>
    </message>
    <message>
        <source>Nová skupina %1</source>
        <translation>Nová skupina %1</translation>
    </message>
    <message>
        <source>Skupina „%1“ už existuje.</source>
        <translation>Skupina „%1“ už existuje.</translation>
    </message>
    <message>
        <source>Skupinu nelze přejmenovat: %1</source>
        <translation>Skupinu nemožno premenovať: %1</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze smazat. %2</source>
        <translation>Skupinu „%1“ nemožno zmazať. %2</translation>
    </message>
    <message>
        <source>Doručené</source>
        <translation>Doručené</translation>
    </message>
    <message>
        <source>Deník</source>
        <translation>Denník</translation>
    </message>
    <message>
        <source>Zamčený list nemůže být v režimu revizí.</source>
        <translation>Zamknutý list nemôže byť v režime revízií.</translation>
    </message>
    <message>
        <source>id listu není platné</source>
        <translation>id listu nie je platné</translation>
    </message>
    <message>
        <source>Režim revizí listu „%1“ nelze zapnout: %2</source>
        <translation>Režim revízií listu „%1“ nemožno zapnúť: %2</translation>
    </message>
    <message>
        <source>Zamčený list „%1“ nelze uložit – zamčené listy jsou zamknuté. Odemkněte je a uložte znovu.</source>
        <translation>Zamknutý list „%1“ nemožno uložiť – zamknuté listy sú zamknuté. Odomknite ich a uložte znova.</translation>
    </message>
    <message>
        <source>Nepodařilo se uložit „%1“: %2</source>
        <translation>Nepodarilo sa uložiť „%1“: %2</translation>
    </message>
    <message>
        <source>Nový list nelze vytvořit: %1</source>
        <translation>Nový list nemožno vytvoriť: %1</translation>
    </message>
    <message>
        <source>Skupina „%1“ je zamčená. Nejdřív odemkněte zamčené listy.</source>
        <translation>Skupina „%1“ je zamknutá. Najprv odomknite zamknuté listy.</translation>
    </message>
    <message>
        <source>text nelze zašifrovat</source>
        <translation>text nemožno zašifrovať</translation>
    </message>
    <message>
        <source>Soubor „%1“ nelze přesunout: %2</source>
        <translation>Súbor „%1“ nemožno presunúť: %2</translation>
    </message>
    <message>
        <source>Soubor „%1“ nelze smazat: %2</source>
        <translation>Súbor „%1“ nemožno zmazať: %2</translation>
    </message>
    <message>
        <source>Metadata knihovny „%1“ nelze přečíst: soubor je poškozený. Před dalším uložením se odloží jako „%2“.</source>
        <translation>Metadáta knižnice „%1“ nemožno prečítať: súbor je poškodený. Pred ďalším uložením sa odloží ako „%2“.</translation>
    </message>
    <message>
        <source>Poškozená metadata knihovny „%1“ nelze odložit: %2</source>
        <translation>Poškodené metadáta knižnice „%1“ nemožno odložiť: %2</translation>
    </message>
    <message>
        <source>Verzi listu „%1“ nelze uložit: %2</source>
        <translation>Verziu listu „%1“ nemožno uložiť: %2</translation>
    </message>
    <message>
        <source>Verzi nelze pojmenovat: %1</source>
        <translation>Verziu nemožno pomenovať: %1</translation>
    </message>
    <message>
        <source>Poznámky listu „%1“ nelze uložit: %2</source>
        <translation>Poznámky listu „%1“ nemožno uložiť: %2</translation>
    </message>
    <message>
        <source>Výchozí text revizí listu „%1“ nelze uložit: %2</source>
        <translation>Východiskový text revízií listu „%1“ nemožno uložiť: %2</translation>
    </message>
    <message>
        <source>Metadata knihovny „%1“ nelze uložit: %2</source>
        <translation>Metadáta knižnice „%1“ nemožno uložiť: %2</translation>
    </message>
    <message>
        <source>Knihovnu nelze přesunout do „%1“: %2. Nic se nepřesunulo, Vellora dál používá původní složku.</source>
        <translation>Knižnicu nemožno presunúť do „%1“: %2. Nič sa nepresunulo, Vellora ďalej používa pôvodný priečinok.</translation>
    </message>
    <message>
        <source>Knihovna je přesunutá do „%1“, ale některé soubory z původní složky nešlo smazat a zůstaly v ní.</source>
        <translation>Knižnica je presunutá do „%1“, ale niektoré súbory z pôvodného priečinka sa nedali zmazať a zostali v ňom.</translation>
    </message>
    <message>
        <source>Knihovnu nelze přesunout do „%1“: je to složka, ve které knihovna už je.</source>
        <translation>Knižnicu nemožno presunúť do „%1“: knižnica už je v tomto priečinku.</translation>
    </message>
    <message>
        <source>Knihovnu nelze přesunout do její vlastní podsložky.</source>
        <translation>Knižnicu nemožno presunúť do jej vlastného podpriečinka.</translation>
    </message>
    <message>
        <source>název skupiny nesmí obsahovat řídicí znaky, například konec řádku nebo tabulátor</source>
        <translation>názov skupiny nesmie obsahovať riadiace znaky, napríklad koniec riadka alebo tabulátor</translation>
    </message>
    <message>
        <source>Konflikt listu „%1“ nelze vyřešit: %2</source>
        <translation>Konflikt listu „%1“ nemožno vyriešiť: %2</translation>
    </message>
    <message>
        <source>List nelze rozdělit: %1</source>
        <translation>List nemožno rozdeliť: %1</translation>
    </message>
    <message>
        <source>přesunutí listu</source>
        <translation>presunutie listu</translation>
    </message>
    <message>
        <source>přejmenování skupiny</source>
        <translation>premenovanie skupiny</translation>
    </message>
    <message>
        <source>smazání skupiny</source>
        <translation>zmazanie skupiny</translation>
    </message>
    <message>
        <source>spojení listů</source>
        <translation>spojenie listov</translation>
    </message>
    <message>
        <source>sloučení knihoven</source>
        <translation>zlúčenie knižníc</translation>
    </message>
    <message>
        <source>rozdělení listu</source>
        <translation>rozdelenie listu</translation>
    </message>
    <message>
        <source>zamčení listu</source>
        <translation>zamknutie listu</translation>
    </message>
    <message>
        <source>odemčení listu</source>
        <translation>odomknutie listu</translation>
    </message>
    <message>
        <source>vyřešení konfliktu</source>
        <translation>vyriešenie konfliktu</translation>
    </message>
    <message>
        <source>Vellora dokončila přerušené %1.</source>
        <translation>Vellora dokončila prerušené %1.</translation>
    </message>
    <message>
        <source>Vellora vrátila přerušené %1.</source>
        <translation>Vellora vrátila späť prerušené %1.</translation>
    </message>
    <message>
        <source>zamčení skupiny</source>
        <translation>zamknutie skupiny</translation>
    </message>
    <message>
        <source>odemčení skupiny</source>
        <translation>odomknutie skupiny</translation>
    </message>
    <message>
        <source>smazání listu</source>
        <translation>zmazanie listu</translation>
    </message>
    <message>
        <source>Knihovnu nelze přesunout do „%1“: tamní knihovna má vlastní heslo zámku a zamčené listy této knihovny by v ní už nešlo otevřít. Před přesunem jim zámek zrušte („Zrušit zámek listu…“, „Zrušit zámek skupiny…“), nebo do složky jen přepněte.</source>
        <translation>Knižnicu nemožno presunúť do „%1“: tamojšia knižnica má vlastné heslo zámku a zamknuté listy tejto knižnice by sa v nej už nedali otvoriť. Pred presunom im zámok zrušte („Zrušiť zámok listu…“, „Zrušiť zámok skupiny…“), alebo do priečinka len prepnite.</translation>
    </message>
    <message>
        <source>jiný program jej právě stále mění</source>
        <translation>iný program ho práve stále mení</translation>
    </message>
    <message>
        <source>a %1 dalších</source>
        <translation>a %1 ďalších</translation>
    </message>
    <message>
        <source>Text nelze nahradit: %1</source>
        <translation>Text nemožno nahradiť: %1</translation>
    </message>
    <message>
        <source>Vellora dokončila přerušené nahrazení textu %1.</source>
        <translation>Vellora dokončila prerušené nahradenie textu %1.</translation>
    </message>
    <message>
        <source>Přerušené nahrazení textu nešlo dokončit v těchto listech (zamčené listy odemkněte a nahraďte v nich znovu): %1.</source>
        <translation>Prerušené nahradenie textu sa nepodarilo dokončiť v týchto listoch (zamknuté listy odomknite a nahraďte v nich znova): %1.</translation>
    </message>
    <message>
        <source>Import složky „%1“ byl přerušen. Nenaimportované soubory (%2): %3.</source>
        <translation>Import priečinka „%1“ bol prerušený. Neimportované súbory (%2): %3.</translation>
    </message>
    <message>
        <source>Text listu „%1“ je zamčený. Odemkněte zamčené listy a vraťte ho potom.</source>
        <translation>Text listu „%1“ je zamknutý. Odomknite zamknuté listy a potom ho vráťte.</translation>
    </message>
</context>
<context>
    <name>LibrarySwitch</name>
    <message>
        <source>Knihovnu nelze přesunout do její vlastní podsložky.</source>
        <translation>Knižnicu nemožno presunúť do jej vlastného podpriečinka.</translation>
    </message>
    <message>
        <source>Přesunout knihovnu do nové složky?</source>
        <translation>Presunúť knižnicu do nového priečinka?</translation>
    </message>
    <message>
        <source>Listy a skupiny se přesunou do „%1“. Když zvolíte „Jen přepnout“, Vellora začne používat novou složku a stávající soubory zůstanou na původním místě.</source>
        <translation>Listy a skupiny sa presunú do „%1“. Keď zvolíte „Len prepnúť“, Vellora začne používať nový priečinok a existujúce súbory zostanú na pôvodnom mieste.</translation>
    </message>
</context>
<context>
    <name>LibraryView</name>
    <message>
        <source>Nová skupina</source>
        <translation>Nová skupina</translation>
    </message>
    <message>
        <source>Otevřít složku knihovny</source>
        <translation>Otvoriť priečinok knižnice</translation>
    </message>
    <message>
        <source>Otevřít složku knihovny: </source>
        <translation>Otvoriť priečinok knižnice: </translation>
    </message>
    <message>
        <source>Chytré skupiny</source>
        <translation>Inteligentné skupiny</translation>
    </message>
    <message>
        <source>Nová chytrá skupina</source>
        <translation>Nová inteligentná skupina</translation>
    </message>
    <message>
        <source>Upravit…</source>
        <translation>Upraviť…</translation>
    </message>
    <message>
        <source>Smazat chytrou skupinu</source>
        <translation>Zmazať inteligentnú skupinu</translation>
    </message>
    <message>
        <source>Přejmenovat skupinu</source>
        <translation>Premenovať skupinu</translation>
    </message>
    <message>
        <source>Název skupiny</source>
        <translation>Názov skupiny</translation>
    </message>
    <message>
        <source>Ikona a barva</source>
        <translation>Ikona a farba</translation>
    </message>
</context>
<context>
    <name>LinkGraphView</name>
    <message>
        <source>Rozsah</source>
        <translation>Rozsah</translation>
    </message>
    <message>
        <source>Postavy a místa</source>
        <translation>Postavy a miesta</translation>
    </message>
    <message>
        <source>I listy bez odkazů</source>
        <translation>Aj listy bez odkazov</translation>
    </message>
    <message>
        <source>Znovu rozmístit</source>
        <translation>Znova rozmiestniť</translation>
    </message>
    <message>
        <source>Spočítat rozmístění znovu</source>
        <translation>Vypočítať rozmiestnenie znova</translation>
    </message>
    <message>
        <source>Zatím žádné vazby</source>
        <translation>Zatiaľ žiadne väzby</translation>
    </message>
    <message>
        <source>Propojte listy odkazy [[Název listu]] nebo založte kartu postavy či místa v Přehledu → Kartotéka.</source>
        <translation>Prepojte listy odkazmi [[Názov listu]] alebo založte kartu postavy či miesta v Prehľade → Kartotéka.</translation>
    </message>
    <message>
        <source>list</source>
        <translation>list</translation>
    </message>
    <message>
        <source>postava / místo</source>
        <translation>postava / miesto</translation>
    </message>
    <message>
        <source>odkaz</source>
        <translation>odkaz</translation>
    </message>
    <message>
        <source>zmínka</source>
        <translation>zmienka</translation>
    </message>
    <message>
        <source>Táhnutím posunete, gestem nebo %1 / %2 zvětšíte, klik list otevře.</source>
        <translation>Ťahaním posuniete, gestom alebo %1 / %2 zväčšíte, kliknutie list otvorí.</translation>
    </message>
    <message>
        <source>Celá knihovna</source>
        <translation>Celá knižnica</translation>
    </message>
</context>
<context>
    <name>LinksSection</name>
    <message>
        <source>Odkazují sem</source>
        <translation>Odkazujú sem</translation>
    </message>
    <message>
        <source>Odkazy na listy, které ještě neexistují</source>
        <translation>Odkazy na listy, ktoré ešte neexistujú</translation>
    </message>
    <message>
        <source>Vytvořit</source>
        <translation>Vytvoriť</translation>
    </message>
    <message>
        <source>Na tento list zatím nic neodkazuje. Odkaz na jiný list napíšete jako [[Název listu]] (%1 nabídne názvy).</source>
        <translation>Na tento list zatiaľ nič neodkazuje. Odkaz na iný list napíšete ako [[Názov listu]] (%1 ponúkne názvy).</translation>
    </message>
</context>
<context>
    <name>ListHeaderText</name>
    <message>
        <source>Dnešní plán splněn ✓</source>
        <translation>Dnešný plán splnený ✓</translation>
    </message>
    <message>
        <source>Dnes ještě %1 z %2 %3</source>
        <translation>Dnes ešte %1 z %2 %3</translation>
    </message>
    <message>
        <source>Cíl skupiny: %1 z %2 %3</source>
        <translation>Cieľ skupiny: %1 z %2 %3</translation>
    </message>
</context>
<context>
    <name>LockDialogParts</name>
    <message>
        <source>Odemykání bez hesla zamčených listů tu není k dispozici: chybí ověření uživatele (polkit) nebo úložiště hesel.</source>
        <translation>Odomykanie bez hesla zamknutých listov tu nie je k dispozícii: chýba overenie používateľa (polkit) alebo úložisko hesiel.</translation>
    </message>
</context>
<context>
    <name>LockPresenter</name>
    <message>
        <source>Zrušit zámek</source>
        <translation>Zrušiť zámok</translation>
    </message>
    <message>
        <source>Zrušit zámek listu „%1“?</source>
        <translation>Zrušiť zámok listu „%1“?</translation>
    </message>
    <message>
        <source>List se uloží jako obyčejný text, který si přečte kdokoli s přístupem ke složce knihovny.</source>
        <translation>List sa uloží ako obyčajný text, ktorý si prečíta ktokoľvek s prístupom k priečinku knižnice.</translation>
    </message>
    <message>
        <source>Ponechat zamčený</source>
        <translation>Ponechať zamknutý</translation>
    </message>
</context>
<context>
    <name>LockSettingsDialog</name>
    <message>
        <source>Zámek</source>
        <translation>Zámok</translation>
    </message>
</context>
<context>
    <name>LockSettingsSection</name>
    <message>
        <source>Zamčené listy</source>
        <translation>Zamknuté listy</translation>
    </message>
    <message>
        <source>List nebo skupinu zamknete v kontextové nabídce (Zamknout list…). Při prvním zamčení nastavíte heslo.</source>
        <translation>List alebo skupinu zamknete v kontextovej ponuke (Zamknúť list…). Pri prvom zamknutí nastavíte heslo.</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>5 minutách</source>
        <translation>5 minútach</translation>
    </message>
    <message>
        <source>15 minutách</source>
        <translation>15 minútach</translation>
    </message>
    <message>
        <source>1 hodině</source>
        <translation>1 hodine</translation>
    </message>
    <message>
        <source>Nikdy</source>
        <translation>Nikdy</translation>
    </message>
    <message>
        <source>Zamknout po nečinnosti</source>
        <translation>Zamknúť po nečinnosti</translation>
    </message>
    <message>
        <source>Odemykat pomocí </source>
        <translation>Odomykať pomocou </translation>
    </message>
    <message>
        <source>Změnit heslo…</source>
        <translation>Zmeniť heslo…</translation>
    </message>
    <message>
        <source>Zamknout teď</source>
        <translation>Zamknúť teraz</translation>
    </message>
    <message>
        <source>Zamčené listy se zamknou i při zamčení obrazovky a uspání počítače. Poznámky a přílohy listu se nešifrují.</source>
        <translation>Zamknuté listy sa zamknú aj pri zamknutí obrazovky a uspaní počítača. Poznámky a prílohy listu sa nešifrujú.</translation>
    </message>
    <message>
        <source>Odemčené</source>
        <translation>Odomknuté</translation>
    </message>
    <message>
        <source>Zamčené</source>
        <translation>Zamknuté</translation>
    </message>
</context>
<context>
    <name>LockSetupView</name>
    <message>
        <source>Heslo zamčených listů</source>
        <translation>Heslo zamknutých listov</translation>
    </message>
    <message>
        <source>Zamčené listy se ukládají zašifrované (AES‑256). Jedno heslo platí pro všechny zamčené listy v knihovně – i na dalších počítačích.</source>
        <translation>Zamknuté listy sa ukladajú zašifrované (AES‑256). Jedno heslo platí pre všetky zamknuté listy v knižnici – aj na ďalších počítačoch.</translation>
    </message>
    <message>
        <source>Heslo</source>
        <translation>Heslo</translation>
    </message>
    <message>
        <source>Heslo znovu</source>
        <translation>Heslo znova</translation>
    </message>
    <message>
        <source>Nápověda (nepovinné)</source>
        <translation>Nápoveda (nepovinné)</translation>
    </message>
    <message>
        <source>Odemykat pomocí </source>
        <translation>Odomykať pomocou </translation>
    </message>
    <message>
        <source>Heslo si dobře zapamatujte. Vellora ho nikam neukládá a bez něj zamčené listy otevřít nejde.</source>
        <translation>Heslo si dobre zapamätajte. Vellora ho nikam neukladá a bez neho sa zamknuté listy otvoriť nedajú.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Nastavit heslo</source>
        <translation>Nastaviť heslo</translation>
    </message>
    <message>
        <source>Hesla se neshodují.</source>
        <translation>Heslá sa nezhodujú.</translation>
    </message>
    <message>
        <source>Heslo musí mít aspoň 4 znaky.</source>
        <translation>Heslo musí mať aspoň 4 znaky.</translation>
    </message>
    <message>
        <source>Heslo zamčených listů už mezitím nastavilo jiné zařízení. Zamkněte list znovu a zadejte to heslo.</source>
        <translation>Heslo zamknutých listov medzitým nastavilo iné zariadenie. Zamknite list znova a zadajte to heslo.</translation>
    </message>
    <message>
        <source>Heslo se nepodařilo nastavit.</source>
        <translation>Heslo sa nepodarilo nastaviť.</translation>
    </message>
</context>
<context>
    <name>LockedSheetPlaceholder</name>
    <message>
        <source>List je zamčený. Jeho text je na disku zašifrovaný.</source>
        <translation>List je zamknutý. Jeho text je na disku zašifrovaný.</translation>
    </message>
    <message>
        <source>Odemknout (%1)</source>
        <translation>Odomknúť (%1)</translation>
    </message>
    <message>
        <source>Odemknout…</source>
        <translation>Odomknúť…</translation>
    </message>
    <message>
        <source>Odemknout heslem…</source>
        <translation>Odomknúť heslom…</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Chyba knihovny</source>
        <translation>Chyba knižnice</translation>
    </message>
    <message>
        <source>Pojmenovaná verze</source>
        <translation>Pomenovaná verzia</translation>
    </message>
    <message>
        <source>Pojmenované verze se v historii nemažou a snadno je najdete.</source>
        <translation>Pomenované verzie sa v histórii nemažú a ľahko ich nájdete.</translation>
    </message>
    <message>
        <source>Např. Před redakcí</source>
        <translation>Napr. Pred redakciou</translation>
    </message>
    <message>
        <source>Styl</source>
        <translation>Štýl</translation>
    </message>
    <message>
        <source>Asistent</source>
        <translation>Asistent</translation>
    </message>
    <message>
        <source>Podklady</source>
        <translation>Podklady</translation>
    </message>
    <message>
        <source>Asistent Claude</source>
        <translation>Asistent Claude</translation>
    </message>
    <message>
        <source>Podklady ke knize</source>
        <translation>Podklady ku knihe</translation>
    </message>
    <message>
        <source>Dnes</source>
        <translation>Dnes</translation>
    </message>
    <message>
        <source>Cíl skupiny</source>
        <translation>Cieľ skupiny</translation>
    </message>
</context>
<context>
    <name>MarkdownHighlighter</name>
    <message>
        <source>Otevřít list „%1“</source>
        <translation>Otvoriť list „%1“</translation>
    </message>
    <message>
        <source>List „%1“ zatím neexistuje – kliknutím ho vytvoříte</source>
        <translation>List „%1“ zatiaľ neexistuje – kliknutím ho vytvoríte</translation>
    </message>
</context>
<context>
    <name>MicropubAPI</name>
    <message>
        <source>Nelze se spojit se serverem (%1).</source>
        <translation>Nedá sa spojiť so serverom (%1).</translation>
    </message>
    <message>
        <source>Server chce obrázky na jiné nebo nezabezpečené adrese (%1), kam Vellora přístupový klíč neposílá.</source>
        <translation>Server chce obrázky na inej alebo nezabezpečenej adrese (%1), kam Vellora prístupový kľúč neposiela.</translation>
    </message>
    <message>
        <source>Server nenabízí nahrávání obrázků (media-endpoint).</source>
        <translation>Server neponúka nahrávanie obrázkov (media-endpoint).</translation>
    </message>
</context>
<context>
    <name>NestingLimit</name>
    <message>
        <source>Dokument je vnořený příliš hluboko: načíst lze nejvýš %1 úrovní vnoření.</source>
        <translation>Dokument je vnorený príliš hlboko: načítať možno najviac %1 úrovní vnorenia.</translation>
    </message>
</context>
<context>
    <name>NotesFolder</name>
    <message>
        <source>Přílohu nelze přidat: %1</source>
        <translation>Prílohu nemožno pridať: %1</translation>
    </message>
    <message>
        <source>list nemá platné id</source>
        <translation>list nemá platné id</translation>
    </message>
</context>
<context>
    <name>NotesPanel</name>
    <message>
        <source>Komentáře {&gt;&gt; … &lt;&lt;} se neexportují ani nepočítají do slov. Nový vložíte přes %1, do Wordu pro redakci jdou jako komentáře Wordu.</source>
        <translation>Komentáre {&gt;&gt; … &lt;&lt;} sa neexportujú ani nepočítajú do slov. Nový vložíte cez %1, do Wordu pre redakciu idú ako komentáre Wordu.</translation>
    </message>
    <message>
        <source>POZNÁMKY</source>
        <translation>POZNÁMKY</translation>
    </message>
    <message>
        <source>Rešerše, nápady, poznámky k listu… (nejsou součástí textu ani exportu)</source>
        <translation>Rešerše, nápady, poznámky k listu… (nie sú súčasťou textu ani exportu)</translation>
    </message>
    <message>
        <source>PŘÍLOHY</source>
        <translation>PRÍLOHY</translation>
    </message>
    <message>
        <source>Přidat soubor</source>
        <translation>Pridať súbor</translation>
    </message>
    <message>
        <source>Přidat</source>
        <translation>Pridať</translation>
    </message>
    <message>
        <source>Přetáhněte sem soubory (obrázky, PDF, dokumenty…).</source>
        <translation>Pretiahnite sem súbory (obrázky, PDF, dokumenty…).</translation>
    </message>
    <message>
        <source>Dvojklikem otevřete</source>
        <translation>Dvojklikom otvoríte</translation>
    </message>
    <message>
        <source>KOMENTÁŘE V TEXTU (%1)</source>
        <translation>KOMENTÁRE V TEXTE (%1)</translation>
    </message>
    <message>
        <source>Otevřít</source>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Zobraziť v správcovi súborov</translation>
    </message>
    <message>
        <source>Odstranit</source>
        <translation>Odstrániť</translation>
    </message>
</context>
<context>
    <name>OdtReader</name>
    <message>
        <source>Soubor není dokument OpenDocument (ODT).</source>
        <translation>Súbor nie je dokument OpenDocument (ODT).</translation>
    </message>
    <message>
        <source>Text dokumentu OpenDocument nelze přečíst: %1</source>
        <translation>Text dokumentu OpenDocument nemožno prečítať: %1</translation>
    </message>
</context>
<context>
    <name>OutlineRail</name>
    <message>
        <source>OSNOVA</source>
        <translation>OSNOVA</translation>
    </message>
    <message>
        <source>Nadpisy (# Nadpis) se ukážou tady.</source>
        <translation>Nadpisy (# Nadpis) sa ukážu tu.</translation>
    </message>
</context>
<context>
    <name>PartStream</name>
    <message>
        <source>Text dokumentu %1 je příliš velký: jeho část „%2“ má po rozbalení %3 MB, načíst lze nejvýš %4 MB.</source>
        <translation>Text dokumentu %1 je príliš veľký: jeho časť „%2“ má po rozbalení %3 MB, načítať možno najviac %4 MB.</translation>
    </message>
</context>
<context>
    <name>PdfModel</name>
    <message>
        <source>Značku do PDF nelze uložit: %1</source>
        <translation>Značku do PDF nemožno uložiť: %1</translation>
    </message>
    <message>
        <source>soubor je jen pro čtení.</source>
        <translation>súbor je len na čítanie.</translation>
    </message>
    <message>
        <source>dokument se nepodařilo zapsat.</source>
        <translation>dokument sa nepodarilo zapísať.</translation>
    </message>
    <message>
        <source>PDF nelze zobrazit: %1.</source>
        <translation>PDF nemožno zobraziť: %1.</translation>
    </message>
</context>
<context>
    <name>PdfResearchView</name>
    <message>
        <source>Zvýraznit výběr</source>
        <translation>Zvýrazniť výber</translation>
    </message>
    <message>
        <source>Označte text v PDF a zvýrazněte ho</source>
        <translation>Označte text v PDF a zvýraznite ho</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Poznámka</translation>
    </message>
    <message>
        <source>Podklady</source>
        <translation>Podklady</translation>
    </message>
    <message>
        <source>(bez textu)</source>
        <translation>(bez textu)</translation>
    </message>
    <message>
        <source>strana %1</source>
        <translation>strana %1</translation>
    </message>
    <message>
        <source>Poznámka do PDF</source>
        <translation>Poznámka do PDF</translation>
    </message>
    <message>
        <source>Přidat</source>
        <translation>Pridať</translation>
    </message>
</context>
<context>
    <name>PlainBackupsPrompt</name>
    <message>
        <source>Zálohy s čitelným textem</source>
        <translation>Zálohy s čitateľným textom</translation>
    </message>
    <message>
        <source>Zálohy pořízené před zamčením obsahují zamčený text jako obyčejný text, který si přečte kdokoli bez hesla. Takových záloh: %1.</source>
        <translation>Zálohy vytvorené pred zamknutím obsahujú zamknutý text ako obyčajný text, ktorý si prečíta ktokoľvek bez hesla. Takých záloh: %1.</translation>
    </message>
    <message>
        <source>Leží ve složce „%1“. Přesunout je do koše? Z koše je lze obnovit, dokud ho nevysypete.</source>
        <translation>Ležia v priečinku „%1“. Presunúť ich do koša? Z koša ich možno obnoviť, kým ho nevysypete.</translation>
    </message>
    <message>
        <source>Přesunout do koše</source>
        <translation>Presunúť do koša</translation>
    </message>
    <message>
        <source>Ponechat</source>
        <translation>Ponechať</translation>
    </message>
    <message>
        <source>Tyto zálohy nelze přesunout do koše:
%1</source>
        <translation>Tieto zálohy nemožno presunúť do koša:
%1</translation>
    </message>
</context>
<context>
    <name>PublishRun</name>
    <message>
        <source>Zamčený list nelze publikovat. Nejdřív odemkněte zamčené listy.</source>
        <translation>Zamknutý list nemožno publikovať. Najprv odomknite zamknuté listy.</translation>
    </message>
</context>
<context>
    <name>PublishSettings</name>
    <message>
        <source>Publikování</source>
        <translation>Publikovanie</translation>
    </message>
    <message>
        <source>Přidat blog…</source>
        <translation>Pridať blog…</translation>
    </message>
    <message>
        <source>Upravit…</source>
        <translation>Upraviť…</translation>
    </message>
    <message>
        <source>Odebrat</source>
        <translation>Odobrať</translation>
    </message>
    <message>
        <source>Žádný blog. Přidejte WordPress (s heslem aplikace), Ghost (s Admin API klíčem) nebo Micro.blog (s tokenem).</source>
        <translation>Žiadny blog. Pridajte WordPress (s heslom aplikácie), Ghost (s Admin API kľúčom) alebo Micro.blog (s tokenom).</translation>
    </message>
    <message>
        <source>Hesla a klíče jsou uložené v úložišti hesel systému. Publikovaný list si pamatuje svůj článek – další publikování ho aktualizuje.</source>
        <translation>Heslá a kľúče sú uložené v úložisku hesiel systému. Publikovaný list si pamätá svoj článok – ďalšie publikovanie ho aktualizuje.</translation>
    </message>
</context>
<context>
    <name>PublishTargetEditor</name>
    <message>
        <source>Blog</source>
        <translation>Blog</translation>
    </message>
    <message>
        <source>Systém</source>
        <translation>Systém</translation>
    </message>
    <message>
        <source>Můj blog</source>
        <translation>Môj blog</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Názov</translation>
    </message>
    <message>
        <source>Adresa webu</source>
        <translation>Adresa webu</translation>
    </message>
    <message>
        <source>Uživatel</source>
        <translation>Používateľ</translation>
    </message>
    <message>
        <source>Ověřit připojení</source>
        <translation>Overiť pripojenie</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Heslo aplikace vytvoříte ve WordPressu v Uživatelé → Profil → Hesla aplikací. Vaše běžné heslo sem nepatří.</source>
        <translation>Heslo aplikácie vytvoríte vo WordPresse v Používatelia → Profil → Heslá aplikácií. Vaše bežné heslo sem nepatrí.</translation>
    </message>
    <message>
        <source>Klíč vytvoříte v Ghostu v Settings → Integrations → Add custom integration (Admin API key).</source>
        <translation>Kľúč vytvoríte v Ghoste v Settings → Integrations → Add custom integration (Admin API key).</translation>
    </message>
    <message>
        <source>Token vytvoříte na Micro.blogu v Account → Edit Apps → New Token. Jako adresu zadejte Micropub endpoint, u Micro.blogu %1; funguje i jiný Micropub server.</source>
        <translation>Token vytvoríte na Micro.blogu v Account → Edit Apps → New Token. Ako adresu zadajte Micropub endpoint, pri Micro.blogu %1; funguje aj iný Micropub server.</translation>
    </message>
    <message>
        <source>Nový blog</source>
        <translation>Nový blog</translation>
    </message>
    <message>
        <source>Heslo aplikace</source>
        <translation>Heslo aplikácie</translation>
    </message>
    <message>
        <source>Admin API klíč</source>
        <translation>Admin API kľúč</translation>
    </message>
    <message>
        <source>id:tajemství</source>
        <translation>id:tajomstvo</translation>
    </message>
    <message>
        <source>Token aplikace</source>
        <translation>Token aplikácie</translation>
    </message>
    <message>
        <source>uloženo – vyplňte jen při změně</source>
        <translation>uložené – vyplňte len pri zmene</translation>
    </message>
    <message>
        <source>adresa se změnila – zadejte znovu</source>
        <translation>adresa sa zmenila – zadajte znova</translation>
    </message>
    <message>
        <source>Připojeno (%1).</source>
        <translation>Pripojené (%1).</translation>
    </message>
</context>
<context>
    <name>PublishView</name>
    <message>
        <source>Zamčený list</source>
        <translation>Zamknutý list</translation>
    </message>
    <message>
        <source>List „%1“ je zamčený. Na webu bude jeho text nešifrovaný a uvidí ho každý, kdo článek otevře. Přesto ho publikovat?</source>
        <translation>List „%1“ je zamknutý. Na webe bude jeho text nešifrovaný a uvidí ho každý, kto článok otvorí. Napriek tomu ho publikovať?</translation>
    </message>
    <message>
        <source>Publikovat na blog</source>
        <translation>Publikovať na blog</translation>
    </message>
    <message>
        <source>Publikovat „%1“</source>
        <translation>Publikovať „%1“</translation>
    </message>
    <message>
        <source>Kam</source>
        <translation>Kam</translation>
    </message>
    <message>
        <source>Koncept</source>
        <translation>Koncept</translation>
    </message>
    <message>
        <source>Zveřejnit hned</source>
        <translation>Zverejniť hneď</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>Štítky jako tagy (%1)</source>
        <translation>Štítky ako tagy (%1)</translation>
    </message>
    <message>
        <source>Dříve publikováno</source>
        <translation>Predtým publikované</translation>
    </message>
    <message>
        <source>Zobrazit článek</source>
        <translation>Zobraziť článok</translation>
    </message>
    <message>
        <source>Upravit na webu</source>
        <translation>Upraviť na webe</translation>
    </message>
    <message>
        <source>Kopírovat pro Medium</source>
        <translation>Kopírovať pre Medium</translation>
    </message>
    <message>
        <source>Medium už nevydává klíče k API – formátovaný text vložte do jeho editoru.</source>
        <translation>Medium už nevydáva kľúče k API – formátovaný text vložte do jeho editora.</translation>
    </message>
    <message>
        <source>Odesílám…</source>
        <translation>Odosielam…</translation>
    </message>
    <message>
        <source> – článek se aktualizuje</source>
        <translation> – článok sa aktualizuje</translation>
    </message>
    <message>
        <source>Koncept je uložený na webu.</source>
        <translation>Koncept je uložený na webe.</translation>
    </message>
    <message>
        <source>Článek je zveřejněný.</source>
        <translation>Článok je zverejnený.</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Hotovo</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Uložit koncept</source>
        <translation>Uložiť koncept</translation>
    </message>
    <message>
        <source>Publikovat</source>
        <translation>Publikovať</translation>
    </message>
    <message>
        <source>Zatím nemáte nastavený žádný blog. Přidejte WordPress, Ghost nebo Micro.blog v Nastavení → Publikování.</source>
        <translation>Zatiaľ nemáte nastavený žiadny blog. Pridajte WordPress, Ghost alebo Micro.blog v Nastaveniach → Publikovanie.</translation>
    </message>
    <message>
        <source>Otevřít Nastavení…</source>
        <translation>Otvoriť Nastavenia…</translation>
    </message>
</context>
<context>
    <name>Publisher</name>
    <message>
        <source>Adresa webu není platná.</source>
        <translation>Adresa webu nie je platná.</translation>
    </message>
    <message>
        <source>Web musí mít zabezpečenou adresu (https). Nešifrované spojení (http) je dovolené jen s tímto počítačem.</source>
        <translation>Web musí mať zabezpečenú adresu (https). Nešifrované spojenie (http) je povolené len s týmto počítačom.</translation>
    </message>
    <message>
        <source>Nelze se spojit s webem (%1).</source>
        <translation>Nedá sa spojiť s webom (%1).</translation>
    </message>
    <message>
        <source>%1 odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč.</source>
        <translation>%1 odmietol prihlásenie. Skontrolujte používateľa a heslo/kľúč.</translation>
    </message>
    <message>
        <source>%1: adresa API nenalezena. Je adresa webu správně?</source>
        <translation>%1: adresa API sa nenašla. Je adresa webu správna?</translation>
    </message>
    <message>
        <source>%1 vrátil chybu %2: %3</source>
        <translation>%1 vrátil chybu %2: %3</translation>
    </message>
    <message>
        <source>%1 vrátil chybu %2.</source>
        <translation>%1 vrátil chybu %2.</translation>
    </message>
    <message>
        <source>Web přesměroval požadavek na jinou adresu (%1). Opravte adresu webu v Nastavení → Publikování.</source>
        <translation>Web presmeroval požiadavku na inú adresu (%1). Opravte adresu webu v Nastaveniach → Publikovanie.</translation>
    </message>
    <message>
        <source>Chybí heslo nebo klíč. Doplňte ho v Nastavení → Publikování.</source>
        <translation>Chýba heslo alebo kľúč. Doplňte ho v Nastaveniach → Publikovanie.</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Disková jednotka</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Priečinok</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <comment>All other platforms</comment>
        <translation>Skratka</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Neznáme</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Uložiť</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Zrušiť</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zavrieť</translation>
    </message>
    <message>
        <source>Close without Saving</source>
        <translation>Zavrieť bez uloženia</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Uložiť všetko</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>Án&amp;o</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Áno pre &amp;všetko</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Nie pre všetk&amp;o</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Prerušiť</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Skúsiť znova</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorovať</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Zahodiť</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomocník</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Použiť</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Nastaviť pôvodné</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Obnoviť štandardné</translation>
    </message>
</context>
<context>
    <name>QuickCapturePanel</name>
    <message>
        <source>Rychlý zápis</source>
        <translation>Rýchly zápis</translation>
    </message>
    <message>
        <source>Nápad, poznámka, první věta… První řádek bude názvem listu.</source>
        <translation>Nápad, poznámka, prvá veta… Prvý riadok bude názvom listu.</translation>
    </message>
    <message>
        <source>Ctrl+Enter uložit · Esc zavřít</source>
        <translation>Ctrl+Enter uložiť · Esc zavrieť</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>List se nepodařilo vytvořit.</source>
        <translation>List sa nepodarilo vytvoriť.</translation>
    </message>
</context>
<context>
    <name>QuickCaptureSettings</name>
    <message>
        <source>Rychlý zápis</source>
        <translation>Rýchly zápis</translation>
    </message>
    <message>
        <source>Ikona v oznamovací oblasti</source>
        <translation>Ikona v oblasti oznámení</translation>
    </message>
    <message>
        <source>Označený text z jiné aplikace pošlete do Vellorau příkazem „vellora capture --selection“, který si můžete přiřadit ke klávesové zkratce prostředí.</source>
        <translation>Označený text z inej aplikácie pošlete do Vellory príkazom „vellora capture --selection“, ktorý si môžete priradiť ku klávesovej skratke prostredia.</translation>
    </message>
</context>
<context>
    <name>QuickOpenView</name>
    <message>
        <source>Najít list podle názvu nebo textu…</source>
        <translation>Nájsť list podľa názvu alebo textu…</translation>
    </message>
    <message>
        <source>Rychle otevřít</source>
        <translation>Rýchlo otvoriť</translation>
    </message>
    <message>
        <source>Nic nenalezeno</source>
        <translation>Nič sa nenašlo</translation>
    </message>
    <message>
        <source>Knihovna</source>
        <translation>Knižnica</translation>
    </message>
</context>
<context>
    <name>ReadAloudEngine</name>
    <message>
        <source>Předčítání se nepodařilo spustit: %1.</source>
        <translation>Predčítanie sa nepodarilo spustiť: %1.</translation>
    </message>
</context>
<context>
    <name>ReadAloudSpeaker</name>
    <message>
        <source>Předčítání není k dispozici: počítač nemá žádný zvukový výstup. Připojte reproduktory nebo sluchátka a zkuste to znovu.</source>
        <translation>Predčítanie nie je k dispozícii: počítač nemá žiadny zvukový výstup. Pripojte reproduktory alebo slúchadlá a skúste to znova.</translation>
    </message>
    <message>
        <source>Předčítání se nepodařilo spustit: hlasový modul espeak-ng není k dispozici.</source>
        <translation>Predčítanie sa nepodarilo spustiť: hlasový modul espeak-ng nie je k dispozícii.</translation>
    </message>
</context>
<context>
    <name>Readability</name>
    <message>
        <source>velmi snadné</source>
        <translation>veľmi ľahké</translation>
    </message>
    <message>
        <source>snadné</source>
        <translation>ľahké</translation>
    </message>
    <message>
        <source>středně náročné</source>
        <translation>stredne náročné</translation>
    </message>
    <message>
        <source>náročné</source>
        <translation>náročné</translation>
    </message>
    <message>
        <source>velmi náročné</source>
        <translation>veľmi náročné</translation>
    </message>
</context>
<context>
    <name>ReadabilityCard</name>
    <message>
        <source>ČITELNOST</source>
        <translation>ČITATEĽNOSŤ</translation>
    </message>
    <message>
        <source>Index LIX = průměrná délka věty + procento slov delších než 6 písmen. Beletrie bývá 35–45, odborný text nad 55.</source>
        <translation>Index LIX = priemerná dĺžka vety + percento slov dlhších ako 6 písmen. Beletria býva 35–45, odborný text nad 55.</translation>
    </message>
    <message>
        <source>Průměrná věta</source>
        <translation>Priemerná veta</translation>
    </message>
    <message>
        <source>Dialogy</source>
        <translation>Dialógy</translation>
    </message>
    <message>
        <source>dělat / mít / dát</source>
        <translation>slovesá dělat / mít / dát</translation>
    </message>
</context>
<context>
    <name>RecoveryCopies</name>
    <message>
        <source>složku „%1“ nelze vytvořit</source>
        <translation>priečinok „%1“ nemožno vytvoriť</translation>
    </message>
</context>
<context>
    <name>ResearchLibrary</name>
    <message>
        <source>Podklad nelze přidat: %1</source>
        <translation>Podklad nemožno pridať: %1</translation>
    </message>
    <message>
        <source>složka podkladů leží mimo knihovnu.</source>
        <translation>priečinok podkladov leží mimo knižnice.</translation>
    </message>
    <message>
        <source>není to soubor.</source>
        <translation>nie je to súbor.</translation>
    </message>
    <message>
        <source>Stránka</source>
        <translation>Stránka</translation>
    </message>
</context>
<context>
    <name>ResearchOpen</name>
    <message>
        <source>Soubor nelze otevřít: v systému pro něj není nastavena žádná aplikace.</source>
        <translation>Súbor sa nedá otvoriť: v systéme preň nie je nastavená žiadna aplikácia.</translation>
    </message>
</context>
<context>
    <name>ResearchPanel</name>
    <message>
        <source>Přidat podklad</source>
        <translation>Pridať podklad</translation>
    </message>
    <message>
        <source>Přidat soubor (PDF, obrázek, text)…</source>
        <translation>Pridať súbor (PDF, obrázok, text)…</translation>
    </message>
    <message>
        <source>Stránka z webu…</source>
        <translation>Stránka z webu…</translation>
    </message>
    <message>
        <source>Nová poznámka</source>
        <translation>Nová poznámka</translation>
    </message>
    <message>
        <source>Sem přetáhněte PDF, obrázky nebo texty ke knize, nebo uložte stránku z webu.</source>
        <translation>Sem pretiahnite PDF, obrázky alebo texty ku knihe, alebo uložte stránku z webu.</translation>
    </message>
    <message>
        <source>PODKLADY · %1</source>
        <translation>PODKLADY · %1</translation>
    </message>
    <message>
        <source>Podklady jsou společné pro celou knihu (%1) a leží ve složce .podklady – do textu ani exportu nepatří.</source>
        <translation>Podklady sú spoločné pre celú knihu (%1) a ležia v priečinku .podklady – do textu ani exportu nepatria.</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Zobraziť v správcovi súborov</translation>
    </message>
    <message>
        <source>Otevřít v jiné aplikaci</source>
        <translation>Otvoriť v inej aplikácii</translation>
    </message>
    <message>
        <source>Smazat</source>
        <translation>Zmazať</translation>
    </message>
    <message>
        <source>Podklady (*.pdf *.png *.jpg *.jpeg *.heic *.gif *.tiff *.webp *.txt *.md);;Všechny soubory (*)</source>
        <translation>Podklady (*.pdf *.png *.jpg *.jpeg *.heic *.gif *.tiff *.webp *.txt *.md);;Všetky súbory (*)</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Poznámka</translation>
    </message>
    <message>
        <source>Stránka z webu</source>
        <translation>Stránka z webu</translation>
    </message>
    <message>
        <source>Vellora stáhne text stránky (bez reklam a nabídek) a uloží ho mezi podklady i s odkazem na zdroj.</source>
        <translation>Vellora stiahne text stránky (bez reklám a ponúk) a uloží ho medzi podklady aj s odkazom na zdroj.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Uložiť</translation>
    </message>
</context>
<context>
    <name>ResearchViewer</name>
    <message>
        <source>Otevřít zdroj: %1</source>
        <translation>Otvoriť zdroj: %1</translation>
    </message>
    <message>
        <source>Otevřít v jiné aplikaci</source>
        <translation>Otvoriť v inej aplikácii</translation>
    </message>
    <message>
        <source>Zavřít podklad</source>
        <translation>Zavrieť podklad</translation>
    </message>
    <message>
        <source>Podklad „%1“ nelze uložit: %2</source>
        <translation>Podklad „%1“ nemožno uložiť: %2</translation>
    </message>
    <message>
        <source>Náhled není k dispozici</source>
        <translation>Náhľad nie je k dispozícii</translation>
    </message>
</context>
<context>
    <name>RevisionSection</name>
    <message>
        <source>Vrátit všechny změny?</source>
        <translation>Vrátiť všetky zmeny?</translation>
    </message>
    <message>
        <source>Text se vrátí do stavu před zahájením revizí. Současné znění se uloží do historie verzí.</source>
        <translation>Text sa vráti do stavu pred začatím revízií. Súčasné znenie sa uloží do histórie verzií.</translation>
    </message>
    <message>
        <source>Vrátit původní text</source>
        <translation>Vrátiť pôvodný text</translation>
    </message>
    <message>
        <source>Zahájit revize</source>
        <translation>Začať revízie</translation>
    </message>
    <message>
        <source>Změny se pak barevně vyznačí a jde je jednotlivě přijmout nebo vrátit. Export „Word pro redakci“ je převede na sledované změny Wordu.</source>
        <translation>Zmeny sa potom farebne vyznačia a dajú sa jednotlivo prijať alebo vrátiť. Export „Word pre redakciu“ ich prevedie na sledované zmeny Wordu.</translation>
    </message>
    <message>
        <source>Revize běží</source>
        <translation>Revízie bežia</translation>
    </message>
    <message>
        <source>+%1 / −%2 sl.</source>
        <translation>+%1 / −%2 sl.</translation>
    </message>
    <message>
        <source>Zatím žádné změny. Upravujte text – vložené se podbarví zeleně, smazané místo označí červená značka.</source>
        <translation>Zatiaľ žiadne zmeny. Upravujte text – vložené sa podfarbí zelenou, zmazané miesto označí červená značka.</translation>
    </message>
    <message>
        <source>Přijmout změnu</source>
        <translation>Prijať zmenu</translation>
    </message>
    <message>
        <source>Vrátit původní znění</source>
        <translation>Vrátiť pôvodné znenie</translation>
    </message>
    <message>
        <source>Přijmout vše</source>
        <translation>Prijať všetko</translation>
    </message>
    <message>
        <source>Ukončit revize a ponechat text, jak je</source>
        <translation>Ukončiť revízie a ponechať text, ako je</translation>
    </message>
    <message>
        <source>Odmítnout vše…</source>
        <translation>Odmietnuť všetko…</translation>
    </message>
    <message>
        <source>a %1</source>
        <translation>a %1</translation>
    </message>
</context>
<context>
    <name>RichDocumentReader</name>
    <message>
        <source>Soubor je příliš velký.</source>
        <translation>Súbor je príliš veľký.</translation>
    </message>
    <message>
        <source>Webový archiv nelze přečíst.</source>
        <translation>Webový archív nemožno prečítať.</translation>
    </message>
    <message>
        <source>Formát dokumentu nelze rozpoznat.</source>
        <translation>Formát dokumentu nemožno rozpoznať.</translation>
    </message>
</context>
<context>
    <name>RtfReader</name>
    <message>
        <source>Soubor není ve formátu RTF.</source>
        <translation>Súbor nie je vo formáte RTF.</translation>
    </message>
</context>
<context>
    <name>SaveProblemBanner</name>
    <message>
        <source>Text zůstává v okně a Vellora ho uloží, jakmile to disk dovolí. Do té doby je jeho kopie uschovaná mimo knihovnu.</source>
        <translation>Text zostáva v okne a Vellora ho uloží, hneď ako to disk dovolí. Dovtedy je jeho kópia uschovaná mimo knižnice.</translation>
    </message>
</context>
<context>
    <name>SecondaryEditorPane</name>
    <message>
        <source>Prohodit</source>
        <translation>Vymeniť</translation>
    </message>
    <message>
        <source>Prohodit s hlavním editorem</source>
        <translation>Vymeniť s hlavným editorom</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Zavřít vedlejší editor</source>
        <translation>Zavrieť vedľajší editor</translation>
    </message>
    <message>
        <source> sl.</source>
        <translation> sl.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Nastavení</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Obecné</source>
        <translation>Všeobecné</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Zámek a sdílení</source>
        <translation>Zámok a zdieľanie</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Asistent</source>
        <translation>Asistent</translation>
    </message>
    <message>
        <source>Asistent Claude</source>
        <translation>Asistent Claude</translation>
    </message>
</context>
<context>
    <name>SheetGoalSection</name>
    <message>
        <source>Nastavit cíl psaní</source>
        <translation>Nastaviť cieľ písania</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; / %2 %3</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; / %2 %3</translation>
    </message>
    <message>
        <source>Splněno! 🎉</source>
        <translation>Splnené! 🎉</translation>
    </message>
    <message>
        <source>Zbývá %1</source>
        <translation>Zostáva %1</translation>
    </message>
    <message>
        <source>Cíl</source>
        <translation>Cieľ</translation>
    </message>
    <message>
        <source>Odebrat cíl</source>
        <translation>Odobrať cieľ</translation>
    </message>
</context>
<context>
    <name>SheetListLogic</name>
    <message>
        <source>Všechny listy</source>
        <translation>Všetky listy</translation>
    </message>
    <message>
        <source>Štítek: </source>
        <translation>Štítok: </translation>
    </message>
    <message>
        <source>Chytrá skupina</source>
        <translation>Inteligentná skupina</translation>
    </message>
    <message>
        <source>Oblíbené</source>
        <translation>Obľúbené</translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation>Posledných 7 dní</translation>
    </message>
    <message>
        <source>Koš</source>
        <translation>Kôš</translation>
    </message>
    <message>
        <source>Nic nenalezeno</source>
        <translation>Nič sa nenašlo</translation>
    </message>
    <message>
        <source>Žádný list s tímto stavem</source>
        <translation>Žiadny list s týmto stavom</translation>
    </message>
    <message>
        <source>Filtr stavu je zapnutý.</source>
        <translation>Filter stavu je zapnutý.</translation>
    </message>
    <message>
        <source>Zrušit filtr</source>
        <translation>Zrušiť filter</translation>
    </message>
    <message>
        <source>Zatím žádné listy</source>
        <translation>Zatiaľ žiadne listy</translation>
    </message>
    <message>
        <source>Každý příběh začíná prázdnou stránkou.</source>
        <translation>Každý príbeh začína prázdnou stránkou.</translation>
    </message>
    <message>
        <source>Prázdná skupina</source>
        <translation>Prázdna skupina</translation>
    </message>
    <message>
        <source>Napište první list, nebo sem nějaký přetáhněte.</source>
        <translation>Napíšte prvý list alebo sem nejaký pretiahnite.</translation>
    </message>
    <message>
        <source>Štítek „</source>
        <translation>Štítok „</translation>
    </message>
    <message>
        <source>“ nemá žádný list</source>
        <translation>“ nemá žiadny list</translation>
    </message>
    <message>
        <source>Podmínkám neodpovídá žádný list</source>
        <translation>Podmienkam nezodpovedá žiadny list</translation>
    </message>
    <message>
        <source>Chytrou skupinu upravíte v kontextovém menu.</source>
        <translation>Inteligentnú skupinu upravíte v kontextovej ponuke.</translation>
    </message>
    <message>
        <source>Kartotéka je prázdná</source>
        <translation>Kartotéka je prázdna</translation>
    </message>
    <message>
        <source>Z listu uděláte kartu v Přehledu → Kartotéka.</source>
        <translation>Z listu urobíte kartu v Prehľade → Kartotéka.</translation>
    </message>
    <message>
        <source>Zatím žádné oblíbené</source>
        <translation>Zatiaľ žiadne obľúbené</translation>
    </message>
    <message>
        <source>Týden bez psaní</source>
        <translation>Týždeň bez písania</translation>
    </message>
    <message>
        <source>Tady budou listy upravené za posledních sedm dní.</source>
        <translation>Tu budú listy upravené za posledných sedem dní.</translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation>Nový list</translation>
    </message>
    <message>
        <source>Koš je prázdný</source>
        <translation>Kôš je prázdny</translation>
    </message>
    <message>
        <source>Smazané listy tu počkají, dokud koš nevysypete.</source>
        <translation>Zmazané listy tu počkajú, kým kôš nevysypete.</translation>
    </message>
    <message>
        <source>“ tu není. Zkuste jiné slovo, nebo hledejte v celé knihovně</source>
        <translation>“ tu nie je. Skúste iné slovo alebo hľadajte v celej knižnici</translation>
    </message>
    <message>
        <source>List přidáte do oblíbených hvězdičkou v nabídce ⋯ nebo zkratkou %1.</source>
        <translation>List pridáte do obľúbených hviezdičkou v ponuke ⋯ alebo skratkou %1.</translation>
    </message>
</context>
<context>
    <name>SheetListMenu</name>
    <message>
        <source>Kartotéka</source>
        <translation>Kartotéka</translation>
    </message>
    <message>
        <source>Běžný list</source>
        <translation>Bežný list</translation>
    </message>
    <message>
        <source>Přesunout do</source>
        <translation>Presunúť do</translation>
    </message>
    <message>
        <source>Štítky</source>
        <translation>Štítky</translation>
    </message>
    <message>
        <source>Upravit štítky…</source>
        <translation>Upraviť štítky…</translation>
    </message>
    <message>
        <source>Obnovit</source>
        <translation>Obnoviť</translation>
    </message>
    <message>
        <source>Smazat</source>
        <translation>Zmazať</translation>
    </message>
    <message>
        <source>Odebrat z oblíbených</source>
        <translation>Odobrať z obľúbených</translation>
    </message>
    <message>
        <source>Přidat do oblíbených</source>
        <translation>Pridať do obľúbených</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Zobraziť v správcovi súborov</translation>
    </message>
    <message>
        <source>Posunout výš</source>
        <translation>Posunúť vyššie</translation>
    </message>
    <message>
        <source>Posunout níž</source>
        <translation>Posunúť nižšie</translation>
    </message>
    <message>
        <source>Přesunout do koše</source>
        <translation>Presunúť do koša</translation>
    </message>
    <message>
        <source>Otevřít vedle</source>
        <translation>Otvoriť vedľa</translation>
    </message>
    <message>
        <source>Otevřít v novém okně</source>
        <translation>Otvoriť v novom okne</translation>
    </message>
    <message>
        <source>Zrušit zámek listu…</source>
        <translation>Zrušiť zámok listu…</translation>
    </message>
    <message>
        <source>Zamknout list…</source>
        <translation>Zamknúť list…</translation>
    </message>
</context>
<context>
    <name>SheetListToolbar</name>
    <message>
        <source>Vysypat koš</source>
        <translation>Vysypať kôš</translation>
    </message>
    <message>
        <source>Smazat všechny listy v koši (soubory půjdou do koše systému)</source>
        <translation>Zmazať všetky listy v koši (súbory pôjdu do koša systému)</translation>
    </message>
    <message>
        <source>Uložit hledání</source>
        <translation>Uložiť hľadanie</translation>
    </message>
    <message>
        <source>Uložit hledání jako chytrou skupinu</source>
        <translation>Uložiť hľadanie ako inteligentnú skupinu</translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation>Nový list</translation>
    </message>
    <message>
        <source>Nový list (%1), podržením ze šablony</source>
        <translation>Nový list (%1), podržaním zo šablóny</translation>
    </message>
    <message>
        <source>Řazení a filtr (zapnutý)</source>
        <translation>Radenie a filter (zapnutý)</translation>
    </message>
    <message>
        <source>Řazení a filtr</source>
        <translation>Radenie a filter</translation>
    </message>
    <message>
        <source>Řadit podle</source>
        <translation>Radiť podľa</translation>
    </message>
    <message>
        <source>Data úpravy</source>
        <translation>Dátumu úpravy</translation>
    </message>
    <message>
        <source>Data vytvoření</source>
        <translation>Dátumu vytvorenia</translation>
    </message>
    <message>
        <source>Názvu</source>
        <translation>Názvu</translation>
    </message>
    <message>
        <source>Vlastní pořadí</source>
        <translation>Vlastné poradie</translation>
    </message>
    <message>
        <source>Zobrazení</source>
        <translation>Zobrazenie</translation>
    </message>
    <message>
        <source>Kompaktní</source>
        <translation>Kompaktné</translation>
    </message>
    <message>
        <source>S úryvkem</source>
        <translation>S úryvkom</translation>
    </message>
    <message>
        <source>S obrázkem</source>
        <translation>S obrázkom</translation>
    </message>
    <message>
        <source>Všechny listy</source>
        <translation>Všetky listy</translation>
    </message>
    <message>
        <source>Zobrazit stav</source>
        <translation>Zobraziť stav</translation>
    </message>
    <message>
        <source>Prázdný list</source>
        <translation>Prázdny list</translation>
    </message>
    <message>
        <source>Vysypat koš?</source>
        <translation>Vysypať kôš?</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Exportovat jako knihu</source>
        <translation>Exportovať ako knihu</translation>
    </message>
    <message>
        <source>Exportovat skupinu jako knihu (DOCX, PDF, EPUB…)</source>
        <translation>Exportovať skupinu ako knihu (DOCX, PDF, EPUB…)</translation>
    </message>
    <message>
        <source>Souvislé čtení</source>
        <translation>Súvislé čítanie</translation>
    </message>
    <message>
        <source>Všechny listy skupiny v jednom editoru</source>
        <translation>Všetky listy skupiny v jednom editore</translation>
    </message>
</context>
<context>
    <name>SheetListView</name>
    <message>
        <source>Hledat v listech</source>
        <translation>Hľadať v listoch</translation>
    </message>
</context>
<context>
    <name>SheetRowDelegate</name>
    <message>
        <source>Stav: </source>
        <translation>Stav: </translation>
    </message>
    <message>
        <source>Naposledy upravil(a) </source>
        <translation>Naposledy upravil(a) </translation>
    </message>
</context>
<context>
    <name>SheetRowText</name>
    <message>
        <source>Zamčený list</source>
        <translation>Zamknutý list</translation>
    </message>
    <message>
        <source>Prázdný list</source>
        <translation>Prázdny list</translation>
    </message>
    <message>
        <source>List má poznámky nebo přílohy</source>
        <translation>List má poznámky alebo prílohy</translation>
    </message>
    <message>
        <source>Zamčený list – teď odemčený</source>
        <translation>Zamknutý list – teraz odomknutý</translation>
    </message>
    <message>
        <source> sl.</source>
        <translation> sl.</translation>
    </message>
    <message>
        <source>Cíl: </source>
        <translation>Cieľ: </translation>
    </message>
    <message>
        <source> z </source>
        <translation> z </translation>
    </message>
</context>
<context>
    <name>SheetSplit</name>
    <message>
        <source>Kurzor musí být uvnitř textu – před ním i za ním musí něco zůstat.</source>
        <translation>Kurzor musí byť vnútri textu – pred ním aj za ním musí niečo zostať.</translation>
    </message>
</context>
<context>
    <name>SheetStatus</name>
    <message>
        <source>Nápad</source>
        <translation>Nápad</translation>
    </message>
    <message>
        <source>Koncept</source>
        <translation>Koncept</translation>
    </message>
    <message>
        <source>Revize</source>
        <translation>Revízia</translation>
    </message>
    <message>
        <source>K redakci</source>
        <translation>Na redakciu</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Hotovo</translation>
    </message>
</context>
<context>
    <name>SheetWindowView</name>
    <message>
        <source>List není k dispozici</source>
        <translation>List nie je k dispozícii</translation>
    </message>
    <message>
        <source>Mohl být přesunut do koše nebo smazán.</source>
        <translation>Mohol byť presunutý do koša alebo zmazaný.</translation>
    </message>
</context>
<context>
    <name>SidebarModel</name>
    <message>
        <source>Knihovna</source>
        <translation>Knižnica</translation>
    </message>
    <message>
        <source>Všechny listy</source>
        <translation>Všetky listy</translation>
    </message>
    <message>
        <source>Oblíbené</source>
        <translation>Obľúbené</translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation>Posledných 7 dní</translation>
    </message>
    <message>
        <source>Deník</source>
        <translation>Denník</translation>
    </message>
    <message>
        <source>Koš</source>
        <translation>Kôš</translation>
    </message>
    <message>
        <source>Skupiny</source>
        <translation>Skupiny</translation>
    </message>
    <message>
        <source>Chytré skupiny</source>
        <translation>Inteligentné skupiny</translation>
    </message>
    <message>
        <source>Kartotéka</source>
        <translation>Kartotéka</translation>
    </message>
    <message>
        <source>Štítky</source>
        <translation>Štítky</translation>
    </message>
    <message>
        <source>Zápis na každý den</source>
        <translation>Zápis na každý deň</translation>
    </message>
</context>
<context>
    <name>SmartGroupEditor</name>
    <message>
        <source>Chytrá skupina</source>
        <translation>Inteligentná skupina</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Názov</translation>
    </message>
    <message>
        <source>Podmínky (musí platit všechny)</source>
        <translation>Podmienky (musia platiť všetky)</translation>
    </message>
    <message>
        <source>Obsahuje text</source>
        <translation>Obsahuje text</translation>
    </message>
    <message>
        <source>Kdekoli</source>
        <translation>Kdekoľvek</translation>
    </message>
    <message>
        <source>Ve skupině</source>
        <translation>V skupine</translation>
    </message>
    <message>
        <source>Kdykoli</source>
        <translation>Kedykoľvek</translation>
    </message>
    <message>
        <source>Dnes</source>
        <translation>Dnes</translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation>Posledných 7 dní</translation>
    </message>
    <message>
        <source>Posledních 30 dní</source>
        <translation>Posledných 30 dní</translation>
    </message>
    <message>
        <source>Posledních 90 dní</source>
        <translation>Posledných 90 dní</translation>
    </message>
    <message>
        <source>Posledních %1</source>
        <translation>Posledných %1</translation>
    </message>
    <message>
        <source>Upraveno</source>
        <translation>Upravené</translation>
    </message>
    <message>
        <source>Jen oblíbené</source>
        <translation>Len obľúbené</translation>
    </message>
    <message>
        <source>S poznámkami, přílohami nebo komentáři</source>
        <translation>S poznámkami, prílohami alebo komentármi</translation>
    </message>
    <message>
        <source>S cílem psaní</source>
        <translation>S cieľom písania</translation>
    </message>
    <message>
        <source>Se štítkem (kterýmkoli z vybraných)</source>
        <translation>So štítkom (ktorýmkoľvek z vybraných)</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Uložiť</translation>
    </message>
</context>
<context>
    <name>SpeechSettings</name>
    <message>
        <source> – prémiový</source>
        <translation> – prémiový</translation>
    </message>
    <message>
        <source> – vylepšený</source>
        <translation> – vylepšený</translation>
    </message>
    <message>
        <source>Předčítání</source>
        <translation>Predčítanie</translation>
    </message>
    <message>
        <source>Výchozí český</source>
        <translation>Predvolený český</translation>
    </message>
    <message>
        <source>Hlas</source>
        <translation>Hlas</translation>
    </message>
    <message>
        <source>Vyzkoušet</source>
        <translation>Vyskúšať</translation>
    </message>
    <message>
        <source>Rychlost</source>
        <translation>Rýchlosť</translation>
    </message>
    <message>
        <source>Předčítání spustíte v nabídce Text → Předčítat%1.</source>
        <translation>Predčítanie spustíte v ponuke Text → Predčítať%1.</translation>
    </message>
    <message>
        <source>Byl pozdní večer – první máj – večerní máj – byl lásky čas.</source>
        <translation>Byl pozdní večer – první máj – večerní máj – byl lásky čas.</translation>
    </message>
</context>
<context>
    <name>SprintFigures</name>
    <message>
        <source> sl.</source>
        <translation> sl.</translation>
    </message>
    <message>
        <source>Do cíle %1 %2.</source>
        <translation>Do cieľa %1 %2.</translation>
    </message>
    <message>
        <source>Cíl %1 %2 splněn! 🎉</source>
        <translation>Cieľ %1 %2 splnený! 🎉</translation>
    </message>
</context>
<context>
    <name>SprintResultView</name>
    <message>
        <source>Sprint dokončen</source>
        <translation>Šprint dokončený</translation>
    </message>
    <message>
        <source>Sprint ukončen</source>
        <translation>Šprint ukončený</translation>
    </message>
    <message>
        <source>Další sprint</source>
        <translation>Ďalší šprint</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Hotovo</translation>
    </message>
    <message>
        <source>za %1 min · %2 slova za minutu</source>
        <translation>za %1 min · %2 slova za minútu</translation>
    </message>
</context>
<context>
    <name>SprintSetupView</name>
    <message>
        <source>Psací sprint</source>
        <translation>Písací šprint</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Délka</source>
        <translation>Dĺžka</translation>
    </message>
    <message>
        <source>Cíl slov</source>
        <translation>Cieľ slov</translation>
    </message>
    <message>
        <source>Počet slov</source>
        <translation>Počet slov</translation>
    </message>
    <message>
        <source>Zapnout režim soustředění</source>
        <translation>Zapnúť režim sústredenia</translation>
    </message>
    <message>
        <source>Pište bez přestávky, dokud neuplyne čas. Na konci uvidíte, kolik jste napsal.</source>
        <translation>Píšte bez prestávky, kým neuplynie čas. Na konci uvidíte, koľko ste napísali.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Začít</source>
        <translation>Začať</translation>
    </message>
</context>
<context>
    <name>SprintToolbarItem</name>
    <message>
        <source>Ukončit sprint</source>
        <translation>Ukončiť šprint</translation>
    </message>
</context>
<context>
    <name>StatsCharts</name>
    <message>
        <source>Slova</source>
        <translation>Slová</translation>
    </message>
    <message>
        <source>Den</source>
        <translation>Deň</translation>
    </message>
    <message>
        <source>Cíl</source>
        <translation>Cieľ</translation>
    </message>
    <message>
        <source>denní cíl %1</source>
        <translation>denný cieľ %1</translation>
    </message>
    <message>
        <source>Hodina</source>
        <translation>Hodina</translation>
    </message>
    <message>
        <source>Graf nelze zobrazit: %1.</source>
        <translation>Graf nemožno zobraziť: %1.</translation>
    </message>
</context>
<context>
    <name>StatsFigures</name>
    <message>
        <source>Série: %1</source>
        <translation>Séria: %1</translation>
    </message>
    <message>
        <source>Sprinty tento týden: %1 (%2 %3)</source>
        <translation>Šprinty tento týždeň: %1 (%2 %3)</translation>
    </message>
    <message>
        <source>Nejlepší den: %1 %2 (%3)</source>
        <translation>Najlepší deň: %1 %2 (%3)</translation>
    </message>
</context>
<context>
    <name>StatsView</name>
    <message>
        <source>Statistiky psaní</source>
        <translation>Štatistiky písania</translation>
    </message>
    <message>
        <source>14 dní</source>
        <translation>14 dní</translation>
    </message>
    <message>
        <source>30 dní</source>
        <translation>30 dní</translation>
    </message>
    <message>
        <source>90 dní</source>
        <translation>90 dní</translation>
    </message>
    <message>
        <source>rok</source>
        <translation>rok</translation>
    </message>
    <message>
        <source>Dnes</source>
        <translation>Dnes</translation>
    </message>
    <message>
        <source>Tento týden</source>
        <translation>Tento týždeň</translation>
    </message>
    <message>
        <source>Tento měsíc</source>
        <translation>Tento mesiac</translation>
    </message>
    <message>
        <source>Celkem</source>
        <translation>Celkom</translation>
    </message>
    <message>
        <source>Počítají se slova, která přibyla v Vellorau. Úpravy v jiných aplikacích a obnovení starší verze se nezapočítávají.</source>
        <translation>Počítajú sa slová, ktoré pribudli vo Vellore. Úpravy v iných aplikáciách a obnovenie staršej verzie sa nezapočítavajú.</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Bez stavu</source>
        <translation>Bez stavu</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>Stav</translation>
    </message>
</context>
<context>
    <name>StatusSynopsisSection</name>
    <message>
        <source>Synopse pro nástěnku</source>
        <translation>Synopsa pre nástenku</translation>
    </message>
    <message>
        <source>Zrušit stav</source>
        <translation>Zrušiť stav</translation>
    </message>
    <message>
        <source>Stav: %1</source>
        <translation>Stav: %1</translation>
    </message>
</context>
<context>
    <name>StoryAssistantWindow</name>
    <message>
        <source>Chybí klíč k Claude API</source>
        <translation>Chýba kľúč ku Claude API</translation>
    </message>
    <message>
        <source>Klíč vložíte v Nastavení → Asistent. Bez něj Vellora nic neodesílá.</source>
        <translation>Kľúč vložíte v Nastaveniach → Asistent. Bez neho Vellora nič neodosiela.</translation>
    </message>
    <message>
        <source>Odešle se</source>
        <translation>Odošle sa</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Text je na jeden dotaz moc dlouhý. Spusťte kontrolu pro menší skupinu (podskupinu kapitol).</source>
        <translation>Text je na jeden dotaz príliš dlhý. Spustite kontrolu pre menšiu skupinu (podskupinu kapitol).</translation>
    </message>
    <message>
        <source>Text se odešle do Claude API z vašeho klíče a účtuje se podle ceníku Anthropic. Zamčené listy se neposílají.</source>
        <translation>Text sa odošle do Claude API z vášho kľúča a účtuje sa podľa cenníka Anthropic. Zamknuté listy sa neposielajú.</translation>
    </message>
    <message>
        <source>U dlouhé knihy to může trvat i několik minut.</source>
        <translation>Pri dlhej knihe to môže trvať aj niekoľko minút.</translation>
    </message>
    <message>
        <source>Nepodařilo se</source>
        <translation>Nepodarilo sa</translation>
    </message>
    <message>
        <source>Zkusit znovu</source>
        <translation>Skúsiť znova</translation>
    </message>
    <message>
        <source>Spustit znovu</source>
        <translation>Spustiť znova</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Claude čte text… %1 s</source>
        <translation>Claude číta text… %1 s</translation>
    </message>
    <message>
        <source>Spustit kontrolu</source>
        <translation>Spustiť kontrolu</translation>
    </message>
    <message>
        <source>Napsat synopse</source>
        <translation>Napísať synopsy</translation>
    </message>
    <message>
        <source>Uložit synopse (%1)</source>
        <translation>Uložiť synopsy (%1)</translation>
    </message>
    <message>
        <source>Sestavit kartu</source>
        <translation>Zostaviť kartu</translation>
    </message>
    <message>
        <source>Vložit na konec karty</source>
        <translation>Vložiť na koniec karty</translation>
    </message>
    <message>
        <source>Žádné rozpory</source>
        <translation>Žiadne rozpory</translation>
    </message>
    <message>
        <source>Claude nenašel nic, co by si v knize odporovalo.</source>
        <translation>Claude nenašiel nič, čo by si v knihe odporovalo.</translation>
    </message>
    <message>
        <source>Kontrola %1 · %2 %3</source>
        <translation>Kontrola %1 · %2 %3</translation>
    </message>
    <message>
        <source>Skočit na místo v textu</source>
        <translation>Skočiť na miesto v texte</translation>
    </message>
    <message>
        <source>Návrh: </source>
        <translation>Návrh: </translation>
    </message>
    <message>
        <source>Vložit jako komentář</source>
        <translation>Vložiť ako komentár</translation>
    </message>
    <message>
        <source>Skrýt</source>
        <translation>Skryť</translation>
    </message>
    <message>
        <source>Synopse</source>
        <translation>Synopsa</translation>
    </message>
    <message>
        <source>Dosavadní: </source>
        <translation>Doterajšia: </translation>
    </message>
    <message>
        <source>Náhled (můžete upravit):</source>
        <translation>Náhľad (môžete upraviť):</translation>
    </message>
    <message>
        <source>Claude přečte celou skupinu i s kartotékou a najde rozpory: barvu očí, která se změnila, středu po pondělí, postavu, která ví něco, co vědět nemůže, různé psaní jmen. Každý nález má citace obou míst – kliknutím na ně skočíte do textu.</source>
        <translation>Claude prečíta celú skupinu aj s kartotékou a nájde rozpory: farbu očí, ktorá sa zmenila, stredu po pondelku, postavu, ktorá vie niečo, čo vedieť nemôže, rôzne písanie mien. Každý nález má citácie oboch miest – kliknutím na ne skočíte do textu.</translation>
    </message>
    <message>
        <source>Claude ke každé kapitole napíše jednu až dvě věty pro nástěnku. Před uložením je uvidíte a můžete je upravit nebo vynechat.</source>
        <translation>Claude ku každej kapitole napíše jednu až dve vety pre nástenku. Pred uložením ich uvidíte a môžete ich upraviť alebo vynechať.</translation>
    </message>
    <message>
        <source>Claude projde všechna místa, kde se „%1“ v knize objevuje, a sestaví kartu: shrnutí, vzhled, povahu, vztahy, fakta a možné rozpory. Kartu si před vložením prohlédnete.</source>
        <translation>Claude prejde všetky miesta, kde sa „%1“ v knihe objavuje, a zostaví kartu: zhrnutie, vzhľad, povahu, vzťahy, fakty a možné rozpory. Kartu si pred vložením prezriete.</translation>
    </message>
    <message>
        <source>%1 %2, asi %3 %4</source>
        <translation>%1 %2, asi %3 %4</translation>
    </message>
    <message>
        <source>Otevřít Nastavení</source>
        <translation>Otvoriť Nastavenia</translation>
    </message>
</context>
<context>
    <name>StoryCheck</name>
    <message>
        <source>Postavy</source>
        <translation>Postavy</translation>
    </message>
    <message>
        <source>Čas</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Místa</source>
        <translation>Miesta</translation>
    </message>
    <message>
        <source>Jména</source>
        <translation>Mená</translation>
    </message>
    <message>
        <source>Fakta a předměty</source>
        <translation>Fakty a predmety</translation>
    </message>
</context>
<context>
    <name>StoryRun</name>
    <message>
        <source>Karta místa z textu</source>
        <translation>Karta miesta z textu</translation>
    </message>
    <message>
        <source>Karta postavy z textu</source>
        <translation>Karta postavy z textu</translation>
    </message>
    <message>
        <source>Odpověď se nepodařilo přečíst. Zkuste to znovu.</source>
        <translation>Odpoveď sa nepodarilo prečítať. Skúste to znova.</translation>
    </message>
    <message>
        <source>Kontrola návaznosti</source>
        <translation>Kontrola nadväznosti</translation>
    </message>
    <message>
        <source>Synopse kapitol</source>
        <translation>Synopsy kapitol</translation>
    </message>
</context>
<context>
    <name>StyleChecker</name>
    <message>
        <source>většinou jde vynechat</source>
        <translation>väčšinou sa dá vynechať</translation>
    </message>
    <message>
        <source>zkuste „při“, „během“, „v“</source>
        <translation>skúste „při“, „během“, „v“</translation>
    </message>
    <message>
        <source>zkuste „a také“</source>
        <translation>skúste „a také“</translation>
    </message>
    <message>
        <source>zkuste „aby“, „kvůli“</source>
        <translation>skúste „aby“, „kvůli“</translation>
    </message>
    <message>
        <source>zkuste činný rod: kdo co udělal</source>
        <translation>skúste činný rod: kto čo urobil</translation>
    </message>
    <message>
        <source>zkuste „teď“, „dnes“</source>
        <translation>skúste „teď“, „dnes“</translation>
    </message>
    <message>
        <source>zkuste „během“</source>
        <translation>skúste „během“</translation>
    </message>
    <message>
        <source>zkuste sloveso: co se děje</source>
        <translation>skúste sloveso: čo sa deje</translation>
    </message>
    <message>
        <source>zkuste sloveso: co se stalo</source>
        <translation>skúste sloveso: čo sa stalo</translation>
    </message>
    <message>
        <source>zkuste „musíme“, „je třeba“</source>
        <translation>skúste „musíme“, „je třeba“</translation>
    </message>
    <message>
        <source>zkuste „udělat“, „uskutečnit“</source>
        <translation>skúste „udělat“, „uskutečnit“</translation>
    </message>
    <message>
        <source>zkuste „teď“</source>
        <translation>skúste „teď“</translation>
    </message>
    <message>
        <source>zkuste konkrétnější slovo</source>
        <translation>skúste konkrétnejšie slovo</translation>
    </message>
    <message>
        <source>zkuste konkrétnější vyjádření</source>
        <translation>skúste konkrétnejšie vyjadrenie</translation>
    </message>
    <message>
        <source>zkuste „ale“, „zato“</source>
        <translation>skúste „ale“, „zato“</translation>
    </message>
    <message>
        <source>stačí jedno z nich</source>
        <translation>stačí jedno z nich</translation>
    </message>
    <message>
        <source>stačí „navzájem“</source>
        <translation>stačí „navzájem“</translation>
    </message>
    <message>
        <source>stačí „spolupracovat“</source>
        <translation>stačí „spolupracovat“</translation>
    </message>
    <message>
        <source>zkuste „podle“, „kvůli“</source>
        <translation>skúste „podle“, „kvůli“</translation>
    </message>
    <message>
        <source>zkuste „po“, „kvůli“</source>
        <translation>skúste „po“, „kvůli“</translation>
    </message>
    <message>
        <source>zkuste „kvůli“, „kvůli tomu, že“</source>
        <translation>skúste „kvůli“, „kvůli tomu, že“</translation>
    </message>
    <message>
        <source>zkuste „o“, „k“</source>
        <translation>skúste „o“, „k“</translation>
    </message>
    <message>
        <source>zkuste „kvůli“, „protože“</source>
        <translation>skúste „kvůli“, „protože“</translation>
    </message>
    <message>
        <source>zkuste „kvůli“, „vzhledem k“</source>
        <translation>skúste „kvůli“, „vzhledem k“</translation>
    </message>
    <message>
        <source>zkuste „pokud“, „když“</source>
        <translation>skúste „pokud“, „když“</translation>
    </message>
    <message>
        <source>zkuste „mít“</source>
        <translation>skúste „mít“</translation>
    </message>
    <message>
        <source>zkuste „má“</source>
        <translation>skúste „má“</translation>
    </message>
    <message>
        <source>zkuste „zkontrolovat“</source>
        <translation>skúste „zkontrolovat“</translation>
    </message>
    <message>
        <source>zkuste „zkontroloval“</source>
        <translation>skúste „zkontroloval“</translation>
    </message>
    <message>
        <source>zkuste konkrétní sloveso</source>
        <translation>skúste konkrétne sloveso</translation>
    </message>
    <message>
        <source>zkuste „dosáhnout“</source>
        <translation>skúste „dosáhnout“</translation>
    </message>
    <message>
        <source>zkuste „dostat“</source>
        <translation>skúste „dostat“</translation>
    </message>
    <message>
        <source>zkuste „dostal“</source>
        <translation>skúste „dostal“</translation>
    </message>
    <message>
        <source>zkuste jméno nebo „ten“</source>
        <translation>skúste meno alebo „ten“</translation>
    </message>
    <message>
        <source>zkuste „ten“, „zmíněný“</source>
        <translation>skúste „ten“, „zmíněný“</translation>
    </message>
    <message>
        <source>zkuste „jako“</source>
        <translation>skúste „jako“</translation>
    </message>
    <message>
        <source>často jde vynechat</source>
        <translation>často sa dá vynechať</translation>
    </message>
    <message>
        <source>zkuste „rozhodnout“</source>
        <translation>skúste „rozhodnout“</translation>
    </message>
    <message>
        <source>zkuste „je rozumné“, „je pochopitelné“</source>
        <translation>skúste „je rozumné“, „je pochopitelné“</translation>
    </message>
    <message>
        <source>zkuste „být rozumné“</source>
        <translation>skúste „být rozumné“</translation>
    </message>
    <message>
        <source>zkuste „nakonec“, „v konečném důsledku“</source>
        <translation>skúste „nakonec“, „v konečném důsledku“</translation>
    </message>
    <message>
        <source>zkuste „něco změnit“</source>
        <translation>skúste „něco změnit“</translation>
    </message>
    <message>
        <source>zkuste „jde o“, „záleží na“</source>
        <translation>skúste „jde o“, „záleží na“</translation>
    </message>
    <message>
        <source>zkuste „zavést“, „uskutečnit“</source>
        <translation>skúste „zavést“, „uskutečnit“</translation>
    </message>
    <message>
        <source>zkuste „zavést“</source>
        <translation>skúste „zavést“</translation>
    </message>
    <message>
        <source>zkuste „schůzka“, „porada“</source>
        <translation>skúste „schůzka“, „porada“</translation>
    </message>
    <message>
        <source>zkuste „termín“, „uzávěrka“</source>
        <translation>skúste „termín“, „uzávěrka“</translation>
    </message>
    <message>
        <source>zkuste „zpětná vazba“, „ohlas“</source>
        <translation>skúste „zpětná vazba“, „ohlas“</translation>
    </message>
    <message>
        <source>zkuste „zaměření“</source>
        <translation>skúste „zaměření“</translation>
    </message>
    <message>
        <source>zkuste „výzva“</source>
        <translation>skúste „výzva“</translation>
    </message>
    <message>
        <source>zkuste „aktualizovat“</source>
        <translation>skúste „aktualizovat“</translation>
    </message>
    <message>
        <source>zkuste „hlásit“, „podávat zprávu“</source>
        <translation>skúste „hlásit“, „podávat zprávu“</translation>
    </message>
    <message>
        <source>zkuste „mluvit o pocitech“</source>
        <translation>skúste „mluvit o pocitech“</translation>
    </message>
    <message>
        <source>zkuste „ozývat se“, „mít spojení“</source>
        <translation>skúste „ozývat se“, „mít spojení“</translation>
    </message>
    <message>
        <source>Dvojitá mezera</source>
        <translation>Dvojitá medzera</translation>
    </message>
    <message>
        <source>Mezera před interpunkcí</source>
        <translation>Medzera pred interpunkciou</translation>
    </message>
    <message>
        <source>Chybí mezera za interpunkcí</source>
        <translation>Chýba medzera za interpunkciou</translation>
    </message>
    <message>
        <source>Chybí mezera za koncem věty</source>
        <translation>Chýba medzera za koncom vety</translation>
    </message>
    <message>
        <source>„%1“ se opakuje (předtím „%2“)</source>
        <translation>„%1“ sa opakuje (predtým „%2“)</translation>
    </message>
    <message>
        <source>Věta má %1 slov – zkuste ji rozdělit</source>
        <translation>Veta má %1 slov – skúste ju rozdeliť</translation>
    </message>
    <message>
        <source>„%1“ – %2</source>
        <translation>„%1“ – %2</translation>
    </message>
    <message>
        <source>Trpný rod „%1“ – zvažte činný</source>
        <translation>Trpný rod „%1“ – zvážte činný</translation>
    </message>
</context>
<context>
    <name>StyleFindingRow</name>
    <message>
        <source>Opravit</source>
        <translation>Opraviť</translation>
    </message>
</context>
<context>
    <name>StylePanel</name>
    <message>
        <source>Není vybrán žádný list</source>
        <translation>Nie je vybraný žiadny list</translation>
    </message>
    <message>
        <source>Korektor češtiny (čárky, tvary)</source>
        <translation>Korektor češtiny (čiarky, tvary)</translation>
    </message>
    <message>
        <source>Podtrhává plnou čarou i bez stylistické kontroly; opravu nabídne pravé tlačítko myši.</source>
        <translation>Podčiarkuje plnou čiarou aj bez štylistickej kontroly; opravu ponúkne pravé tlačidlo myši.</translation>
    </message>
    <message>
        <source>Stylistika v editoru</source>
        <translation>Štylistika v editore</translation>
    </message>
    <message>
        <source>Kontrola je jen orientační – rozhodnutí je na vás.</source>
        <translation>Kontrola je len orientačná – rozhodnutie je na vás.</translation>
    </message>
    <message>
        <source>Bez nálezů – pěkně napsáno.</source>
        <translation>Bez nálezov – pekne napísané.</translation>
    </message>
    <message>
        <source>List je zamčený</source>
        <translation>List je zamknutý</translation>
    </message>
</context>
<context>
    <name>StylePanelText</name>
    <message>
        <source>Doplnit čárku</source>
        <translation>Doplniť čiarku</translation>
    </message>
    <message>
        <source>Nahradit: %1</source>
        <translation>Nahradiť: %1</translation>
    </message>
    <message>
        <source>NÁLEZY (%1)</source>
        <translation>NÁLEZY (%1)</translation>
    </message>
    <message>
        <source>Na rozbor je text zatím krátký.</source>
        <translation>Na rozbor je text zatiaľ krátky.</translation>
    </message>
    <message>
        <source>LIX · %1</source>
        <translation>LIX · %1</translation>
    </message>
    <message>
        <source>%1 % odstavců</source>
        <translation>%1 % odsekov</translation>
    </message>
    <message>
        <source>Nejčastější slova: %1</source>
        <translation>Najčastejšie slová: %1</translation>
    </message>
    <message>
        <source>%1 slova</source>
        <translation>%1 slova</translation>
    </message>
</context>
<context>
    <name>StyleRule</name>
    <message>
        <source>Čárky</source>
        <translation>Čiarky</translation>
    </message>
    <message>
        <source>Chybějící čárka před „že“, „aby“, „který“, „když“ a dalšími spojkami.</source>
        <translation>Chýbajúca čiarka pred „že“, „aby“, „který“, „když“ a ďalšími spojkami (v češtine).</translation>
    </message>
    <message>
        <source>Pravopis a tvary</source>
        <translation>Pravopis a tvary</translation>
    </message>
    <message>
        <source>Shoda podmětu s přísudkem (ženy šly), mě/mně, bychom, s sebou a časté chyby.</source>
        <translation>Zhoda podmetu s prísudkom (ženy šly), mě/mně, bychom, s sebou a časté chyby v češtine.</translation>
    </message>
    <message>
        <source>Opakovaná slova</source>
        <translation>Opakované slová</translation>
    </message>
    <message>
        <source>Stejné slovo (nebo jeho tvar) znovu v blízkém okolí.</source>
        <translation>To isté slovo (alebo jeho tvar) znova v blízkom okolí.</translation>
    </message>
    <message>
        <source>Dlouhé věty</source>
        <translation>Dlhé vety</translation>
    </message>
    <message>
        <source>Věta delší než 35 slov se čte obtížně.</source>
        <translation>Veta dlhšia ako 35 slov sa číta ťažko.</translation>
    </message>
    <message>
        <source>Vata a klišé</source>
        <translation>Vata a klišé</translation>
    </message>
    <message>
        <source>Výrazy, které text natahují, ale nic neříkají.</source>
        <translation>Výrazy, ktoré text naťahujú, ale nič nehovoria.</translation>
    </message>
    <message>
        <source>Kancelářština</source>
        <translation>Úradnícky jazyk</translation>
    </message>
    <message>
        <source>Úřednický jazyk, který text zbytečně ztěžuje („na základě“, „provést kontrolu“).</source>
        <translation>Úradnícky jazyk, ktorý text zbytočne sťažuje („na základě“, „provést kontrolu“).</translation>
    </message>
    <message>
        <source>Anglicismy</source>
        <translation>Anglicizmy</translation>
    </message>
    <message>
        <source>Kalky z angličtiny („dává smysl“, „na konci dne“, „implementovat“).</source>
        <translation>Kalky z angličtiny („dává smysl“, „na konci dne“, „implementovat“).</translation>
    </message>
    <message>
        <source>Trpný rod</source>
        <translation>Trpný rod</translation>
    </message>
    <message>
        <source>Trpný rod („byl napsán“) bývá těžkopádnější než činný.</source>
        <translation>Trpný rod („byl napsán“) býva ťažkopádnejší ako činný.</translation>
    </message>
    <message>
        <source>Mezery a interpunkce</source>
        <translation>Medzery a interpunkcia</translation>
    </message>
    <message>
        <source>Dvojité mezery, mezera před čárkou, chybějící mezera za ní.</source>
        <translation>Dvojité medzery, medzera pred čiarkou, chýbajúca medzera za ňou.</translation>
    </message>
</context>
<context>
    <name>SuggestionRow</name>
    <message>
        <source>(smazat)</source>
        <translation>(zmazať)</translation>
    </message>
    <message>
        <source>Přijmout</source>
        <translation>Prijať</translation>
    </message>
    <message>
        <source>Odmítnout</source>
        <translation>Odmietnuť</translation>
    </message>
</context>
<context>
    <name>SynopsisEditor</name>
    <message>
        <source>Synopse</source>
        <translation>Synopsa</translation>
    </message>
    <message>
        <source>Synopse: </source>
        <translation>Synopsa: </translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Uložiť</translation>
    </message>
</context>
<context>
    <name>SystemCommands</name>
    <message>
        <source>Předčítání</source>
        <translation>Predčítanie</translation>
    </message>
    <message>
        <source>Záloha je hotová</source>
        <translation>Záloha je hotová</translation>
    </message>
    <message>
        <source>Zálohu se nepodařilo vytvořit</source>
        <translation>Zálohu sa nepodarilo vytvoriť</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>název souboru je příliš dlouhý</source>
        <translation>názov súboru je príliš dlhý</translation>
    </message>
    <message>
        <source>na disku není místo</source>
        <translation>na disku nie je miesto</translation>
    </message>
    <message>
        <source>soubor se nepodařilo celý zapsat</source>
        <translation>súbor sa nepodarilo celý zapísať</translation>
    </message>
    <message>
        <source>byla překročena kvóta disku</source>
        <translation>bola prekročená kvóta disku</translation>
    </message>
    <message>
        <source>k souboru nebo složce nemáte oprávnění</source>
        <translation>k súboru alebo priečinku nemáte oprávnenie</translation>
    </message>
    <message>
        <source>disk je jen pro čtení</source>
        <translation>disk je iba na čítanie</translation>
    </message>
    <message>
        <source>soubor nebo složka neexistuje</source>
        <translation>súbor alebo priečinok neexistuje</translation>
    </message>
    <message>
        <source>soubor už existuje</source>
        <translation>súbor už existuje</translation>
    </message>
    <message>
        <source>na místě souboru je složka</source>
        <translation>na mieste súboru je priečinok</translation>
    </message>
    <message>
        <source>část cesty není složka</source>
        <translation>časť cesty nie je priečinok</translation>
    </message>
    <message>
        <source>disk ohlásil chybu čtení nebo zápisu</source>
        <translation>disk ohlásil chybu čítania alebo zápisu</translation>
    </message>
    <message>
        <source>je otevřeno příliš mnoho souborů</source>
        <translation>je otvorených príliš veľa súborov</translation>
    </message>
    <message>
        <source>cesta obsahuje příliš mnoho odkazů</source>
        <translation>cesta obsahuje príliš veľa odkazov</translation>
    </message>
</context>
<context>
    <name>TagChip</name>
    <message>
        <source>Odebrat štítek</source>
        <translation>Odobrať štítok</translation>
    </message>
</context>
<context>
    <name>TagEditor</name>
    <message>
        <source>Přidat štítek…</source>
        <translation>Pridať štítok…</translation>
    </message>
</context>
<context>
    <name>TemplateFolder</name>
    <message>
        <source>Šablonu nelze uložit: %1</source>
        <translation>Šablónu nemožno uložiť: %1</translation>
    </message>
</context>
<context>
    <name>TextPrompt</name>
    <message>
        <source>Uložit</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>TextResearchView</name>
    <message>
        <source>Soubor není v kódování UTF-8, proto ho tu nejde zobrazit ani upravit.</source>
        <translation>Súbor nie je v kódovaní UTF-8, preto ho tu nemožno zobraziť ani upraviť.</translation>
    </message>
</context>
<context>
    <name>TextTools</name>
    <message>
        <source>Dnes %1</source>
        <translation>Dnes %1</translation>
    </message>
    <message>
        <source>Včera %1</source>
        <translation>Včera %1</translation>
    </message>
    <message>
        <source>Po</source>
        <translation>Po</translation>
    </message>
    <message>
        <source>Út</source>
        <translation>Ut</translation>
    </message>
    <message>
        <source>St</source>
        <translation>St</translation>
    </message>
    <message>
        <source>Čt</source>
        <translation>Št</translation>
    </message>
    <message>
        <source>Pá</source>
        <translation>Pi</translation>
    </message>
    <message>
        <source>So</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Ne</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>Bez názvu</source>
        <translation>Bez názvu</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Papír</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Sépie</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>Les</source>
        <translation>Les</translation>
    </message>
    <message>
        <source>Noc</source>
        <translation>Noc</translation>
    </message>
    <message>
        <source>Inkoust</source>
        <translation>Atrament</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Kontrast</translation>
    </message>
</context>
<context>
    <name>ThemeEditorModel</name>
    <message>
        <source> – vlastní</source>
        <translation> – vlastný</translation>
    </message>
</context>
<context>
    <name>ThemeEditorView</name>
    <message>
        <source>Importovat motivy</source>
        <translation>Importovať motívy</translation>
    </message>
    <message>
        <source>Motivy (*.json)</source>
        <translation>Motívy (*.json)</translation>
    </message>
    <message>
        <source>Exportovat motiv</source>
        <translation>Exportovať motív</translation>
    </message>
    <message>
        <source>Motiv editoru</source>
        <translation>Motív editora</translation>
    </message>
    <message>
        <source>Žádný motiv</source>
        <translation>Žiadny motív</translation>
    </message>
    <message>
        <source>Tlačítkem + vytvoříte vlastní motiv jako kopii některého z vestavěných.</source>
        <translation>Tlačidlom + vytvoríte vlastný motív ako kópiu niektorého zo vstavaných.</translation>
    </message>
    <message>
        <source>Vlastní motivy</source>
        <translation>Vlastné motívy</translation>
    </message>
    <message>
        <source>Nový motiv jako kopie existujícího</source>
        <translation>Nový motív ako kópia existujúceho</translation>
    </message>
    <message>
        <source>Smazat motiv</source>
        <translation>Zmazať motív</translation>
    </message>
    <message>
        <source>Importovat…</source>
        <translation>Importovať…</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Názov</translation>
    </message>
    <message>
        <source>Tmavý motiv</source>
        <translation>Tmavý motív</translation>
    </message>
    <message>
        <source>Papír</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Vedlejší text (citace, poznámky)</source>
        <translation>Vedľajší text (citácie, poznámky)</translation>
    </message>
    <message>
        <source>Značky Markdownu</source>
        <translation>Značky Markdownu</translation>
    </message>
    <message>
        <source>Akcent (odrážky, odkazy, kurzor)</source>
        <translation>Akcent (odrážky, odkazy, kurzor)</translation>
    </message>
    <message>
        <source>Exportovat…</source>
        <translation>Exportovať…</translation>
    </message>
    <message>
        <source>Kopie motivu %1</source>
        <translation>Kópia motívu %1</translation>
    </message>
    <message>
        <source>Používá se</source>
        <translation>Používa sa</translation>
    </message>
    <message>
        <source>Použít v editoru</source>
        <translation>Použiť v editore</translation>
    </message>
    <message>
        <source>Soubor „%1“ není motiv Vellorau.</source>
        <translation>Súbor „%1“ nie je motív Vellory.</translation>
    </message>
</context>
<context>
    <name>ThemeSwatchButton</name>
    <message>
        <source>Motiv %1</source>
        <translation>Motív %1</translation>
    </message>
</context>
<context>
    <name>TodayFigures</name>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; %2 dnes</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; %2 dnes</translation>
    </message>
    <message>
        <source>Do cíle %1 zbývá %2</source>
        <translation>Do cieľa %1 zostáva %2</translation>
    </message>
    <message>
        <source>Denní cíl splněn! 🎉</source>
        <translation>Denný cieľ splnený! 🎉</translation>
    </message>
    <message>
        <source>🔥 Série: %1 v řadě</source>
        <translation>🔥 Séria: %1 za sebou</translation>
    </message>
</context>
<context>
    <name>TodaySection</name>
    <message>
        <source>Statistiky…</source>
        <translation>Štatistiky…</translation>
    </message>
    <message>
        <source>Denní cíl psaní</source>
        <translation>Denný cieľ písania</translation>
    </message>
    <message>
        <source>slov denně</source>
        <translation>slov denne</translation>
    </message>
    <message>
        <source>Odebrat</source>
        <translation>Odobrať</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Změnit cíl</source>
        <translation>Zmeniť cieľ</translation>
    </message>
    <message>
        <source>Nastavit denní cíl</source>
        <translation>Nastaviť denný cieľ</translation>
    </message>
</context>
<context>
    <name>TourPages</name>
    <message>
        <source>Vítejte v Vellorau</source>
        <translation>Vitajte vo Vellore</translation>
    </message>
    <message>
        <source>Klidné místo pro vaše texty – od deníku po román. Každý list je obyčejný soubor Markdown ve složce, kterou máte pod kontrolou.</source>
        <translation>Pokojné miesto pre vaše texty – od denníka po román. Každý list je obyčajný súbor Markdown v priečinku, ktorý máte pod kontrolou.</translation>
    </message>
    <message>
        <source>Knihovna je složka na disku</source>
        <translation>Knižnica je priečinok na disku</translation>
    </message>
    <message>
        <source>Ukládá se samo, změny z jiných aplikací se načtou</source>
        <translation>Ukladá sa samo, zmeny z iných aplikácií sa načítajú</translation>
    </message>
    <message>
        <source>Složku můžete synchronizovat mezi počítači, listy zůstanou stejné</source>
        <translation>Priečinok môžete synchronizovať medzi počítačmi, listy zostanú rovnaké</translation>
    </message>
    <message>
        <source>Knihovna, skupiny, listy</source>
        <translation>Knižnica, skupiny, listy</translation>
    </message>
    <message>
        <source>Vlevo jsou skupiny, uprostřed jejich listy a vpravo editor. Listy přetahujete mezi skupinami, pořadí kapitol měníte myší.</source>
        <translation>Vľavo sú skupiny, v strede ich listy a vpravo editor. Listy preťahujete medzi skupinami, poradie kapitol meníte myšou.</translation>
    </message>
    <message>
        <source>Skupině dáte ikonu, emoji a barvu v kontextovém menu</source>
        <translation>Skupine dáte ikonu, emoji a farbu v kontextovej ponuke</translation>
    </message>
    <message>
        <source>Nástěnka ukáže kapitoly jako kartičky</source>
        <translation>Nástenka ukáže kapitoly ako kartičky</translation>
    </message>
    <message>
        <source>[[Odkazy]] mezi listy a kartotéka postav a míst</source>
        <translation>[[Odkazy]] medzi listami a kartotéka postáv a miest</translation>
    </message>
    <message>
        <source>Pište v Markdownu</source>
        <translation>Píšte v Markdowne</translation>
    </message>
    <message>
        <source>Formátování je vidět hned, text zůstává čistý. České uvozovky a nezlomitelné mezery Vellora vkládá sám.</source>
        <translation>Formátovanie je vidieť hneď, text zostáva čistý. České úvodzovky a nezlomiteľné medzery Vellora vkladá sama.</translation>
    </message>
    <message>
        <source># Nadpis, **tučně**, *kurzíva*, &gt; citace</source>
        <translation># Nadpis, **tučné**, *kurzíva*, &gt; citácia</translation>
    </message>
    <message>
        <source>Česká typografie celého listu</source>
        <translation>Česká typografia celého listu</translation>
    </message>
    <message>
        <source>Česká typografie celého listu: %1</source>
        <translation>Česká typografia celého listu: %1</translation>
    </message>
    <message>
        <source>Knižní sazba, dělení slov a šest motivů v Nastavení</source>
        <translation>Knižná sadzba, delenie slov a šesť motívov v Nastaveniach</translation>
    </message>
    <message>
        <source>Soustřeďte se na psaní</source>
        <translation>Sústreďte sa na písanie</translation>
    </message>
    <message>
        <source>Když je potřeba, zmizí všechno kromě textu.</source>
        <translation>Keď treba, zmizne všetko okrem textu.</translation>
    </message>
    <message>
        <source>Režim soustředění zvýrazní odstavec, větu nebo řádek</source>
        <translation>Režim sústredenia zvýrazní odsek, vetu alebo riadok</translation>
    </message>
    <message>
        <source>Psací stroj drží řádek uprostřed</source>
        <translation>Písací stroj drží riadok v strede</translation>
    </message>
    <message>
        <source>Cíle listů a skupin, psací sprinty a kalendář psaní</source>
        <translation>Ciele listov a skupín, písacie šprinty a kalendár písania</translation>
    </message>
    <message>
        <source>A pak to pustit do světa</source>
        <translation>A potom to pustiť do sveta</translation>
    </message>
    <message>
        <source>Hotový text vyexportujete nebo rovnou publikujete.</source>
        <translation>Hotový text vyexportujete alebo rovno publikujete.</translation>
    </message>
    <message>
        <source>Word, PDF, EPUB a HTML ve stylu, který si vyberete</source>
        <translation>Word, PDF, EPUB a HTML v štýle, ktorý si vyberiete</translation>
    </message>
    <message>
        <source>Blogy na WordPressu a Ghostu, mikroblog přes Micropub, export pro Hugo a Jekyll</source>
        <translation>Blogy na WordPresse a Ghoste, mikroblog cez Micropub, export pre Hugo a Jekyll</translation>
    </message>
    <message>
        <source>Soukromé listy zamknete heslem</source>
        <translation>Súkromné listy zamknete heslom</translation>
    </message>
</context>
<context>
    <name>TourView</name>
    <message>
        <source>Průvodce Velloraem</source>
        <translation>Sprievodca Vellorou</translation>
    </message>
    <message>
        <source>Přeskočit</source>
        <translation>Preskočiť</translation>
    </message>
    <message>
        <source>Zpět</source>
        <translation>Späť</translation>
    </message>
    <message>
        <source>Další</source>
        <translation>Ďalej</translation>
    </message>
    <message>
        <source>Začít psát</source>
        <translation>Začať písať</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Rychlý zápis…</source>
        <translation>Rýchly zápis…</translation>
    </message>
    <message>
        <source>Otevřít Vellora</source>
        <translation>Otvoriť Vellora</translation>
    </message>
    <message>
        <source>Ukončit Vellora</source>
        <translation>Ukončiť Vellora</translation>
    </message>
</context>
<context>
    <name>TrayMenuText</name>
    <message>
        <source>Dnes %1 %2</source>
        <translation>Dnes %1 %2</translation>
    </message>
    <message>
        <source>Dnes %1 / %2 %3</source>
        <translation>Dnes %1 / %2 %3</translation>
    </message>
    <message>
        <source>Sprint: %1 %2, konec v %3</source>
        <translation>Šprint: %1 %2, koniec o %3</translation>
    </message>
</context>
<context>
    <name>UnlockView</name>
    <message>
        <source>Odemknout zamčené listy</source>
        <translation>Odomknúť zamknuté listy</translation>
    </message>
    <message>
        <source>Heslo zamčených listů</source>
        <translation>Heslo zamknutých listov</translation>
    </message>
    <message>
        <source>Nesprávné heslo.</source>
        <translation>Nesprávne heslo.</translation>
    </message>
    <message>
        <source>Příště odemykat pomocí </source>
        <translation>Nabudúce odomykať pomocou </translation>
    </message>
    <message>
        <source>Nápověda: %1</source>
        <translation>Nápoveda: %1</translation>
    </message>
    <message>
        <source>Zobrazit nápovědu</source>
        <translation>Zobraziť nápovedu</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Odemknout</source>
        <translation>Odomknúť</translation>
    </message>
</context>
<context>
    <name>UnsavedTextGuard</name>
    <message>
        <source>Neuložený text</source>
        <translation>Neuložený text</translation>
    </message>
    <message>
        <source>Do knihovny se nepodařilo uložit %1: %2</source>
        <translation>Do knižnice sa nepodarilo uložiť %1: %2</translation>
    </message>
    <message>
        <source>Kopie textu je uschovaná mimo knihovnu a Vellora ji nabídne při příštím spuštění.</source>
        <translation>Kópia textu je uschovaná mimo knižnice a Vellora ju ponúkne pri ďalšom spustení.</translation>
    </message>
    <message>
        <source>Ponechat okno otevřené</source>
        <translation>Ponechať okno otvorené</translation>
    </message>
    <message>
        <source>Uložit jinam…</source>
        <translation>Uložiť inam…</translation>
    </message>
    <message>
        <source>Ukončit bez uložení</source>
        <translation>Ukončiť bez uloženia</translation>
    </message>
    <message>
        <source>Uložit neuložené texty do složky</source>
        <translation>Uložiť neuložené texty do priečinka</translation>
    </message>
    <message>
        <source>Text „%1“ nelze uložit do „%2“: %3</source>
        <translation>Text „%1“ nemožno uložiť do „%2“: %3</translation>
    </message>
    <message>
        <source>Obnovit neuložený text</source>
        <translation>Obnoviť neuložený text</translation>
    </message>
    <message>
        <source>Vrácený text nahradí text listu; ten zůstane v historii verzí. List, který už v knihovně není, vznikne znovu ve složce Doručené.</source>
        <translation>Vrátený text nahradí text listu; ten zostane v histórii verzií. List, ktorý už v knižnici nie je, vznikne znova v priečinku Doručené.</translation>
    </message>
    <message>
        <source>Vrátit do knihovny</source>
        <translation>Vrátiť do knižnice</translation>
    </message>
    <message>
        <source>Později</source>
        <translation>Neskôr</translation>
    </message>
    <message>
        <source>Zahodit do koše</source>
        <translation>Zahodiť do koša</translation>
    </message>
    <message>
        <source>Minule se do knihovny nepodařilo uložit %1. Kopie jsou uschované mimo knihovnu.</source>
        <translation>Minule sa do knižnice nepodarilo uložiť %1. Kópie sú uschované mimo knižnice.</translation>
    </message>
</context>
<context>
    <name>UpdateAlerts</name>
    <message>
        <source>Aktualizace</source>
        <translation>Aktualizácie</translation>
    </message>
    <message>
        <source>Stáhnout</source>
        <translation>Stiahnuť</translation>
    </message>
    <message>
        <source>Později</source>
        <translation>Neskôr</translation>
    </message>
    <message>
        <source>Tuto verzi přeskočit</source>
        <translation>Túto verziu preskočiť</translation>
    </message>
    <message>
        <source>Máte nejnovější verzi</source>
        <translation>Máte najnovšiu verziu</translation>
    </message>
    <message>
        <source>Vellora %1 je aktuální.</source>
        <translation>Vellora %1 je aktuálna.</translation>
    </message>
    <message>
        <source>Aktualizace se nepodařilo ověřit</source>
        <translation>Aktualizácie sa nepodarilo overiť</translation>
    </message>
    <message>
        <source>Zkontrolujte připojení k internetu a zkuste to později.</source>
        <translation>Skontrolujte pripojenie k internetu a skúste to neskôr.</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>Je k dispozici Vellora %1</source>
        <translation>K dispozícii je Vellora %1</translation>
    </message>
    <message>
        <source>Máte verzi %1. Novou verzi stáhnete z %2. Vaše texty zůstanou, kde jsou.</source>
        <translation>Máte verziu %1. Novú verziu stiahnete z %2. Vaše texty zostanú tam, kde sú.</translation>
    </message>
</context>
<context>
    <name>UpdateSettings</name>
    <message>
        <source>Aktualizace</source>
        <translation>Aktualizácie</translation>
    </message>
    <message>
        <source>Jednou denně zkontrolovat novou verzi</source>
        <translation>Raz denne skontrolovať novú verziu</translation>
    </message>
    <message>
        <source>Stáhnout</source>
        <translation>Stiahnuť</translation>
    </message>
    <message>
        <source>Zkontrolovat teď</source>
        <translation>Skontrolovať teraz</translation>
    </message>
    <message>
        <source>Vellora se ptá jen webu %1 na číslo nejnovější verze a nic dalšího neodesílá.</source>
        <translation>Vellora sa pýta len webu %1 na číslo najnovšej verzie a nič ďalšie neodosiela.</translation>
    </message>
    <message>
        <source>K dispozici je verze %1.</source>
        <translation>K dispozícii je verzia %1.</translation>
    </message>
    <message>
        <source>Verze %1 · naposledy ověřeno %2</source>
        <translation>Verzia %1 · naposledy overené %2</translation>
    </message>
    <message>
        <source>Verze %1</source>
        <translation>Verzia %1</translation>
    </message>
</context>
<context>
    <name>VelloraApp</name>
    <message>
        <source>Vellora</source>
        <translation>Vellora</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Asistent pro knihu</source>
        <translation>Asistent pre knihu</translation>
    </message>
    <message>
        <source>Mapa odkazů</source>
        <translation>Mapa odkazov</translation>
    </message>
    <message>
        <source>Motivy editoru</source>
        <translation>Motívy editora</translation>
    </message>
    <message>
        <source>Styly exportu</source>
        <translation>Štýly exportu</translation>
    </message>
    <message>
        <source>List</source>
        <translation>List</translation>
    </message>
</context>
<context>
    <name>VelloraCommands</name>
    <message>
        <source>&amp;Soubor</source>
        <translation>&amp;Súbor</translation>
    </message>
    <message>
        <source>Nový list ze šablony</source>
        <translation>Nový list zo šablóny</translation>
    </message>
    <message>
        <source>Ú&amp;pravy</source>
        <translation>Úp&amp;ravy</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Formát</source>
        <translation>&amp;Formát</translation>
    </message>
    <message>
        <source>&amp;Zobrazení</source>
        <translation>&amp;Zobrazenie</translation>
    </message>
    <message>
        <source>&amp;Nápověda</source>
        <translation>&amp;Pomocník</translation>
    </message>
    <message>
        <source>Uložit list jako šablonu</source>
        <translation>Uložiť list ako šablónu</translation>
    </message>
    <message>
        <source>Šablona se uloží do složky šablon v knihovně. Můžete použít {{datum}}, {{čas}} a {{den}}.</source>
        <translation>Šablóna sa uloží do priečinka šablón v knižnici. Môžete použiť {{datum}}, {{čas}} a {{den}}.</translation>
    </message>
    <message>
        <source>Exportovat list</source>
        <translation>Exportovať list</translation>
    </message>
    <message>
        <source>Word pro redakci (změny a komentáře)…</source>
        <translation>Word pre redakciu (zmeny a komentáre)…</translation>
    </message>
</context>
<context>
    <name>VelloraTextView</name>
    <message>
        <source>Žádné návrhy</source>
        <translation>Žiadne návrhy</translation>
    </message>
</context>
<context>
    <name>VelloraWidgetWindow</name>
    <message>
        <source>Denní cíl</source>
        <translation>Denný cieľ</translation>
    </message>
    <message>
        <source>Kolik jste dnes napsali, série dní a poslední týden.</source>
        <translation>Koľko ste dnes napísali, séria dní a posledný týždeň.</translation>
    </message>
    <message>
        <source>Začněte sérii</source>
        <translation>Začnite sériu</translation>
    </message>
    <message>
        <source>%1 %2 v řadě</source>
        <translation>%1 %2 za sebou</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>DNES</source>
        <translation>DNES</translation>
    </message>
    <message>
        <source>POSLEDNÍCH 7 DNÍ</source>
        <translation>POSLEDNÝCH 7 DNÍ</translation>
    </message>
    <message>
        <source>Otevřete Vellora</source>
        <translation>Otvorte Vellora</translation>
    </message>
    <message>
        <source>a začněte psát</source>
        <translation>a začnite písať</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
</context>
<context>
    <name>VersionHistorySection</name>
    <message>
        <source>Verze se ukládají samy při psaní (nejvýš co 10 minut). Ručně je uložíte přes Ctrl+S.</source>
        <translation>Verzie sa ukladajú samy pri písaní (najviac každých 10 minút). Ručne ich uložíte cez Ctrl+S.</translation>
    </message>
    <message>
        <source>Uložit verzi</source>
        <translation>Uložiť verziu</translation>
    </message>
    <message>
        <source>Pojmenovat…</source>
        <translation>Pomenovať…</translation>
    </message>
    <message>
        <source>Uložit verzi s vlastním názvem (Ctrl+Alt+S)</source>
        <translation>Uložiť verziu s vlastným názvom (Ctrl+Alt+S)</translation>
    </message>
    <message>
        <source>Přejmenovat…</source>
        <translation>Premenovať…</translation>
    </message>
    <message>
        <source>Zrušit název</source>
        <translation>Zrušiť názov</translation>
    </message>
    <message>
        <source>Název verze</source>
        <translation>Názov verzie</translation>
    </message>
    <message>
        <source>Např. Verze pro nakladatele</source>
        <translation>Napr. Verzia pre vydavateľa</translation>
    </message>
    <message>
        <source>a %1</source>
        <translation>a %1</translation>
    </message>
</context>
<context>
    <name>VersionPreview</name>
    <message>
        <source>Verze z </source>
        <translation>Verzia z </translation>
    </message>
    <message>
        <source> · stejně jako nyní</source>
        <translation> · rovnako ako teraz</translation>
    </message>
    <message>
        <source> · o </source>
        <translation> · o </translation>
    </message>
    <message>
        <source>míň</source>
        <translation>menej</translation>
    </message>
    <message>
        <source>víc</source>
        <translation>viac</translation>
    </message>
    <message>
        <source> než nyní</source>
        <translation> než teraz</translation>
    </message>
</context>
<context>
    <name>VersionPreviewView</name>
    <message>
        <source>Verze</source>
        <translation>Verzia</translation>
    </message>
    <message>
        <source>Text verze</source>
        <translation>Text verzie</translation>
    </message>
    <message>
        <source>Porovnat</source>
        <translation>Porovnať</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Vyberte libovolnou jinou verzi nebo současný text</source>
        <translation>Vyberte ľubovoľnú inú verziu alebo súčasný text</translation>
    </message>
    <message>
        <source>Kopírovat text</source>
        <translation>Kopírovať text</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Obnovit tuto verzi</source>
        <translation>Obnoviť túto verziu</translation>
    </message>
    <message>
        <source>současným textem</source>
        <translation>súčasným textom</translation>
    </message>
    <message>
        <source>předchozí verzí</source>
        <translation>predchádzajúcou verziou</translation>
    </message>
    <message>
        <source>Beze změn.</source>
        <translation>Bez zmien.</translation>
    </message>
    <message>
        <source>Současný text se nejdřív uloží do historie, takže o nic nepřijdete.</source>
        <translation>Súčasný text sa najprv uloží do histórie, takže o nič neprídete.</translation>
    </message>
</context>
<context>
    <name>VersionRestore</name>
    <message>
        <source>Verzi nelze obnovit: %1</source>
        <translation>Verziu nemožno obnoviť: %1</translation>
    </message>
    <message>
        <source>soubor verze chybí.</source>
        <translation>súbor verzie chýba.</translation>
    </message>
    <message>
        <source>verze je zamčená. Nejdřív odemkněte zamčené listy.</source>
        <translation>verzia je zamknutá. Najprv odomknite zamknuté listy.</translation>
    </message>
    <message>
        <source>soubor verze nelze přečíst.</source>
        <translation>súbor verzie nemožno prečítať.</translation>
    </message>
</context>
<context>
    <name>WebClipFetcher</name>
    <message>
        <source>Stránku nejde stáhnout: %1</source>
        <translation>Stránku nemožno stiahnuť: %1</translation>
    </message>
    <message>
        <source>adresa musí začínat http nebo https.</source>
        <translation>adresa musí začínať http alebo https.</translation>
    </message>
    <message>
        <source>stránka je větší než %1 MB.</source>
        <translation>stránka je väčšia ako %1 MB.</translation>
    </message>
    <message>
        <source>stránka přesměrovává na nezabezpečenou adresu %1.</source>
        <translation>stránka presmerúva na nezabezpečenú adresu %1.</translation>
    </message>
    <message>
        <source>příliš mnoho přesměrování.</source>
        <translation>príliš veľa presmerovaní.</translation>
    </message>
</context>
<context>
    <name>WebEngineSupport</name>
    <message>
        <source>Náhled nelze zobrazit: chybí webové jádro (QtWebEngineProcess).</source>
        <translation>Náhľad nemožno zobraziť: chýba webové jadro (QtWebEngineProcess).</translation>
    </message>
    <message>
        <source>Náhled nelze zobrazit: webové jádro se pod účtem root bez izolace nespustí. Spusťte Velloru pod běžným uživatelem.</source>
        <translation>Náhľad nemožno zobraziť: webové jadro sa pod účtom root bez izolácie nespustí. Spustite Velloru pod bežným používateľom.</translation>
    </message>
</context>
<context>
    <name>WebPreview</name>
    <message>
        <source>Náhled nelze zobrazit: chybí modul webového jádra.</source>
        <translation>Náhľad nemožno zobraziť: chýba modul webového jadra.</translation>
    </message>
    <message>
        <source>Náhled nelze zobrazit: modul webového jádra nelze načíst (%1).</source>
        <translation>Náhľad nemožno zobraziť: modul webového jadra sa nedá načítať (%1).</translation>
    </message>
</context>
<context>
    <name>WordCountPill</name>
    <message>
        <source>Počet slov a znaků – klikem otevřete Přehled s cílem a statistikami</source>
        <translation>Počet slov a znakov – kliknutím otvoríte Prehľad s cieľom a štatistikami</translation>
    </message>
    <message>
        <source>zn.</source>
        <translation>zn.</translation>
    </message>
</context>
<context>
    <name>WordReviewCommand</name>
    <message>
        <source>Vyberte dokument Wordu od redakce (se sledovanými změnami a komentáři).</source>
        <translation>Vyberte dokument Wordu od redakcie (so sledovanými zmenami a komentármi).</translation>
    </message>
    <message>
        <source>Dokument Wordu (*.docx)</source>
        <translation>Dokument Wordu (*.docx)</translation>
    </message>
</context>
<context>
    <name>WritingCalendar</name>
    <message>
        <source>méně</source>
        <translation>menej</translation>
    </message>
    <message>
        <source>více</source>
        <translation>viac</translation>
    </message>
    <message>
        <source>splněný cíl</source>
        <translation>splnený cieľ</translation>
    </message>
    <message>
        <source>Měsíc</source>
        <translation>Mesiac</translation>
    </message>
    <message>
        <source>Slova</source>
        <translation>Slová</translation>
    </message>
    <message>
        <source>Dny psaní</source>
        <translation>Dni písania</translation>
    </message>
    <message>
        <source>Nejlepší den</source>
        <translation>Najlepší deň</translation>
    </message>
    <message>
        <source>po</source>
        <translation>po</translation>
    </message>
    <message>
        <source>st</source>
        <translation>st</translation>
    </message>
    <message>
        <source>pá</source>
        <translation>pi</translation>
    </message>
</context>
<context>
    <name>WritingLog</name>
    <message>
        <source>Soubor statistik psaní „.vellora/%1“ byl poškozený. Je uschovaný jako „.vellora/%2“ a statistiky se od teď ukládají znovu.</source>
        <translation>Súbor štatistík písania „.vellora/%1“ bol poškodený. Je odložený ako „.vellora/%2“ a štatistiky sa odteraz ukladajú znova.</translation>
    </message>
    <message>
        <source>Poškozený soubor statistik psaní „.vellora/%1“ nelze uschovat stranou (%2), proto se statistiky do něj neukládají.</source>
        <translation>Poškodený súbor štatistík písania „.vellora/%1“ nemožno odložiť bokom (%2), preto sa štatistiky doň neukladajú.</translation>
    </message>
    <message>
        <source>Statistiky psaní nelze uložit do „.vellora/%1“: %2</source>
        <translation>Štatistiky písania nemožno uložiť do „.vellora/%1“: %2</translation>
    </message>
</context>
<context>
    <name>WritingTimeFigures</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Nejvíc píšete mezi %1 a %2 h.</source>
        <translation>Najviac píšete medzi %1 a %2 h.</translation>
    </message>
    <message>
        <source>%1 %2/h</source>
        <translation>%1 %2/h</translation>
    </message>
</context>
<context>
    <name>WritingTimeSection</name>
    <message>
        <source>Čas psaní</source>
        <translation>Čas písania</translation>
    </message>
    <message>
        <source>Dnes</source>
        <translation>Dnes</translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation>Posledných 7 dní</translation>
    </message>
    <message>
        <source>Tempo (30 dní)</source>
        <translation>Tempo (30 dní)</translation>
    </message>
    <message>
        <source>Až budete psát, uvidíte tu, ve kterých hodinách vám to jde nejlíp.</source>
        <translation>Keď budete písať, uvidíte tu, v ktorých hodinách vám to ide najlepšie.</translation>
    </message>
</context>
<context>
    <name>XmlTree</name>
    <message>
        <source>Soubor neobsahuje XML.</source>
        <translation>Súbor neobsahuje XML.</translation>
    </message>
</context>
</TS>
