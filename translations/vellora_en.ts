<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>AppIntents</name>
    <message>
        <source>List se nepodařilo vytvořit.</source>
        <translation>The sheet could not be created.</translation>
    </message>
    <message>
        <source>Skupina „%1“ neleží v knihovně.</source>
        <translation>The group “%1” is not inside the library.</translation>
    </message>
    <message>
        <source>List „%1“ je uložený.</source>
        <translation>The sheet “%1” is saved.</translation>
    </message>
    <message>
        <source>Vytvořen nový list „%1“.</source>
        <translation>Created a new sheet “%1”.</translation>
    </message>
    <message>
        <source>List „%1“ je zamčený. Nejdřív odemkněte zamčené listy.</source>
        <translation>The sheet “%1” is locked. Unlock the locked sheets first.</translation>
    </message>
    <message>
        <source>List se nepodařilo uložit.</source>
        <translation>The sheet could not be saved.</translation>
    </message>
    <message>
        <source>Připsáno do listu „%1“.</source>
        <translation>Added to the sheet “%1”.</translation>
    </message>
</context>
<context>
    <name>AppState</name>
    <message>
        <source>Nová chytrá skupina</source>
        <translation>New Smart Group</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Za tímto listem už ve skupině žádný další není (pořadí podle „Vlastního pořadí“).</source>
        <translation>There is no further sheet after this one in the group (in “Custom order”).</translation>
    </message>
    <message>
        <source>Listy nelze spojit: list „%1“ je zamčený. Nejdřív odemkněte zamčené listy.</source>
        <translation>The sheets cannot be joined: the sheet “%1” is locked. Unlock the locked sheets first.</translation>
    </message>
    <message>
        <source>Listy nelze spojit: list „%1“ je zašifrovaný a list „%2“ ne.</source>
        <translation>The sheets cannot be joined: the sheet “%1” is encrypted and the sheet “%2” is not.</translation>
    </message>
</context>
<context>
    <name>AssistantModel</name>
    <message>
        <source>Claude Opus 5.5 (nejlepší)</source>
        <translation>Claude Opus 5.5 (best)</translation>
    </message>
    <message>
        <source>Claude Sonnet 5.5 (rychlejší, levnější)</source>
        <translation>Claude Sonnet 5.5 (faster, cheaper)</translation>
    </message>
    <message>
        <source>Claude Haiku 5.5 (nejrychlejší, nejlevnější)</source>
        <translation>Claude Haiku 5.5 (fastest, cheapest)</translation>
    </message>
</context>
<context>
    <name>AssistantPanel</name>
    <message>
        <source>Asistent Claude</source>
        <translation>Claude Assistant</translation>
    </message>
    <message>
        <source>Volitelný pomocník, který umí shrnout text, navrhnout názvy, opravit gramatiku, zjednodušit nebo zkrátit pasáž. Používá váš vlastní klíč k Claude API – platíte přímo společnosti Anthropic podle spotřeby.</source>
        <translation>An optional helper that can summarise a text, suggest titles, correct grammar, simplify or shorten a passage. It uses your own Claude API key – you pay Anthropic directly for what you use.</translation>
    </message>
    <message>
        <source>Text, na který asistenta použijete, se odešle na servery Anthropic. Bez klíče Vellora nic neodesílá.</source>
        <translation>The text you use the assistant on is sent to Anthropic&apos;s servers. Without a key, Vellora sends nothing.</translation>
    </message>
    <message>
        <source>Klíč API</source>
        <translation>API key</translation>
    </message>
    <message>
        <source>Získat klíč</source>
        <translation>Get a Key</translation>
    </message>
    <message>
        <source>Vlastní pokyn, např. „přepiš to v minulém čase“</source>
        <translation>Your own request, e.g. “rewrite it in the past tense”</translation>
    </message>
    <message>
        <source>Provést</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Zastavit</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Přijmout vše</source>
        <translation>Accept All</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Vložit za</source>
        <translation>Insert After</translation>
    </message>
    <message>
        <source>Kopírovat</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Odpověď</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Claude čte text a hledá chyby…</source>
        <translation>Claude is reading the text and looking for mistakes…</translation>
    </message>
    <message>
        <source>Žádné další chyby.</source>
        <translation>No more mistakes.</translation>
    </message>
    <message>
        <source>Nahrazeno</source>
        <translation>Replaced</translation>
    </message>
    <message>
        <source>Nahradit list</source>
        <translation>Replace Sheet</translation>
    </message>
    <message>
        <source>Nahradit výběr</source>
        <translation>Replace Selection</translation>
    </message>
    <message>
        <source>VÝBĚR</source>
        <translation>SELECTION</translation>
    </message>
    <message>
        <source>CELÝ LIST</source>
        <translation>WHOLE SHEET</translation>
    </message>
    <message>
        <source> z označeného textu</source>
        <translation> in the selected text</translation>
    </message>
    <message>
        <source>Nic není označeno – asistent pracuje s celým listem (%1)</source>
        <translation>Nothing is selected – the assistant works with the whole sheet (%1)</translation>
    </message>
    <message>
        <source>Odpověď je delší, než se sem vejde: ukázán je jen její začátek. Vložit i zkopírovat lze celou.</source>
        <translation>The answer is longer than fits here: only its beginning is shown. It can be inserted and copied whole.</translation>
    </message>
    <message>
        <source>Uložit do úložiště hesel</source>
        <translation>Save to the Password Store</translation>
    </message>
    <message>
        <source>Označený text (nebo celý list) se odesílá na servery Anthropic. Klíč změníte v Nastavení.</source>
        <translation>The selected text (or the whole sheet) is sent to Anthropic&apos;s servers. You can change the key in Settings.</translation>
    </message>
    <message>
        <source>Nastavení asistenta…</source>
        <translation>Assistant Settings…</translation>
    </message>
</context>
<context>
    <name>AssistantSession</name>
    <message>
        <source>Korektura byla zastavena dřív, než dorazila celá odpověď.</source>
        <translation>Proofreading was stopped before the whole answer arrived.</translation>
    </message>
    <message>
        <source>Odpověď asistenta nemá očekávaný tvar, návrhy z ní nelze přečíst. Zkuste korekturu spustit znovu.</source>
        <translation>The assistant&apos;s answer is not in the expected form, so no suggestions can be read from it. Try proofreading again.</translation>
    </message>
    <message>
        <source>Původní text se mezitím změnil – výsledek vložte ručně.</source>
        <translation>The original text has changed in the meantime – insert the result by hand.</translation>
    </message>
    <message>
        <source>Původní text je teď v listu víckrát a nelze poznat kde – výsledek vložte ručně.</source>
        <translation>The original text now appears several times in the sheet and it is unclear where – insert the result by hand.</translation>
    </message>
    <message>
        <source>Editor text nenahradil (list není otevřený nebo jde jen číst) – výsledek vložte ručně.</source>
        <translation>The editor did not replace the text (the sheet is not open or is read-only) – insert the result by hand.</translation>
    </message>
    <message>
        <source>Editor text nevložil (list není otevřený nebo jde jen číst) – výsledek vložte ručně.</source>
        <translation>The editor did not insert the text (the sheet is not open or is read-only) – insert the result by hand.</translation>
    </message>
    <message>
        <source>Editor návrh nepřijal (list není otevřený nebo jde jen číst).</source>
        <translation>The editor did not take the suggestion (the sheet is not open or is read-only).</translation>
    </message>
</context>
<context>
    <name>AssistantSettings</name>
    <message>
        <source>Odstranit</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Klíč API</source>
        <translation>API key</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Asistent je volitelný. Bez klíče Vellora nic neodesílá; s klíčem se na servery Anthropic posílá jen text, na který asistenta výslovně použijete. Klíč získáte na console.anthropic.com.</source>
        <translation>The assistant is optional. Without a key, Vellora sends nothing; with a key, only the text you explicitly use the assistant on is sent to Anthropic&apos;s servers. Get a key at console.anthropic.com.</translation>
    </message>
    <message>
        <source>Uložen v úložišti hesel</source>
        <translation>Saved in the password store</translation>
    </message>
    <message>
        <source>Odstranit klíč API?</source>
        <translation>Remove the API key?</translation>
    </message>
    <message>
        <source>Odstranit klíč API z úložiště hesel?</source>
        <translation>Remove the API key from the password store?</translation>
    </message>
    <message>
        <source>Poskytovatel ukazuje klíč jen jednou. Bez něj asistent nepracuje, dokud nevložíte nový.</source>
        <translation>The provider shows a key only once. Without it the assistant does not work until you enter a new one.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AssistantTask</name>
    <message>
        <source>Korektura s návrhy</source>
        <translation>Proofread with suggestions</translation>
    </message>
    <message>
        <source>Shrnout</source>
        <translation>Summarise</translation>
    </message>
    <message>
        <source>Navrhnout názvy</source>
        <translation>Suggest titles</translation>
    </message>
    <message>
        <source>Opravit gramatiku</source>
        <translation>Fix grammar</translation>
    </message>
    <message>
        <source>Zjednodušit</source>
        <translation>Simplify</translation>
    </message>
    <message>
        <source>Zkrátit</source>
        <translation>Shorten</translation>
    </message>
    <message>
        <source>Vlastní pokyn</source>
        <translation>Custom request</translation>
    </message>
</context>
<context>
    <name>AuthorshipSection</name>
    <message>
        <source>Původ textu</source>
        <translation>Origin of the text</translation>
    </message>
    <message>
        <source>%1 sl.</source>
        <translation>%1 words</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Vlastní text</source>
        <translation>Own text</translation>
    </message>
    <message>
        <source>Od asistenta</source>
        <translation>From the assistant</translation>
    </message>
    <message>
        <source>Vloženo</source>
        <translation>Pasted</translation>
    </message>
    <message>
        <source>Přepsaný text se počítá jako váš. Výběr označíte jako vlastní v nabídce Text.</source>
        <translation>Rewritten text counts as yours. Mark a selection as your own in the Text menu.</translation>
    </message>
    <message>
        <source>Zvýraznit v textu</source>
        <translation>Highlight in the text</translation>
    </message>
</context>
<context>
    <name>BackupManager</name>
    <message>
        <source>Složka záloh nesmí ležet uvnitř knihovny.</source>
        <translation>The backup folder must not lie inside the library.</translation>
    </message>
    <message>
        <source>Složku záloh „%1“ nelze vytvořit.</source>
        <translation>The backup folder “%1” cannot be created.</translation>
    </message>
    <message>
        <source>Záloha se nepodařila: %1</source>
        <translation>The backup failed: %1</translation>
    </message>
    <message>
        <source>Není otevřená žádná knihovna.</source>
        <translation>No library is open.</translation>
    </message>
</context>
<context>
    <name>BackupSettings</name>
    <message>
        <source>Zálohy</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Zálohovat knihovnu automaticky každý den</source>
        <translation>Back up the library automatically every day</translation>
    </message>
    <message>
        <source>Změnit…</source>
        <translation>Change…</translation>
    </message>
    <message>
        <source>Složka</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Zálohovat teď</source>
        <translation>Back Up Now</translation>
    </message>
    <message>
        <source>Zobrazit zálohy</source>
        <translation>Show Backups</translation>
    </message>
    <message>
        <source>Záloha je ZIP celé knihovny včetně historie verzí, poznámek a nastavení skupin. Obnovíte ji rozbalením.</source>
        <translation>A backup is a ZIP of the whole library, including version history, notes and group settings. Unpack it to restore.</translation>
    </message>
    <message>
        <source>Poslední záloha: </source>
        <translation>Last backup: </translation>
    </message>
    <message>
        <source>Zatím žádná záloha</source>
        <translation>No backup yet</translation>
    </message>
    <message>
        <source>Zálohuji…</source>
        <translation>Backing up…</translation>
    </message>
    <message>
        <source>Vybrat</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Složka záloh nesmí ležet uvnitř knihovny.</source>
        <translation>The backup folder must not lie inside the library.</translation>
    </message>
</context>
<context>
    <name>BoardGrid</name>
    <message>
        <source>Přesunout na konec</source>
        <translation>Move to the end</translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation>New sheet</translation>
    </message>
    <message>
        <source>Otevřít</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Upravit synopsi…</source>
        <translation>Edit synopsis…</translation>
    </message>
    <message>
        <source>Přesunout do koše</source>
        <translation>Move to Trash</translation>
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
        <translation>Empty sheet</translation>
    </message>
    <message>
        <source> sl.</source>
        <translation> w.</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>Vyberte skupinu</source>
        <translation>Choose a group</translation>
    </message>
    <message>
        <source>Nástěnka ukazuje listy jedné skupiny jako kartičky.</source>
        <translation>The board shows the sheets of one group as cards.</translation>
    </message>
    <message>
        <source>Zpět do editoru</source>
        <translation>Back to the editor</translation>
    </message>
    <message>
        <source>Přetažením kartiček měníte pořadí v knize. Dvojklik list otevře.</source>
        <translation>Drag cards to change their order in the book. Double-click opens a sheet.</translation>
    </message>
    <message>
        <source>PODSKUPINY</source>
        <translation>SUBGROUPS</translation>
    </message>
    <message>
        <source>bez stavu </source>
        <translation>no status </translation>
    </message>
</context>
<context>
    <name>BookExportDialog</name>
    <message>
        <source>Exportovat skupinu jako knihu</source>
        <translation>Export Group as Book</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Exportovat…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Formát</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Zahrnout podskupiny</source>
        <translation>Include subgroups</translation>
    </message>
    <message>
        <source>Každý list začíná na nové stránce</source>
        <translation>Each sheet starts on a new page</translation>
    </message>
    <message>
        <source>Normostrana (30 řádků × 60 znaků)</source>
        <translation>Standard pages (30 lines × 60 characters)</translation>
    </message>
    <message>
        <source>Vellora pro nakladatelství a redakce: Courier 12 b., 30 řádků po 60 znacích, číslované strany.</source>
        <translation>For publishers and editors: Courier 12 pt, 30 lines of 60 characters, numbered pages.</translation>
    </message>
    <message>
        <source>E-kniha</source>
        <translation>E-book</translation>
    </message>
    <message>
        <source>Odebrat</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Obálka e-knihy (JPG nebo PNG)</source>
        <translation>E-book cover (JPG or PNG)</translation>
    </message>
    <message>
        <source>Obrázky (*.jpg *.jpeg *.png)</source>
        <translation>Images (*.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>Anotace pro e-shop</source>
        <translation>Blurb for the e-shop</translation>
    </message>
    <message>
        <source>Klíčová slova (oddělená čárkou)</source>
        <translation>Keywords (separated by commas)</translation>
    </message>
    <message>
        <source>Obálka JPG nebo PNG, ideálně 1600 × 2560 bodů. Nakladatele a ISBN doplní tiráž níže. Po uložení Vellora e-knihu zkontroluje.</source>
        <translation>Cover as JPG or PNG, ideally 1600 × 2560 pixels. The colophon below adds the publisher and ISBN. Vellora checks the e-book after saving it.</translation>
    </message>
    <message>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Tisková verze pro tisk na objednávku</source>
        <translation>Print-ready version for print on demand</translation>
    </message>
    <message>
        <source>Formát po ořezu</source>
        <translation>Trim size</translation>
    </message>
    <message>
        <source>Spadávka</source>
        <translation>Bleed</translation>
    </message>
    <message>
        <source>Vnitřní okraj (u hřbetu)</source>
        <translation>Inner margin (at the spine)</translation>
    </message>
    <message>
        <source>Vnější okraj</source>
        <translation>Outer margin</translation>
    </message>
    <message>
        <source>Kapitoly začínají na liché (pravé) straně</source>
        <translation>Chapters start on an odd (right-hand) page</translation>
    </message>
    <message>
        <source>Stránka PDF má rozměr po ořezu plus spadávku, okraje jsou zrcadlové a v PDF je vyznačený ořez (TrimBox) i spadávka (BleedBox). Písma jsou vložená.</source>
        <translation>A PDF page is the trim size plus bleed, margins are mirrored, and the PDF marks the trim (TrimBox) and bleed (BleedBox). Fonts are embedded.</translation>
    </message>
    <message>
        <source>Tiráž</source>
        <translation>Colophon</translation>
    </message>
    <message>
        <source>Tiráž za titulní stranou</source>
        <translation>Colophon after the title page</translation>
    </message>
    <message>
        <source>Autorská práva (©)</source>
        <translation>Copyright (©)</translation>
    </message>
    <message>
        <source>Nakladatel</source>
        <translation>Publisher</translation>
    </message>
    <message>
        <source>Místo</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Rok vydání</source>
        <translation>Year of publication</translation>
    </message>
    <message>
        <source>. vydání</source>
        <translation>. edition</translation>
    </message>
    <message>
        <source>ISBN</source>
        <translation>ISBN</translation>
    </message>
    <message>
        <source>ISBN nemá platnou kontrolní číslici.</source>
        <translation>The ISBN has an invalid check digit.</translation>
    </message>
    <message>
        <source>Další řádky (obálka, redakce…)</source>
        <translation>Further lines (cover, editing…)</translation>
    </message>
    <message>
        <source>Skupina neobsahuje žádné listy.</source>
        <translation>The group contains no sheets.</translation>
    </message>
    <message>
        <source>Pořadí změníte přetažením listů v seznamu (řazení „Vlastní pořadí“).</source>
        <translation>Change the order by dragging sheets in the list (sorting “Custom order”).</translation>
    </message>
    <message>
        <source>Změnit obálku…</source>
        <translation>Change Cover…</translation>
    </message>
    <message>
        <source>Vybrat obálku…</source>
        <translation>Choose Cover…</translation>
    </message>
    <message>
        <source>Jméno</source>
        <translation>Name</translation>
    </message>
    <message>
        <source> sl.</source>
        <translation> w.</translation>
    </message>
    <message>
        <source>Obsah – %1 %2, %3 %4</source>
        <translation>Contents – %1 %2, %3 %4</translation>
    </message>
</context>
<context>
    <name>ChangeLockPasswordView</name>
    <message>
        <source>Změnit heslo zamčených listů</source>
        <translation>Change the password of locked sheets</translation>
    </message>
    <message>
        <source>Současné heslo</source>
        <translation>Current password</translation>
    </message>
    <message>
        <source>Nové heslo</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>Nové heslo znovu</source>
        <translation>New password again</translation>
    </message>
    <message>
        <source>Nápověda (nepovinné)</source>
        <translation>Hint (optional)</translation>
    </message>
    <message>
        <source>Současné heslo není správné.</source>
        <translation>The current password is not correct.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Změnit heslo</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>Heslo zamčených listů se nepodařilo změnit.</source>
        <translation>The password of locked sheets could not be changed.</translation>
    </message>
</context>
<context>
    <name>ClaudeClient</name>
    <message>
        <source>Klíč nemá oprávnění k tomuto modelu.</source>
        <translation>The key has no access to this model.</translation>
    </message>
    <message>
        <source>Překročen limit požadavků. Zkuste to za chvíli.</source>
        <translation>Request limit exceeded. Try again in a moment.</translation>
    </message>
    <message>
        <source>Služba je právě přetížená. Zkuste to za chvíli.</source>
        <translation>The service is overloaded right now. Try again in a moment.</translation>
    </message>
    <message>
        <source>Na účtu Anthropic chybí kredit.</source>
        <translation>The Anthropic account has no credit left.</translation>
    </message>
    <message>
        <source>Chyba API: %1</source>
        <translation>API error: %1</translation>
    </message>
    <message>
        <source>Neznámá chyba (%1).</source>
        <translation>Unknown error (%1).</translation>
    </message>
    <message>
        <source>Chyba serveru (%1). Zkuste to znovu.</source>
        <translation>Server error (%1). Try again.</translation>
    </message>
    <message>
        <source>Claude tuto žádost odmítl. Zkuste ji formulovat jinak.</source>
        <translation>Claude declined this request. Try phrasing it differently.</translation>
    </message>
    <message>
        <source>Nelze se spojit se serverem (%1).</source>
        <translation>Cannot connect to the server (%1).</translation>
    </message>
    <message>
        <source>…(odpověď byla zkrácena)</source>
        <translation>…(the answer was cut short)</translation>
    </message>
    <message>
        <source>Adresa služby v proměnné VELLORA_CLAUDE_ENDPOINT je neplatná. Povolena je adresa https, nebo http na tomto počítači.</source>
        <translation>The service address in VELLORA_CLAUDE_ENDPOINT is not valid. Only an https address, or http on this computer, is allowed.</translation>
    </message>
    <message>
        <source>vypršel časový limit</source>
        <translation>the request timed out</translation>
    </message>
    <message>
        <source>Odpověď služby je nepřiměřeně dlouhá, požadavek byl ukončen.</source>
        <translation>The service&apos;s answer is unreasonably long; the request was ended.</translation>
    </message>
    <message>
        <source>Služba vrátila prázdnou odpověď. Zkuste to znovu.</source>
        <translation>The service returned an empty answer. Try again.</translation>
    </message>
    <message>
        <source>Odpovědi služby nelze porozumět (nečekaný formát). Zkuste to znovu.</source>
        <translation>The service&apos;s answer cannot be understood (unexpected format). Try again.</translation>
    </message>
    <message>
        <source>Klíč API je neplatný. Zkontrolujte ho v Nastavení → Asistent.</source>
        <translation>The API key is invalid. Check it in Settings → Assistant.</translation>
    </message>
    <message>
        <source>Klíč API obsahuje neplatné znaky. Zkontrolujte ho v Nastavení → Asistent.</source>
        <translation>The API key contains invalid characters. Check it in Settings → Assistant.</translation>
    </message>
</context>
<context>
    <name>CollaborationSettings</name>
    <message>
        <source>Spolupráce s redaktorem</source>
        <translation>Working with an editor</translation>
    </message>
    <message>
        <source>Knihovnu sdílím s redaktorem nebo spoluautorem</source>
        <translation>I share the library with an editor or co-author</translation>
    </message>
    <message>
        <source>U listů se pak ukazuje, kdo je naposledy upravil</source>
        <translation>Sheets then show who edited them last</translation>
    </message>
    <message>
        <source>Vaše jméno</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>Podepisovat komentáře (Jana: …)</source>
        <translation>Sign comments (Jana: …)</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Show in File Manager</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Běžící Vellora požadavek nepřijala: %1</source>
        <translation>The running Vellora did not accept the request: %1</translation>
    </message>
    <message>
        <source>Neznámý přepínač „%1“.</source>
        <translation>Unknown option “%1”.</translation>
    </message>
    <message>
        <source>Přepínači „%1“ chybí hodnota.</source>
        <translation>The option “%1” needs a value.</translation>
    </message>
    <message>
        <source>Chybí --text.</source>
        <translation>--text is missing.</translation>
    </message>
    <message>
        <source>Chybí --title nebo --text.</source>
        <translation>--title or --text is missing.</translation>
    </message>
    <message>
        <source>Zadejte buď --text, nebo --selection.</source>
        <translation>Give either --text or --selection.</translation>
    </message>
    <message>
        <source>Tento příkaz potřebuje okno.</source>
        <translation>This command needs a window.</translation>
    </message>
    <message>
        <source>Žádný text k odeslání.</source>
        <translation>No text to send.</translation>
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
        <translation>Usage:
  vellora
      opens the library
  vellora new-sheet --text TEXT [--group GROUP]
      adds a new sheet to the library
  vellora append --title TITLE --text TEXT
      appends the text to the sheet of that title
  vellora capture [--text TEXT | --selection]
      opens quick capture
  vellora --help
      prints this help
  vellora --version
      prints the version of the program

Details: man vellora</translation>
    </message>
    <message>
        <source>Neznámý příkaz „%1“.</source>
        <translation>Unknown command “%1”.</translation>
    </message>
</context>
<context>
    <name>CommandPaletteItems</name>
    <message>
        <source>Nový list</source>
        <translation>New Sheet</translation>
    </message>
    <message>
        <source>Dnešní zápis do deníku</source>
        <translation>Today’s Journal Entry</translation>
    </message>
    <message>
        <source>Nová skupina</source>
        <translation>New Group</translation>
    </message>
    <message>
        <source>Ukončit režim soustředění</source>
        <translation>Leave Focus Mode</translation>
    </message>
    <message>
        <source>Režim soustředění</source>
        <translation>Focus Mode</translation>
    </message>
    <message>
        <source>Psací stroj</source>
        <translation>Typewriter</translation>
    </message>
    <message>
        <source>Náhled listu</source>
        <translation>Sheet Preview</translation>
    </message>
    <message>
        <source>Nástěnka</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Přehled (cíl, statistiky, historie)</source>
        <translation>Overview (Goal, Statistics, History)</translation>
    </message>
    <message>
        <source>Statistiky psaní</source>
        <translation>Writing Statistics</translation>
    </message>
    <message>
        <source>Psací sprint…</source>
        <translation>Writing Sprint…</translation>
    </message>
    <message>
        <source>Hledat a nahradit v knihovně…</source>
        <translation>Find and Replace in Library…</translation>
    </message>
    <message>
        <source>Česká typografie listu</source>
        <translation>Czech Typography of Sheet</translation>
    </message>
    <message>
        <source>Osnova vedle textu</source>
        <translation>Outline Beside Text</translation>
    </message>
    <message>
        <source>Uložit verzi</source>
        <translation>Save Version</translation>
    </message>
    <message>
        <source>Uložit pojmenovanou verzi…</source>
        <translation>Save Named Version…</translation>
    </message>
    <message>
        <source>Publikovat na blog…</source>
        <translation>Publish to Blog…</translation>
    </message>
    <message>
        <source>Průvodce Velloraem</source>
        <translation>Vellora Tour</translation>
    </message>
    <message>
        <source>Nastavení…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Vlastní motivy…</source>
        <translation>Custom Themes…</translation>
    </message>
    <message>
        <source>Mapa odkazů</source>
        <translation>Link Map</translation>
    </message>
    <message>
        <source>Styly exportu…</source>
        <translation>Export Styles…</translation>
    </message>
    <message>
        <source>Ukončit souvislé čtení</source>
        <translation>End Continuous Reading</translation>
    </message>
    <message>
        <source>Souvislé čtení skupiny %1</source>
        <translation>Read %1 Continuously</translation>
    </message>
    <message>
        <source>Exportovat %1 jako knihu…</source>
        <translation>Export %1 as Book…</translation>
    </message>
    <message>
        <source>Cíl a termín skupiny %1…</source>
        <translation>Goal and Deadline of %1…</translation>
    </message>
    <message>
        <source>Rozbor textu skupiny %1…</source>
        <translation>Text Analysis of %1…</translation>
    </message>
    <message>
        <source>Kontrola návaznosti skupiny %1 (Claude)…</source>
        <translation>Continuity Check of %1 (Claude)…</translation>
    </message>
    <message>
        <source>Napsat synopse kapitol %1 (Claude)…</source>
        <translation>Write Chapter Synopses of %1 (Claude)…</translation>
    </message>
    <message>
        <source>Odebrat z oblíbených</source>
        <translation>Remove from Favourites</translation>
    </message>
    <message>
        <source>Přidat do oblíbených</source>
        <translation>Add to Favourites</translation>
    </message>
    <message>
        <source>Ukončit revize</source>
        <translation>End Revisions</translation>
    </message>
    <message>
        <source>Zahájit revize</source>
        <translation>Start Revisions</translation>
    </message>
    <message>
        <source>Předat k redakci</source>
        <translation>Hand Over for Editing</translation>
    </message>
    <message>
        <source>Načíst změny z Wordu…</source>
        <translation>Load Changes from Word…</translation>
    </message>
    <message>
        <source>Zrušit zámek listu…</source>
        <translation>Remove Sheet Lock…</translation>
    </message>
    <message>
        <source>Zamknout list…</source>
        <translation>Lock Sheet…</translation>
    </message>
    <message>
        <source>%1: vypnout</source>
        <translation>%1: Turn Off</translation>
    </message>
    <message>
        <source>%1: zapnout</source>
        <translation>%1: Turn On</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Zamknout zamčené listy</source>
        <translation>Lock Locked Sheets</translation>
    </message>
    <message>
        <source>Knižní sazba</source>
        <translation>Book Layout</translation>
    </message>
    <message>
        <source>Zarovnání do bloku</source>
        <translation>Justified Text</translation>
    </message>
    <message>
        <source>Dělení slov</source>
        <translation>Hyphenation</translation>
    </message>
    <message>
        <source>Skrývání značek Markdownu</source>
        <translation>Hiding Markdown Marks</translation>
    </message>
    <message>
        <source>Podbarvení řádku s kurzorem</source>
        <translation>Highlight Cursor Line</translation>
    </message>
    <message>
        <source>Celé okno v barvách motivu</source>
        <translation>Whole Window in Theme Colours</translation>
    </message>
    <message>
        <source>Motiv editoru: %1</source>
        <translation>Editor Theme: %1</translation>
    </message>
    <message>
        <source>kompaktní</source>
        <translation>compact</translation>
    </message>
    <message>
        <source>s úryvkem</source>
        <translation>with excerpt</translation>
    </message>
    <message>
        <source>s obrázkem</source>
        <translation>with image</translation>
    </message>
    <message>
        <source>Seznam listů: %1</source>
        <translation>Sheet List: %1</translation>
    </message>
    <message>
        <source>Zobrazení</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Skupina</source>
        <translation>Group</translation>
    </message>
</context>
<context>
    <name>CommandPaletteView</name>
    <message>
        <source>Příkaz, list, skupina nebo nastavení…</source>
        <translation>Command, sheet, group or setting…</translation>
    </message>
    <message>
        <source>Paleta příkazů</source>
        <translation>Command Palette</translation>
    </message>
    <message>
        <source>Nic takového</source>
        <translation>Nothing Like That</translation>
    </message>
    <message>
        <source>Zkuste jiné slovo – třeba „motiv“, „nový“ nebo název listu.</source>
        <translation>Try another word – such as “theme”, “new” or a sheet’s title.</translation>
    </message>
    <message>
        <source>vybrat</source>
        <translation>select</translation>
    </message>
    <message>
        <source>spustit</source>
        <translation>run</translation>
    </message>
    <message>
        <source>zavřít</source>
        <translation>close</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>Nový list</source>
        <translation>New Sheet</translation>
    </message>
    <message>
        <source>Uložit list jako šablonu…</source>
        <translation>Save Sheet as Template…</translation>
    </message>
    <message>
        <source>Otevřít složku šablon</source>
        <translation>Open Templates Folder</translation>
    </message>
    <message>
        <source>Načíst šablony znovu</source>
        <translation>Reload Templates</translation>
    </message>
    <message>
        <source>Rychlý zápis…</source>
        <translation>Quick Note…</translation>
    </message>
    <message>
        <source>Nová skupina</source>
        <translation>New Group</translation>
    </message>
    <message>
        <source>Rychle otevřít…</source>
        <translation>Quick Open…</translation>
    </message>
    <message>
        <source>Paleta příkazů…</source>
        <translation>Command Palette…</translation>
    </message>
    <message>
        <source>Uložit verzi</source>
        <translation>Save Version</translation>
    </message>
    <message>
        <source>Uložit pojmenovanou verzi…</source>
        <translation>Save Named Version…</translation>
    </message>
    <message>
        <source>Importovat…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Zálohovat knihovnu teď</source>
        <translation>Back Up Library Now</translation>
    </message>
    <message>
        <source>Načíst změny z Wordu…</source>
        <translation>Load Changes from Word…</translation>
    </message>
    <message>
        <source>Publikovat na blog…</source>
        <translation>Publish to Blog…</translation>
    </message>
    <message>
        <source>Exportovat pro web (Hugo, Jekyll, Astro)…</source>
        <translation>Export for the Web (Hugo, Jekyll, Astro)…</translation>
    </message>
    <message>
        <source>Exportovat skupinu jako knihu…</source>
        <translation>Export Group as Book…</translation>
    </message>
    <message>
        <source>Tisk…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Ukončit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Zpět</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Znovu</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Vyjmout</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopírovat</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Vložit</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Vybrat vše</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Hledat a nahradit v knihovně…</source>
        <translation>Find and Replace in Library…</translation>
    </message>
    <message>
        <source>Česká typografie</source>
        <translation>Czech Typography</translation>
    </message>
    <message>
        <source>Kopírovat formátovaný text</source>
        <translation>Copy Formatted Text</translation>
    </message>
    <message>
        <source>Předčítat</source>
        <translation>Read Aloud</translation>
    </message>
    <message>
        <source>Označit výběr jako vlastní text</source>
        <translation>Mark Selection as Own Text</translation>
    </message>
    <message>
        <source>Zahájit revize</source>
        <translation>Start Revisions</translation>
    </message>
    <message>
        <source>Zamknout list…</source>
        <translation>Lock Sheet…</translation>
    </message>
    <message>
        <source>Zamknout zamčené listy</source>
        <translation>Lock Locked Sheets</translation>
    </message>
    <message>
        <source>Přidat do oblíbených / odebrat</source>
        <translation>Add to / Remove from Favourites</translation>
    </message>
    <message>
        <source>Přesunout do koše</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Rozdělit list na místě kurzoru</source>
        <translation>Split Sheet at Cursor</translation>
    </message>
    <message>
        <source>Připojit následující list</source>
        <translation>Join Next Sheet</translation>
    </message>
    <message>
        <source>Posunout list výš</source>
        <translation>Move Sheet Up</translation>
    </message>
    <message>
        <source>Posunout list níž</source>
        <translation>Move Sheet Down</translation>
    </message>
    <message>
        <source>Tučně</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Kurzíva</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Přeškrtnuté</source>
        <translation>Strikethrough</translation>
    </message>
    <message>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Odkaz</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Odkaz na list</source>
        <translation>Link to Sheet</translation>
    </message>
    <message>
        <source>Nadpis 1</source>
        <translation>Heading 1</translation>
    </message>
    <message>
        <source>Nadpis 2</source>
        <translation>Heading 2</translation>
    </message>
    <message>
        <source>Nadpis 3</source>
        <translation>Heading 3</translation>
    </message>
    <message>
        <source>Běžný odstavec</source>
        <translation>Plain Paragraph</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Poznámka pod čarou</source>
        <translation>Footnote</translation>
    </message>
    <message>
        <source>Citace</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>Odrážkový seznam</source>
        <translation>Bulleted List</translation>
    </message>
    <message>
        <source>Tabulka</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Záhlaví YAML (metadata pro web)</source>
        <translation>YAML Header (Metadata for the Web)</translation>
    </message>
    <message>
        <source>Režim soustředění</source>
        <translation>Focus Mode</translation>
    </message>
    <message>
        <source>Psací stroj</source>
        <translation>Typewriter</translation>
    </message>
    <message>
        <source>Osnova vedle textu</source>
        <translation>Outline Beside Text</translation>
    </message>
    <message>
        <source>Náhled</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Nástěnka</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Souvislé čtení skupiny</source>
        <translation>Read Group Continuously</translation>
    </message>
    <message>
        <source>Dnešní zápis do deníku</source>
        <translation>Today’s Journal Entry</translation>
    </message>
    <message>
        <source>Mapa odkazů</source>
        <translation>Link Map</translation>
    </message>
    <message>
        <source>Zavřít vedlejší editor</source>
        <translation>Close Secondary Editor</translation>
    </message>
    <message>
        <source>Stylistická kontrola</source>
        <translation>Style Check</translation>
    </message>
    <message>
        <source>Skrývat značky Markdownu</source>
        <translation>Hide Markdown Marks</translation>
    </message>
    <message>
        <source>Zvýraznit text od asistenta a vložený</source>
        <translation>Highlight Assistant and Pasted Text</translation>
    </message>
    <message>
        <source>Zobrazit / skrýt nezlomitelné mezery</source>
        <translation>Show / Hide Non-Breaking Spaces</translation>
    </message>
    <message>
        <source>Přehled</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Statistiky psaní…</source>
        <translation>Writing Statistics…</translation>
    </message>
    <message>
        <source>Psací sprint…</source>
        <translation>Writing Sprint…</translation>
    </message>
    <message>
        <source>Vyhledat aktualizace…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>Průvodce Velloraem</source>
        <translation>Vellora Tour</translation>
    </message>
    <message>
        <source>Nastavení…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Vlastní motivy…</source>
        <translation>Custom Themes…</translation>
    </message>
    <message>
        <source>Zastavit předčítání</source>
        <translation>Stop Reading Aloud</translation>
    </message>
    <message>
        <source>Ukončit revize (přijmout změny)</source>
        <translation>End Revisions (Accept Changes)</translation>
    </message>
    <message>
        <source>Zrušit zámek listu…</source>
        <translation>Remove Sheet Lock…</translation>
    </message>
    <message>
        <source>Odemknout zamčené listy…</source>
        <translation>Unlock Locked Sheets…</translation>
    </message>
    <message>
        <source>Ukončit souvislé čtení</source>
        <translation>End Continuous Reading</translation>
    </message>
    <message>
        <source>Najít v listu…</source>
        <translation>Find in Sheet…</translation>
    </message>
    <message>
        <source>Najít další</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>Najít předchozí</source>
        <translation>Find Previous</translation>
    </message>
</context>
<context>
    <name>CommentRow</name>
    <message>
        <source>(prázdný komentář)</source>
        <translation>(empty comment)</translation>
    </message>
    <message>
        <source>Odpovědět</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>Vyřešit</source>
        <translation>Resolve</translation>
    </message>
    <message>
        <source>Odstraní komentář z textu</source>
        <translation>Removes the comment from the text</translation>
    </message>
    <message>
        <source>Odpověď</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>Poslat</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>CompositeEditor</name>
    <message>
        <source>Souvislé čtení</source>
        <translation>Continuous reading</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Zpět na jednotlivé listy</source>
        <translation>Back to single sheets</translation>
    </message>
    <message>
        <source>Skupina je prázdná</source>
        <translation>The group is empty</translation>
    </message>
    <message>
        <source>Souvislé čtení spojí všechny listy skupiny v jejich pořadí.</source>
        <translation>Continuous reading joins all sheets of the group in their order.</translation>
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
        <translation>Left out because the text holds the character that continuous reading separates sheets with: </translation>
    </message>
</context>
<context>
    <name>ConflictBanner</name>
    <message>
        <source>Tento list byl současně upraven na jiném zařízení.</source>
        <translation>This sheet was changed on another device at the same time.</translation>
    </message>
    <message>
        <source>Porovnat a vyřešit…</source>
        <translation>Compare and resolve…</translation>
    </message>
</context>
<context>
    <name>ConflictResolveView</name>
    <message>
        <source>Konflikt verzí</source>
        <translation>Version conflict</translation>
    </message>
    <message>
        <source>Konflikt verzí „</source>
        <translation>Version conflict “</translation>
    </message>
    <message>
        <source>“</source>
        <translation>”</translation>
    </message>
    <message>
        <source>List se změnil na dvou zařízeních zároveň. Vyberte, kterou verzi ponechat – ostatní se uloží do historie verzí, takže o nic nepřijdete.</source>
        <translation>The sheet changed on two devices at once. Choose the version to keep – the others go to the version history, so nothing is lost.</translation>
    </message>
    <message>
        <source>Ponechat všechny (ostatní jako nové listy)</source>
        <translation>Keep all (others as new sheets)</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tento počítač</source>
        <translation>This computer</translation>
    </message>
    <message>
        <source> (tento počítač)</source>
        <translation> (this computer)</translation>
    </message>
    <message>
        <source>Jiné zařízení</source>
        <translation>Another device</translation>
    </message>
    <message>
        <source> · </source>
        <translation> · </translation>
    </message>
    <message>
        <source>Ponechat tuto verzi</source>
        <translation>Keep this version</translation>
    </message>
</context>
<context>
    <name>ConflictVersions</name>
    <message>
        <source>Tento počítač</source>
        <translation>This computer</translation>
    </message>
    <message>
        <source>Jiné zařízení</source>
        <translation>Another device</translation>
    </message>
</context>
<context>
    <name>CzechProofing</name>
    <message>
        <source>Před „%1“ patří čárka.</source>
        <translation>A comma belongs before “%1”.</translation>
    </message>
    <message>
        <source>„%1“ → „%2“ (shoda s podmětem, -ly).</source>
        <translation>“%1” → “%2” (agreement with the subject, -ly).</translation>
    </message>
    <message>
        <source>„%1“ → „%2“ (shoda s podmětem, -li).</source>
        <translation>“%1” → “%2” (agreement with the subject, -li).</translation>
    </message>
    <message>
        <source>Správně „bychom“ („abychom“, „kdybychom“).</source>
        <translation>Correctly “bychom” (“abychom”, “kdybychom”).</translation>
    </message>
    <message>
        <source>Správně „byste“ („abyste“, „kdybyste“).</source>
        <translation>Correctly “byste” (“abyste”, “kdybyste”).</translation>
    </message>
    <message>
        <source>Správně „bych“ („abych“, „kdybych“).</source>
        <translation>Correctly “bych” (“abych”, “kdybych”).</translation>
    </message>
    <message>
        <source>Správně „bys“ („abys“, „kdybys“).</source>
        <translation>Correctly “bys” (“abys”, “kdybys”).</translation>
    </message>
    <message>
        <source>Spisovně „bychom“ („abychom“, „kdybychom“).</source>
        <translation>In standard Czech “bychom” (“abychom”, “kdybychom”).</translation>
    </message>
    <message>
        <source>Ve 3. a 6. pádě „mně“ (ke mně, při mně).</source>
        <translation>In the dative and locative “mně” (ke mně, při mně).</translation>
    </message>
    <message>
        <source>Správně „ke mně“.</source>
        <translation>Correctly “ke mně”.</translation>
    </message>
    <message>
        <source>Ve 2. a 4. pádě „mě“ (u mě, pro mě).</source>
        <translation>In the genitive and accusative “mě” (u mě, pro mě).</translation>
    </message>
    <message>
        <source>Ve 3. pádě „mně“ (mně se líbí).</source>
        <translation>In the dative “mně” (mně se líbí).</translation>
    </message>
    <message>
        <source>Podmět „my“ (my jsme), „mi“ je „mně“.</source>
        <translation>The subject is “my” (my jsme); “mi” means “mně”.</translation>
    </message>
    <message>
        <source>„S sebou“ ve významu „vzít s sebou“.</source>
        <translation>“S sebou” in the sense of “vzít s sebou” (take along).</translation>
    </message>
    <message>
        <source>Správně „s sebou“.</source>
        <translation>Correctly “s sebou”.</translation>
    </message>
    <message>
        <source>Film se „zhlédne“ (shlédnout = podívat se shora).</source>
        <translation>A film is “zhlédnut” (shlédnout means to look down from above).</translation>
    </message>
    <message>
        <source>Správně „výjimka“, „výjimečně“.</source>
        <translation>Correctly “výjimka”, “výjimečně”.</translation>
    </message>
    <message>
        <source>Správně „standard“, „standardní“.</source>
        <translation>Correctly “standard”, “standardní”.</translation>
    </message>
    <message>
        <source>Spisovně „vždyť“.</source>
        <translation>In standard Czech “vždyť”.</translation>
    </message>
    <message>
        <source>Správně „jestli“.</source>
        <translation>Correctly “jestli”.</translation>
    </message>
    <message>
        <source>Slovo je tu dvakrát.</source>
        <translation>The word is here twice.</translation>
    </message>
</context>
<context>
    <name>DashboardContent</name>
    <message>
        <source>Štítky</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Stav a synopse</source>
        <translation>Status and synopsis</translation>
    </message>
    <message>
        <source>Kartotéka</source>
        <translation>Card index</translation>
    </message>
    <message>
        <source>Cíl listu</source>
        <translation>Sheet goal</translation>
    </message>
    <message>
        <source>Statistiky</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Slova</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>Znaky</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Znaky bez mezer</source>
        <translation>Characters without spaces</translation>
    </message>
    <message>
        <source>Věty</source>
        <translation>Sentences</translation>
    </message>
    <message>
        <source>Odstavce</source>
        <translation>Paragraphs</translation>
    </message>
    <message>
        <source>Normostrany</source>
        <translation>Standard pages</translation>
    </message>
    <message>
        <source>Doba čtení</source>
        <translation>Reading time</translation>
    </message>
    <message>
        <source>Revize</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Historie</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Odkazy</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Osnova</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Nadpisy (# Nadpis) se zobrazí zde.</source>
        <translation>Headings (# Heading) appear here.</translation>
    </message>
</context>
<context>
    <name>DashboardView</name>
    <message>
        <source>Žádný list</source>
        <translation>No sheet</translation>
    </message>
    <message>
        <source>Přehled</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Poznámky</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>DeviceOwner</name>
    <message>
        <source>hesla zařízení</source>
        <translation>the device password</translation>
    </message>
</context>
<context>
    <name>DocConverter</name>
    <message>
        <source>Dokumenty .doc lze načíst jen s nainstalovaným LibreOffice. Uložte dokument ve Wordu jako .docx.</source>
        <translation>.doc documents can only be read with LibreOffice installed. Save the document as .docx in Word.</translation>
    </message>
    <message>
        <source>Pracovní složku pro převod nelze vytvořit.</source>
        <translation>The working folder for the conversion cannot be created.</translation>
    </message>
    <message>
        <source>Dokument nelze zkopírovat k převodu.</source>
        <translation>The document cannot be copied for the conversion.</translation>
    </message>
    <message>
        <source>LibreOffice nelze spustit: %1</source>
        <translation>LibreOffice cannot be started: %1</translation>
    </message>
    <message>
        <source>LibreOffice dokument nepřevedl včas.</source>
        <translation>LibreOffice did not convert the document in time.</translation>
    </message>
    <message>
        <source>LibreOffice dokument nepřevedl.</source>
        <translation>LibreOffice did not convert the document.</translation>
    </message>
</context>
<context>
    <name>DocxImportView</name>
    <message>
        <source>Změny z Wordu</source>
        <translation>Changes from Word</translation>
    </message>
    <message>
        <source>„%1“ → list „%2“</source>
        <translation>“%1” → sheet “%2”</translation>
    </message>
    <message>
        <source>Změny</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>Komentáře</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Od</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Text dokumentu se s listem shoduje jen z %1 %. Dokument možná patří k jinému listu nebo byl list od odeslání hodně upraven. Dosavadní text listu se před načtením uloží jako verze.</source>
        <translation>Only %1 % of the document&apos;s text matches the sheet. The document may belong to another sheet, or the sheet has changed a lot since it was sent. The sheet&apos;s current text is saved as a version before loading.</translation>
    </message>
    <message>
        <source>List už je v režimu revizí – změny z Wordu přibudou k dosavadním a v Přehledu je přijmete nebo vrátíte jednotlivě.</source>
        <translation>The sheet is already in revision mode – the changes from Word join the pending ones, and you accept or undo them one by one in the Overview.</translation>
    </message>
    <message>
        <source>List přejde do režimu revizí: změny uvidíte podbarvené a v Přehledu je přijmete nebo vrátíte jednotlivě. Komentáře se vloží jako {&gt;&gt; … &lt;&lt;}.</source>
        <translation>The sheet will switch to revision mode: the changes are shown highlighted, and you accept or undo them one by one in the Overview. Comments are inserted as {&gt;&gt; … &lt;&lt;}.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Načíst jako revize</source>
        <translation>Load as Revisions</translation>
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
        <translation>The file is not a Word document (DOCX).</translation>
    </message>
    <message>
        <source>V dokumentu Word chybí jeho text.</source>
        <translation>The Word document has no text part.</translation>
    </message>
    <message>
        <source>Text dokumentu Word nelze přečíst: %1</source>
        <translation>The text of the Word document cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>DocxReview</name>
    <message>
        <source>Soubor nelze otevřít: %1</source>
        <translation>The file cannot be opened: %1</translation>
    </message>
    <message>
        <source>Soubor není dokument Wordu (DOCX).</source>
        <translation>The file is not a Word document (DOCX).</translation>
    </message>
    <message>
        <source>Dokument Wordu nelze načíst: jeho část „%1“ je poškozená nebo větší než %2 MB.</source>
        <translation>The Word document cannot be read: its part “%1” is damaged or larger than %2 MB.</translation>
    </message>
    <message>
        <source>Dokument Wordu obsahuje definici typu dokumentu (DTD), kterou Word nikdy nepíše; z bezpečnostních důvodů se nenačte.</source>
        <translation>The Word document contains a document type definition (DTD), which Word never writes; for security reasons it is not read.</translation>
    </message>
</context>
<context>
    <name>EditCycleBinding</name>
    <message>
        <source>Doplnit čárku</source>
        <translation>Add Comma</translation>
    </message>
    <message>
        <source>Opravit na „%1“</source>
        <translation>Change to “%1”</translation>
    </message>
</context>
<context>
    <name>EditorPreviewCard</name>
    <message>
        <source>Náhled textu v editoru</source>
        <translation>Preview of the text in the editor</translation>
    </message>
    <message>
        <source>Kapitola první</source>
        <translation>Chapter One</translation>
    </message>
    <message>
        <source>Byl pozdní večer – první máj. Večerní máj – byl lásky čas. </source>
        <translation>It was late evening – the first of May. Evening May – it was the time of love. </translation>
    </message>
    <message>
        <source>Hrdliččin</source>
        <translation>The turtledove’s</translation>
    </message>
    <message>
        <source> zval ku lásce hlas, kde borový zaváněl háj.</source>
        <translation> called to love, where the pine grove smelled sweet.</translation>
    </message>
    <message>
        <source>Tak jako tak se vracel domů, kde na něj čekal tichý dům a otevřené okno.</source>
        <translation>Either way he was going home, where a quiet house and an open window waited for him.</translation>
    </message>
</context>
<context>
    <name>EditorScreen</name>
    <message>
        <source>Režim soustředění</source>
        <translation>Focus Mode</translation>
    </message>
    <message>
        <source>Další akce</source>
        <translation>More Actions</translation>
    </message>
    <message>
        <source>Oblíbené, typografie, psací stroj, nástěnka, sprint a motiv</source>
        <translation>Favourites, typography, typewriter, board, sprint and theme</translation>
    </message>
    <message>
        <source>Přehled</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Čistý list</source>
        <translation>A Clean Sheet</translation>
    </message>
    <message>
        <source>Vyberte list vlevo, nebo začněte psát nový.</source>
        <translation>Pick a sheet on the left, or start writing a new one.</translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation>New Sheet</translation>
    </message>
    <message>
        <source>Ctrl+N nový list   ·   Ctrl+O rychle otevřít   ·   Ctrl+Shift+F soustředění</source>
        <translation>Ctrl+N new sheet   ·   Ctrl+O quick open   ·   Ctrl+Shift+F focus</translation>
    </message>
    <message>
        <source>Tento list je v koši.</source>
        <translation>This sheet is in the Trash.</translation>
    </message>
    <message>
        <source>Obnovit</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Revize</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Režim revizí – změny najdete v Přehledu (Ctrl+Shift+R ukončí)</source>
        <translation>Revision mode – the changes are in the Overview (Ctrl+Shift+R ends it)</translation>
    </message>
    <message>
        <source>Odebrat z oblíbených</source>
        <translation>Remove from Favourites</translation>
    </message>
    <message>
        <source>Přidat do oblíbených</source>
        <translation>Add to Favourites</translation>
    </message>
    <message>
        <source>Česká typografie</source>
        <translation>Czech Typography</translation>
    </message>
    <message>
        <source>Osnova vedle textu</source>
        <translation>Outline Beside the Text</translation>
    </message>
    <message>
        <source>Psací stroj</source>
        <translation>Typewriter</translation>
    </message>
    <message>
        <source>Skrývat značky Markdownu</source>
        <translation>Hide Markdown Marks</translation>
    </message>
    <message>
        <source>Motiv editoru</source>
        <translation>Editor Theme</translation>
    </message>
    <message>
        <source>Náhled</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Nástěnka</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Náhled bez značek Markdownu</source>
        <translation>Preview without Markdown marks</translation>
    </message>
    <message>
        <source>Přehled: cíl, statistiky a osnova</source>
        <translation>Overview: goal, statistics and outline</translation>
    </message>
</context>
<context>
    <name>EditorSettingsTab</name>
    <message>
        <source>Patkové</source>
        <translation>Serif</translation>
    </message>
    <message>
        <source>Bezpatkové</source>
        <translation>Sans serif</translation>
    </message>
    <message>
        <source>Neproporcionální</source>
        <translation>Monospaced</translation>
    </message>
    <message>
        <source>Vzhled</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Vzhled aplikace</source>
        <translation>Application appearance</translation>
    </message>
    <message>
        <source>Podle systému</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Světlý</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Tmavý</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Motiv editoru</source>
        <translation>Editor theme</translation>
    </message>
    <message>
        <source>Obarvit podle motivu celé okno</source>
        <translation>Tint the whole window by the theme</translation>
    </message>
    <message>
        <source>Knihovna a seznam listů dostanou odstín papíru motivu (u motivů se světlým nebo tmavým papírem)</source>
        <translation>The library and the sheet list take the theme&apos;s paper tint (for themes with light or dark paper)</translation>
    </message>
    <message>
        <source>Písmo</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Řádkování</source>
        <translation>Line spacing</translation>
    </message>
    <message>
        <source>Zvuk psacího stroje při psaní</source>
        <translation>Typewriter sound while typing</translation>
    </message>
    <message>
        <source>Velikost písma</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Šířka řádku</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Sazba</source>
        <translation>Typesetting</translation>
    </message>
    <message>
        <source>Knižní sazba (odsazení prvního řádku místo mezer mezi odstavci)</source>
        <translation>Book layout (first-line indent instead of space between paragraphs)</translation>
    </message>
    <message>
        <source>Zarovnat do bloku</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>Dělit slova</source>
        <translation>Hyphenate</translation>
    </message>
    <message>
        <source>Podle jazyka kontroly pravopisu (čeština, slovenština, angličtina)</source>
        <translation>By the spelling language (Czech, Slovak, English)</translation>
    </message>
    <message>
        <source>Soustředění</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Režim soustředění zvýrazní</source>
        <translation>Focus mode highlights</translation>
    </message>
    <message>
        <source>Odstavec</source>
        <translation>Paragraph</translation>
    </message>
    <message>
        <source>Větu</source>
        <translation>Sentence</translation>
    </message>
    <message>
        <source>Řádek</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Podbarvit řádek s kurzorem</source>
        <translation>Highlight the line with the caret</translation>
    </message>
    <message>
        <source>Psaní</source>
        <translation>Typing</translation>
    </message>
    <message>
        <source>Při psaní vkládat české uvozovky „ “</source>
        <translation>Insert Czech quotes „ “ while typing</translation>
    </message>
    <message>
        <source>Párovat závorky a uvozovky, obalovat výběr</source>
        <translation>Pair brackets and quotes, wrap the selection</translation>
    </message>
    <message>
        <source>Čeština</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>Korektor češtiny – čárky, shoda, mě/mně, bychom (podtrhává plnou čarou)</source>
        <translation>Czech proofing – commas, agreement, mě/mně, bychom (solid underline)</translation>
    </message>
    <message>
        <source>Nezlomitelná mezera za předložkami při psaní (v, k, s, z, o, u, a, i)</source>
        <translation>Non-breaking space after prepositions while typing (v, k, s, z, o, u, a, i)</translation>
    </message>
    <message>
        <source>Zobrazovat nezlomitelné mezery</source>
        <translation>Show non-breaking spaces</translation>
    </message>
    <message>
        <source>Kontrola pravopisu</source>
        <translation>Spelling</translation>
    </message>
    <message>
        <source>Slovenština</source>
        <translation>Slovak</translation>
    </message>
    <message>
        <source>Angličtina</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Rozpoznat automaticky</source>
        <translation>Detect automatically</translation>
    </message>
    <message>
        <source>Vlastní motivy…</source>
        <translation>Custom Themes…</translation>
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
    <name>EntitySection</name>
    <message>
        <source>Typ listu</source>
        <translation>Sheet type</translation>
    </message>
    <message>
        <source>Běžný list</source>
        <translation>Ordinary sheet</translation>
    </message>
    <message>
        <source>Z listu můžete udělat kartu postavy nebo místa – Vellora pak najde všechny její výskyty a jméno v textu jemně podtrhne.</source>
        <translation>You can turn the sheet into a character or place card – Vellora then finds all its mentions and gently underlines the name in the text.</translation>
    </message>
    <message>
        <source>Další tvary jména</source>
        <translation>Other forms of the name</translation>
    </message>
    <message>
        <source>Oddělené čárkou, např. Jana, Janě</source>
        <translation>Separated by commas, e.g. Jana, Janě</translation>
    </message>
    <message>
        <source>%1 „%2“ se zatím v jiných listech nevyskytuje. Běžné české tvary jména se hledají samy, neobvyklé doplňte výše.</source>
        <translation>%1 “%2” does not appear in other sheets yet. Common forms of the name are found automatically; add unusual ones above.</translation>
    </message>
    <message>
        <source>Výskyty (%1× %2)</source>
        <translation>Mentions (%1× %2)</translation>
    </message>
    <message>
        <source>Doplnit kartu postavy z textu…</source>
        <translation>Draft the Character Card from the Text…</translation>
    </message>
    <message>
        <source>Doplnit kartu místa z textu…</source>
        <translation>Draft the Place Card from the Text…</translation>
    </message>
    <message>
        <source>Claude projde výskyty v knize a sestaví kartu (vzhled, povaha, vztahy, fakta, rozpory)</source>
        <translation>Claude goes through the mentions in the book and drafts a card (appearance, character, relationships, facts, contradictions)</translation>
    </message>
</context>
<context>
    <name>EpubValidator</name>
    <message>
        <source>Soubor „mimetype“ není první v archivu.</source>
        <translation>The “mimetype” file is not the first in the archive.</translation>
    </message>
    <message>
        <source>Soubor „mimetype“ je komprimovaný.</source>
        <translation>The “mimetype” file is compressed.</translation>
    </message>
    <message>
        <source>Soubor nejde přečíst.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Obsah „mimetype“ musí být přesně application/epub+zip.</source>
        <translation>The content of “mimetype” must be exactly application/epub+zip.</translation>
    </message>
    <message>
        <source>Chybí META-INF/container.xml.</source>
        <translation>META-INF/container.xml is missing.</translation>
    </message>
    <message>
        <source>Chybí balíček %1.</source>
        <translation>The package %1 is missing.</translation>
    </message>
    <message>
        <source>%1 není platné XML.</source>
        <translation>%1 is not valid XML.</translation>
    </message>
    <message>
        <source>identifikátor</source>
        <translation>identifier</translation>
    </message>
    <message>
        <source>název</source>
        <translation>title</translation>
    </message>
    <message>
        <source>jazyk</source>
        <translation>language</translation>
    </message>
    <message>
        <source>V metadatech chybí %1 (%2).</source>
        <translation>The metadata lack the %1 (%2).</translation>
    </message>
    <message>
        <source>V metadatech chybí dcterms:modified.</source>
        <translation>The metadata lack dcterms:modified.</translation>
    </message>
    <message>
        <source>Identifikátor „%1“ je v balíčku dvakrát.</source>
        <translation>The identifier “%1” appears twice in the package.</translation>
    </message>
    <message>
        <source>Soubor %1 z balíčku chybí.</source>
        <translation>The file %1 of the package is missing.</translation>
    </message>
    <message>
        <source>%1 není platné XHTML.</source>
        <translation>%1 is not valid XHTML.</translation>
    </message>
    <message>
        <source>Chybí obsah (nav.xhtml s properties=&quot;nav&quot;).</source>
        <translation>The table of contents is missing (nav.xhtml with properties=&quot;nav&quot;).</translation>
    </message>
    <message>
        <source>Pořadí čtení odkazuje na neexistující „%1“.</source>
        <translation>The reading order refers to “%1”, which does not exist.</translation>
    </message>
</context>
<context>
    <name>ExportMenu</name>
    <message>
        <source>Exportovat</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Exportovat list</source>
        <translation>Export Sheet</translation>
    </message>
    <message>
        <source>Normostrana (PDF)…</source>
        <translation>Standard Pages (PDF)…</translation>
    </message>
    <message>
        <source>Tisk…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Kopírovat formátovaný text</source>
        <translation>Copy Formatted Text</translation>
    </message>
    <message>
        <source>Markdown pro web (Hugo, Jekyll, Astro)…</source>
        <translation>Markdown for the Web (Hugo, Jekyll, Astro)…</translation>
    </message>
    <message>
        <source>Word pro redakci (změny a komentáře)…</source>
        <translation>Word for the Editor (Changes and Comments)…</translation>
    </message>
</context>
<context>
    <name>ExportRunner</name>
    <message>
        <source>Exportovat</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Vyberte složku pro Markdown s metadaty (Hugo: content/posts, Jekyll: _posts, Astro: src/content/blog).</source>
        <translation>Choose a folder for Markdown with metadata (Hugo: content/posts, Jekyll: _posts, Astro: src/content/blog).</translation>
    </message>
    <message>
        <source>Exportovat sem</source>
        <translation>Export Here</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <source>Exportuji…</source>
        <translation>Exporting…</translation>
    </message>
    <message>
        <source> – pro redakci</source>
        <translation> – for the editor</translation>
    </message>
    <message>
        <source>Exportováno %1 %2</source>
        <translation>Exported %1 %2</translation>
    </message>
    <message>
        <source>Obrázky (%1) jsou ve složce „images“ – přesuňte ji do static/ (Hugo), public/ (Astro) nebo do kořene webu (Jekyll).</source>
        <translation>Images (%1) are in the folder “images” – move it to static/ (Hugo), public/ (Astro) or the site root (Jekyll).</translation>
    </message>
    <message>
        <source>Odkazy mezi listy [[…]] vedou na /adresa-clanku/.</source>
        <translation>Links between sheets [[…]] lead to /article-slug/.</translation>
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
        <translation>Non-breaking spaces by Czech rules (v, k, s, z, numbers with units, dates, titles)</translation>
    </message>
    <message>
        <source>Na konci řádku nezůstane „v“, „k“, „s“…, číslo se neoddělí od jednotky ani datum od roku. Text listu se nemění.</source>
        <translation>No “v”, “k”, “s”… is left at the end of a line, a number stays with its unit and a date with its year. The sheet&apos;s text is not changed.</translation>
    </message>
    <message>
        <source>Styl určuje písmo, sazbu, papír a okraje pro PDF, DOCX, EPUB, HTML i tisk. Normostrana má vlastní pevný vzhled.</source>
        <translation>The style sets the font, typesetting, paper and margins for PDF, DOCX, EPUB, HTML and printing. Standard manuscript pages have their own fixed look.</translation>
    </message>
</context>
<context>
    <name>ExportStyle</name>
    <message>
        <source>Kniha</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>Vellora pro nakladatele</source>
        <translation>Vellora for publishers</translation>
    </message>
    <message>
        <source>Kniha A5</source>
        <translation>Book A5</translation>
    </message>
    <message>
        <source>Moderní</source>
        <translation>Modern</translation>
    </message>
</context>
<context>
    <name>ExportStylePicker</name>
    <message>
        <source>Styl exportu</source>
        <translation>Export style</translation>
    </message>
    <message>
        <source>Upravit styly…</source>
        <translation>Edit Styles…</translation>
    </message>
</context>
<context>
    <name>ExportStylesWindow</name>
    <message>
        <source> (vlastní)</source>
        <translation> (custom)</translation>
    </message>
    <message>
        <source>Velikost %1 b.</source>
        <translation>Size %1 pt</translation>
    </message>
    <message>
        <source>Řádkování %1</source>
        <translation>Line spacing %1</translation>
    </message>
    <message>
        <source>Velikost %1 %</source>
        <translation>Size %1 %</translation>
    </message>
    <message>
        <source>Okraje %1 mm</source>
        <translation>Margins %1 mm</translation>
    </message>
    <message>
        <source>Styly exportu</source>
        <translation>Export Styles</translation>
    </message>
    <message>
        <source>Nový styl podle vybraného</source>
        <translation>New style from the selected one</translation>
    </message>
    <message>
        <source>Smazat vlastní styl</source>
        <translation>Delete custom style</translation>
    </message>
    <message>
        <source>Použít pro export</source>
        <translation>Use for Export</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Vestavěný styl nejde měnit. Tlačítkem %1 vlevo dole z něj vytvoříte vlastní.</source>
        <translation>A built-in style cannot be changed. Use the %1 button at the bottom left to make your own from it.</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Písmo</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Zarovnat do bloku</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>Odsadit první řádek odstavce</source>
        <translation>Indent the first line of a paragraph</translation>
    </message>
    <message>
        <source>Nadpisy</source>
        <translation>Headings</translation>
    </message>
    <message>
        <source>Jako text</source>
        <translation>Same as text</translation>
    </message>
    <message>
        <source>Bezpatkové</source>
        <translation>Sans serif</translation>
    </message>
    <message>
        <source>Písmo nadpisů</source>
        <translation>Heading font</translation>
    </message>
    <message>
        <source>Na střed</source>
        <translation>Centred</translation>
    </message>
    <message>
        <source>Stránka (PDF, DOCX, tisk)</source>
        <translation>Page (PDF, DOCX, print)</translation>
    </message>
    <message>
        <source>Papír</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Číslovat strany</source>
        <translation>Number pages</translation>
    </message>
    <message>
        <source>Vestavěné</source>
        <translation>Built-in</translation>
    </message>
    <message>
        <source>Vlastní</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Tento styl se používá pro export.</source>
        <translation>This style is used for export.</translation>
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
        <translation>E-book (.epub)</translation>
    </message>
    <message>
        <source>Webová stránka (.html)</source>
        <translation>Web page (.html)</translation>
    </message>
    <message>
        <source>Markdown (.md)</source>
        <translation>Markdown (.md)</translation>
    </message>
    <message>
        <source>Prostý text (.txt)</source>
        <translation>Plain text (.txt)</translation>
    </message>
    <message>
        <source>obrázek</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Export se nepodařil (%1).</source>
        <translation>The export failed (%1).</translation>
    </message>
    <message>
        <source>Tiskové PDF „%1“ se nepodařilo vytvořit: %2.</source>
        <translation>The print-ready PDF “%1” could not be created: %2.</translation>
    </message>
    <message>
        <source>Část textu se nepodařilo rozložit do stránek; soubor by nebyl úplný.</source>
        <translation>Part of the text could not be laid out on pages; the file would not be complete.</translation>
    </message>
    <message>
        <source>Text by zabral víc než %1 stran; tolik stran jeden soubor nepojme.</source>
        <translation>The text would take more than %1 pages; one file cannot hold that many.</translation>
    </message>
    <message>
        <source>Obrázek</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Poznámky</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>PDF se nepodařilo zapsat do „%1“: %2</source>
        <translation>The PDF could not be written to “%1”: %2</translation>
    </message>
    <message>
        <source>Soubor „%1“ nejde uložit: %2</source>
        <translation>The file “%1” cannot be saved: %2</translation>
    </message>
    <message>
        <source>E-kniha je v pořádku</source>
        <translation>The e-book is fine</translation>
    </message>
    <message>
        <source>Struktura EPUB 3 prošla kontrolou (archiv, balíček, metadata, obsah, XHTML, obálka). Pro úplné ověření podle norem můžete soubor ještě projít nástrojem EPUBCheck.</source>
        <translation>The EPUB 3 structure passed the check (archive, package, metadata, contents, XHTML, cover). For full conformance you can also run the file through EPUBCheck.</translation>
    </message>
    <message>
        <source>Struktura EPUB 3 prošla kontrolou (archiv, balíček, metadata, obsah, XHTML). Pro úplné ověření podle norem můžete soubor ještě projít nástrojem EPUBCheck.</source>
        <translation>The EPUB 3 structure passed the check (archive, package, metadata, contents, XHTML). For full conformance you can also run the file through EPUBCheck.</translation>
    </message>
    <message>
        <source>E-kniha má %1 %2</source>
        <translation>The e-book has %1 %2</translation>
    </message>
    <message>
        <source>Obálku „%1“ nejde použít: není to obrázek JPG ani PNG.</source>
        <translation>The cover “%1” cannot be used: it is not a JPG or PNG image.</translation>
    </message>
    <message>
        <source>E-knihu nejde uložit do „%1“: %2</source>
        <translation>The e-book cannot be saved to “%1”: %2</translation>
    </message>
    <message>
        <source>složku nejde vytvořit</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>leží mimo zvolenou složku</source>
        <translation>lies outside the chosen folder</translation>
    </message>
    <message>
        <source>Tiskové PDF nelze vytvořit: %1.</source>
        <translation>The print-ready PDF cannot be created: %1.</translation>
    </message>
</context>
<context>
    <name>Extras</name>
    <message>
        <source>chybí modul %1</source>
        <translation>the module %1 is missing</translation>
    </message>
    <message>
        <source>modul %1 nelze načíst (%2)</source>
        <translation>the module %1 cannot be loaded (%2)</translation>
    </message>
    <message>
        <source>modul %1 nepatří k této verzi programu</source>
        <translation>the module %1 does not belong to this version of the program</translation>
    </message>
</context>
<context>
    <name>FileManager</name>
    <message>
        <source>Složku nelze otevřít: v systému není nastaven žádný správce souborů.</source>
        <translation>The folder cannot be opened: no file manager is set up on this system.</translation>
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
    <name>FindBar</name>
    <message>
        <source>Najít v listu</source>
        <translation>Find in sheet</translation>
    </message>
    <message>
        <source>Předchozí shoda (Shift+Enter)</source>
        <translation>Previous match (Shift+Enter)</translation>
    </message>
    <message>
        <source>Další shoda (Enter)</source>
        <translation>Next match (Enter)</translation>
    </message>
    <message>
        <source>Rozlišovat velká a malá písmena</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Zavřít hledání (Esc)</source>
        <translation>Close find (Esc)</translation>
    </message>
    <message>
        <source>Nahradit za</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>Nahradit</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Nahradit vše</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>Nahrazeno: %1</source>
        <translation>Replaced: %1</translation>
    </message>
    <message>
        <source>Nenalezeno</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>%1 z %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Shod: %1</source>
        <translation>Matches: %1</translation>
    </message>
</context>
<context>
    <name>FindReplaceView</name>
    <message>
        <source>Nahradit v listu</source>
        <translation>Replace in Sheet</translation>
    </message>
    <message>
        <source>Hledat a nahradit v knihovně</source>
        <translation>Find and Replace in Library</translation>
    </message>
    <message>
        <source>Hledat v celé knihovně</source>
        <translation>Search the whole library</translation>
    </message>
    <message>
        <source>Nahradit za</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>Rozlišovat velká a malá písmena</source>
        <translation>Match Case</translation>
    </message>
    <message>
        <source>Celá slova</source>
        <translation>Whole Words</translation>
    </message>
    <message>
        <source>Jen ve skupině „%1“</source>
        <translation>Only in Group “%1”</translation>
    </message>
    <message>
        <source>Hledání v knihovně</source>
        <translation>Library Search</translation>
    </message>
    <message>
        <source>Prohledá text všech listů. Kliknutím na výsledek ho otevřete.</source>
        <translation>Searches the text of every sheet. Click a result to open it.</translation>
    </message>
    <message>
        <source>Zkontrolujte pravopis nebo zkuste jiné hledání.</source>
        <translation>Check the spelling or try a new search.</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Nahradit vše…</source>
        <translation>Replace All…</translation>
    </message>
    <message>
        <source>Žádné výsledky pro „%1“</source>
        <translation>No Results for “%1”</translation>
    </message>
    <message>
        <source>Nahrazeno %1. Původní znění je v historii verzí.</source>
        <translation>Replaced %1. The original wording is in the version history.</translation>
    </message>
    <message>
        <source>„%1“ → „%2“ %3. Před změnou se každý list uloží do historie verzí, takže změnu půjde vrátit.</source>
        <translation>“%1” → “%2” %3. Before the change every sheet is saved to the version history, so the change can be undone.</translation>
    </message>
    <message>
        <source>Nahradit vše?</source>
        <translation>Replace All?</translation>
    </message>
    <message>
        <source>Nahradit %1 %2</source>
        <translation>Replace %1 %2</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nahrazuji…</source>
        <translation>Replacing…</translation>
    </message>
</context>
<context>
    <name>GhostAPI</name>
    <message>
        <source>Admin API klíč Ghostu má tvar id:tajemství (najdete ho v Settings → Integrations).</source>
        <translation>A Ghost Admin API key has the form id:secret (find it under Settings → Integrations).</translation>
    </message>
    <message>
        <source>Ghost vrátil nečekanou odpověď.</source>
        <translation>Ghost returned an unexpected response.</translation>
    </message>
</context>
<context>
    <name>GlobalHotKeySettings</name>
    <message>
        <source>Globální zkratka Ctrl+Alt+Super+N (funguje v každé aplikaci)</source>
        <translation>Global shortcut Ctrl+Alt+Super+N (works in every application)</translation>
    </message>
    <message>
        <source>Zkratku Ctrl+Alt+Super+N už používá jiná aplikace, proto ji Vellora nemůže zachytit.</source>
        <translation>Another application already uses Ctrl+Alt+Super+N, so Vellora cannot capture it.</translation>
    </message>
    <message>
        <source>Globální zkratka tu není k dispozici: Vellora ji umí zachytit jen v sezení X11, ne ve Waylandu.</source>
        <translation>The global shortcut is not available here: Vellora can only capture it in an X11 session, not on Wayland.</translation>
    </message>
</context>
<context>
    <name>GoalPlan</name>
    <message>
        <source>Cíl splněn (termín %1).</source>
        <translation>Goal reached (deadline %1).</translation>
    </message>
    <message>
        <source>Za poslední dva týdny jste nepsali – s plánem začněte dnes.</source>
        <translation>You have not written in the last two weeks – start the plan today.</translation>
    </message>
    <message>
        <source> – přesně v termín.</source>
        <translation> – right on the deadline.</translation>
    </message>
    <message>
        <source> – %1 před termínem.</source>
        <translation> – %1 before the deadline.</translation>
    </message>
    <message>
        <source> – %1 po termínu.</source>
        <translation> – %1 after the deadline.</translation>
    </message>
    <message>
        <source>Termín %1 už uplynul – %2.</source>
        <translation>The deadline %1 has passed – %2.</translation>
    </message>
    <message>
        <source>Do %1 zbývá %2 – to je %3 %4 denně.</source>
        <translation>%2 left until %1 – that is %3 %4 a day.</translation>
    </message>
    <message>
        <source>Při současném tempu (%1 %2 denně) skončíte %3</source>
        <translation>At your current pace (%1 %2 a day) you will finish on %3</translation>
    </message>
</context>
<context>
    <name>GoalReminders</name>
    <message>
        <source>%1: čas psát</source>
        <translation>%1: time to write</translation>
    </message>
    <message>
        <source>Do dnešního plánu %1.</source>
        <translation>For today&apos;s plan, %1.</translation>
    </message>
    <message>
        <source>Plán na dnešek: %1 %2, aby %3 byl hotový v termínu.</source>
        <translation>Today&apos;s plan: %1 %2 to finish %3 on time.</translation>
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
        <translation>%1 %2 · sentence %3 words · dialogue %4 %</translation>
    </message>
</context>
<context>
    <name>GroupAnalysisView</name>
    <message>
        <source>Rozbor textu</source>
        <translation>Text Analysis</translation>
    </message>
    <message>
        <source>Počítám…</source>
        <translation>Calculating…</translation>
    </message>
    <message>
        <source>Kapitola</source>
        <translation>Chapter</translation>
    </message>
    <message>
        <source>Slova</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>Věta</source>
        <translation>Sentence</translation>
    </message>
    <message>
        <source>LIX</source>
        <translation>LIX</translation>
    </message>
    <message>
        <source>Dialogy</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Korektor</source>
        <translation>Proofing</translation>
    </message>
    <message>
        <source>Styl</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Skupina je prázdná</source>
        <translation>The group is empty</translation>
    </message>
    <message>
        <source>Korektor: čárky a tvary. Styl: kancelářština, anglicismy, vata. Kapitolu otevřete kliknutím.</source>
        <translation>Proofing: commas and forms. Style: officialese, anglicisms, filler. Click a chapter to open it.</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>GroupAppearancePicker</name>
    <message>
        <source>Výchozí</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Barva</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Emoji</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>Jiné emoji</source>
        <translation>Other Emoji</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>GroupGoalEditor</name>
    <message>
        <source>Cíl skupiny „%1“</source>
        <translation>Goal of group “%1”</translation>
    </message>
    <message>
        <source>Napsáno</source>
        <translation>Written</translation>
    </message>
    <message>
        <source>Cíl (počet slov)</source>
        <translation>Goal (number of words)</translation>
    </message>
    <message>
        <source>Termín</source>
        <translation>Deadline</translation>
    </message>
    <message>
        <source>Dokončit do</source>
        <translation>Finish by</translation>
    </message>
    <message>
        <source>Připomenout, když dnešní plán nebude splněný</source>
        <translation>Remind me when today&apos;s plan is not met</translation>
    </message>
    <message>
        <source>V</source>
        <translation>At</translation>
    </message>
    <message>
        <source>Odebrat cíl</source>
        <translation>Remove Goal</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>GroupGoalSection</name>
    <message>
        <source>Upravit cíl skupiny</source>
        <translation>Edit Group Goal</translation>
    </message>
    <message>
        <source>Nastavit cíl skupiny „%1“</source>
        <translation>Set Goal for “%1”</translation>
    </message>
    <message>
        <source>%1 / %2 %3 · %4 %</source>
        <translation>%1 / %2 %3 · %4 %</translation>
    </message>
    <message>
        <source>Dnešní plán splněn (%1 %2).</source>
        <translation>Today&apos;s plan is done (%1 %2).</translation>
    </message>
    <message>
        <source>Dnes %1 z %2 %3 podle plánu.</source>
        <translation>Today %1 of %2 %3 by the plan.</translation>
    </message>
</context>
<context>
    <name>GroupMenuItems</name>
    <message>
        <source>Přejmenovat…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Nová podskupina</source>
        <translation>New Subgroup</translation>
    </message>
    <message>
        <source>Ikona a barva…</source>
        <translation>Icon and Colour…</translation>
    </message>
    <message>
        <source>Cíl skupiny…</source>
        <translation>Group Goal…</translation>
    </message>
    <message>
        <source>Exportovat jako knihu…</source>
        <translation>Export as Book…</translation>
    </message>
    <message>
        <source>Rozbor textu…</source>
        <translation>Text Analysis…</translation>
    </message>
    <message>
        <source>Kontrola návaznosti…</source>
        <translation>Continuity Check…</translation>
    </message>
    <message>
        <source>Napsat synopse kapitol…</source>
        <translation>Write Chapter Synopses…</translation>
    </message>
    <message>
        <source>Zrušit zámek skupiny…</source>
        <translation>Remove Group Lock…</translation>
    </message>
    <message>
        <source>Zamknout skupinu…</source>
        <translation>Lock Group…</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <source>Smazat skupinu</source>
        <translation>Delete Group</translation>
    </message>
</context>
<context>
    <name>GroupPalette</name>
    <message>
        <source>Červená</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Oranžová</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Žlutá</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Zelená</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Mátová</source>
        <translation>Mint</translation>
    </message>
    <message>
        <source>Modrá</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Fialová</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Růžová</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Hnědá</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>Šedá</source>
        <translation>Grey</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>certifikát webu si podepsal web sám, není důvěryhodný</source>
        <translation>the site signed its own certificate, which is not trusted</translation>
    </message>
    <message>
        <source>vydavatel certifikátu webu není mezi důvěryhodnými</source>
        <translation>the issuer of the site&apos;s certificate is not trusted</translation>
    </message>
    <message>
        <source>platnost certifikátu webu skončila</source>
        <translation>the site&apos;s certificate has expired</translation>
    </message>
    <message>
        <source>certifikát webu ještě neplatí</source>
        <translation>the site&apos;s certificate is not valid yet</translation>
    </message>
    <message>
        <source>certifikát webu byl zneplatněn</source>
        <translation>the site&apos;s certificate has been revoked</translation>
    </message>
    <message>
        <source>certifikát webu nepatří adrese %1</source>
        <translation>the site&apos;s certificate does not belong to %1</translation>
    </message>
    <message>
        <source>certifikát webu není důvěryhodný (%1)</source>
        <translation>the site&apos;s certificate is not trusted (%1)</translation>
    </message>
    <message>
        <source>web poslal příliš dlouhé hlavičky odpovědi</source>
        <translation>the site sent headers that are too long</translation>
    </message>
    <message>
        <source>web neodpověděl srozumitelně (HTTP)</source>
        <translation>the site did not answer in HTTP</translation>
    </message>
    <message>
        <source>odpověď webu je větší než %1 MB</source>
        <translation>the site&apos;s answer is larger than %1 MB</translation>
    </message>
    <message>
        <source>server neodpověděl včas</source>
        <translation>the server did not answer in time</translation>
    </message>
    <message>
        <source>adresa není platná</source>
        <translation>the address is not valid</translation>
    </message>
    <message>
        <source>nešifrované spojení (http) je dovolené jen s tímto počítačem</source>
        <translation>an unencrypted connection (http) is allowed only to this computer</translation>
    </message>
    <message>
        <source>požadavek nejde odeslat</source>
        <translation>the request cannot be sent</translation>
    </message>
    <message>
        <source>zabezpečené spojení se nepodařilo navázat (%1)</source>
        <translation>a secure connection could not be established (%1)</translation>
    </message>
    <message>
        <source>adresu %1 nejde najít</source>
        <translation>the address %1 cannot be found</translation>
    </message>
    <message>
        <source>proxy server nejde najít</source>
        <translation>the proxy server cannot be found</translation>
    </message>
    <message>
        <source>spojení bylo odmítnuto</source>
        <translation>the connection was refused</translation>
    </message>
    <message>
        <source>web ukončil spojení před koncem odpovědi</source>
        <translation>the site closed the connection before the end of its answer</translation>
    </message>
    <message>
        <source>proxy server spojení nepropustil (%1)</source>
        <translation>the proxy server did not let the connection through (%1)</translation>
    </message>
</context>
<context>
    <name>ImageFolder</name>
    <message>
        <source>obrázek</source>
        <translation>picture</translation>
    </message>
</context>
<context>
    <name>ImportItemDialog</name>
    <message>
        <source>Importovat</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Dokumenty Word, RTF, texty a Markdown, projekt Scrivener (.scriv) nebo složka s listy Ulyssesu</source>
        <translation>Word and RTF documents, text and Markdown, a Scrivener project (.scriv) or a folder of Ulysses sheets</translation>
    </message>
</context>
<context>
    <name>ImportRunner</name>
    <message>
        <source>Importuji…</source>
        <translation>Importing…</translation>
    </message>
    <message>
        <source>Importuji %1…</source>
        <translation>Importing %1…</translation>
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
        <translation>The file is not text in UTF-8 or Windows-1250.</translation>
    </message>
    <message>
        <source>Nepodporovaný formát.</source>
        <translation>Unsupported format.</translation>
    </message>
    <message>
        <source>Projekt nelze otevřít.</source>
        <translation>The project cannot be opened.</translation>
    </message>
    <message>
        <source>V projektu chybí soubor .scrivx.</source>
        <translation>The project has no .scrivx file.</translation>
    </message>
    <message>
        <source>Ve složce nejsou listy Ulyssesu ani jiné podporované soubory.</source>
        <translation>The folder holds no Ulysses sheets or other supported files.</translation>
    </message>
    <message>
        <source>Nic se neimportovalo</source>
        <translation>Nothing was imported</translation>
    </message>
    <message>
        <source>Importováno: %1 %2</source>
        <translation>Imported: %1 %2</translation>
    </message>
    <message>
        <source>Některé soubory se nepodařilo načíst:</source>
        <translation>Some files could not be read:</translation>
    </message>
    <message>
        <source>Najdete je ve skupině „%1“ nebo v nové skupině projektu.</source>
        <translation>You will find them in the group “%1” or in a new group of the project.</translation>
    </message>
    <message>
        <source>List se nepodařilo vytvořit.</source>
        <translation>The sheet could not be created.</translation>
    </message>
    <message>
        <source>Soubor se nepodařilo načíst.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>obrázky</source>
        <translation>pictures</translation>
    </message>
    <message>
        <source>textová pole</source>
        <translation>text boxes</translation>
    </message>
    <message>
        <source>rovnice</source>
        <translation>equations</translation>
    </message>
    <message>
        <source>komentáře</source>
        <translation>comments</translation>
    </message>
    <message>
        <source>tabulky v tabulkách (jejich text je v buňce)</source>
        <translation>tables inside tables (their text is in the cell)</translation>
    </message>
    <message>
        <source>nepřeneseno: %1</source>
        <translation>not brought in: %1</translation>
    </message>
    <message>
        <source>Co se do listů nepřeneslo:</source>
        <translation>What did not come into the sheets:</translation>
    </message>
    <message>
        <source>značky vnořené hlouběji než %1 úrovní (jejich text zůstal)</source>
        <translation>tags nested deeper than %1 levels (their text was kept)</translation>
    </message>
    <message>
        <source>Vynecháno kvůli názvu, který na disku není platný text UTF-8 (%1): %2. Po přejmenování ve správci souborů půjde import zopakovat.</source>
        <translation>Left out because the name on disk is not valid UTF-8 text (%1): %2. Rename them in the file manager, then import again.</translation>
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
    <name>Journal</name>
    <message>
        <source>Co vás dnes překvapilo?</source>
        <translation>What surprised you today?</translation>
    </message>
    <message>
        <source>Za co jste dnes vděční?</source>
        <translation>What are you grateful for today?</translation>
    </message>
    <message>
        <source>Na co se těšíte?</source>
        <translation>What are you looking forward to?</translation>
    </message>
    <message>
        <source>Co byste dnes udělali jinak?</source>
        <translation>What would you have done differently today?</translation>
    </message>
    <message>
        <source>Koho jste dnes potkali a co vám řekl?</source>
        <translation>Whom did you meet today and what did they tell you?</translation>
    </message>
    <message>
        <source>Jaká věta vám dnes utkvěla v hlavě?</source>
        <translation>Which sentence stuck in your head today?</translation>
    </message>
    <message>
        <source>Co vás dnes rozesmálo?</source>
        <translation>What made you laugh today?</translation>
    </message>
    <message>
        <source>Kde jste dnes byli a jak to tam vonělo?</source>
        <translation>Where were you today and how did it smell there?</translation>
    </message>
    <message>
        <source>Co vás trápí a co s tím uděláte?</source>
        <translation>What worries you and what will you do about it?</translation>
    </message>
    <message>
        <source>Co jste se dnes naučili?</source>
        <translation>What did you learn today?</translation>
    </message>
    <message>
        <source>Popište jedno místo, kterým jste dnes prošli.</source>
        <translation>Describe one place you passed through today.</translation>
    </message>
    <message>
        <source>Co byste si chtěli za rok o dnešku pamatovat?</source>
        <translation>What would you like to remember about today a year from now?</translation>
    </message>
    <message>
        <source>Jaký sen se vám zdál?</source>
        <translation>What did you dream?</translation>
    </message>
    <message>
        <source>Co vám dnes udělalo radost?</source>
        <translation>What made you happy today?</translation>
    </message>
    <message>
        <source>O čem jste dnes přemýšleli při cestě?</source>
        <translation>What did you think about on your way today?</translation>
    </message>
</context>
<context>
    <name>JournalHeader</name>
    <message>
        <source>Dnes</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Dnešní zápis</source>
        <translation>Today&apos;s entry</translation>
    </message>
    <message>
        <source>Zamčený</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>%1 v řadě</source>
        <translation>%1 in a row</translation>
    </message>
    <message>
        <source>V TENTO DEN</source>
        <translation>ON THIS DAY</translation>
    </message>
    <message>
        <source>Před rokem</source>
        <translation>A year ago</translation>
    </message>
    <message>
        <source>Před %1 lety</source>
        <translation>%1 years ago</translation>
    </message>
    <message>
        <source>zamčený zápis</source>
        <translation>locked entry</translation>
    </message>
    <message>
        <source>Napsat zápis pro %1</source>
        <translation>Write the entry for %1</translation>
    </message>
    <message>
        <source>Zamknout</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Zápisy se uloží zašifrované a otevřou se heslem</source>
        <translation>Entries are stored encrypted and open with the password</translation>
    </message>
</context>
<context>
    <name>Keychain</name>
    <message>
        <source>Úložiště hesel je zamčené nebo odepřelo přístup; údaj nebyl uložen.</source>
        <translation>The password store is locked or refused access; nothing was saved.</translation>
    </message>
    <message>
        <source>V systému neběží žádné úložiště hesel (Secret Service ani KWallet), proto údaj nelze bezpečně uložit.</source>
        <translation>No password store (Secret Service or KWallet) is running, so this cannot be saved securely.</translation>
    </message>
    <message>
        <source>Údaj se nepodařilo uložit do úložiště hesel.</source>
        <translation>Could not save to the password store.</translation>
    </message>
    <message>
        <source>Úložiště hesel není dostupné: %1; údaj nebyl uložen.</source>
        <translation>The password store is not available: %1; nothing was saved.</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>Podle systému</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>LanguageSection</name>
    <message>
        <source>Jazyk</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Jazyk aplikace</source>
        <translation>Application language</translation>
    </message>
    <message>
        <source>Jazyk se změní po novém spuštění Vellorau.</source>
        <translation>The language changes when Vellora is started again.</translation>
    </message>
    <message>
        <source>Spustit znovu</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Kontrola češtiny, typografie a dělení slov se řídí jazykem textu, ne aplikace.</source>
        <translation>Czech proofing, typography and hyphenation follow the language of the text, not of the application.</translation>
    </message>
</context>
<context>
    <name>LibraryArchive</name>
    <message>
        <source>Složka knihovny „%1“ neexistuje.</source>
        <translation>The library folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>Zálohu nelze uložit jako „%1“.</source>
        <translation>The backup cannot be saved as “%1”.</translation>
    </message>
</context>
<context>
    <name>LibraryFolderSection</name>
    <message>
        <source>Knihovna</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>Složka</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Změnit…</source>
        <translation>Change…</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <source>Každý list je soubor .md a každá skupina je složka. Soubory můžete upravovat i v jiných aplikacích – Vellora změny načte sám.</source>
        <translation>Every sheet is an .md file and every group is a folder. You can edit the files in other applications too – Vellora picks up the changes itself.</translation>
    </message>
    <message>
        <source>Vyberte složku pro knihovnu Vellorau</source>
        <translation>Choose a folder for the Vellora library</translation>
    </message>
    <message>
        <source>Vybrat</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Přesunout</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Jen přepnout</source>
        <translation>Switch Only</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LibraryLock</name>
    <message>
        <source>List „%1“ nelze zamknout: %2</source>
        <translation>The sheet “%1” cannot be locked: %2</translation>
    </message>
    <message>
        <source>List „%1“ nelze odemknout: %2</source>
        <translation>The sheet “%1” cannot be unlocked: %2</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze zamknout: %2</source>
        <translation>The group “%1” cannot be locked: %2</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze odemknout: %2</source>
        <translation>The group “%1” cannot be unlocked: %2</translation>
    </message>
    <message>
        <source>Heslo zamčených listů se zatím nezměnilo: %1 %2 nepodařilo znovu zašifrovat. Do dokončení změny platí staré i nové heslo; změna se dokončí při příštím odemknutí.</source>
        <translation>The password of locked sheets has not changed yet: %1 %2 could not be encrypted again. Until the change is complete, both the old and the new password work; it completes at the next unlock.</translation>
    </message>
    <message>
        <source>Heslo zamčených listů nelze nastavit, nic se nezamklo. %1</source>
        <translation>The password of locked sheets cannot be set; nothing was locked. %1</translation>
    </message>
    <message>
        <source>Heslo zamčených listů nelze změnit, platí dosavadní heslo. %1</source>
        <translation>The password of locked sheets cannot be changed; the current password still applies. %1</translation>
    </message>
    <message>
        <source>Heslo zamčených listů se zatím nezměnilo: do dokončení změny platí staré i nové heslo a změna se dokončí při příštím odemknutí. %1</source>
        <translation>The password of locked sheets has not changed yet: until the change is complete, both the old and the new password work, and it completes at the next unlock. %1</translation>
    </message>
    <message>
        <source>zapsaný soubor neobsahuje, co do něj bylo uloženo</source>
        <translation>the written file does not hold what was saved to it</translation>
    </message>
    <message>
        <source>List „%1“ nelze zamknout, nic se nezamklo. %2</source>
        <translation>The sheet “%1” cannot be locked; nothing was locked. %2</translation>
    </message>
    <message>
        <source>List „%1“ nelze odemknout, zůstal zamčený. %2</source>
        <translation>The sheet “%1” cannot be unlocked; it stays locked. %2</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze zamknout, nic se nezamklo. %2</source>
        <translation>The group “%1” cannot be locked; nothing was locked. %2</translation>
    </message>
    <message>
        <source>Skupinu „%1“ nelze odemknout, její listy zůstaly zamčené. %2</source>
        <translation>The group “%1” cannot be unlocked; its sheets stay locked. %2</translation>
    </message>
    <message>
        <source>Listy zamčených skupin nelze zamknout, zůstávají nezamčené. %1</source>
        <translation>The sheets of locked groups cannot be locked; they stay unlocked. %1</translation>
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
        <source>Knihovna nezobrazí „%1“: název na disku není platný text UTF-8. Přejmenujte ho ve správci souborů.</source>
        <translation>The library cannot show “%1”: its name on disk is not valid UTF-8 text. Rename it in the file manager.</translation>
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
    <message>
        <source>Knihovnu nelze přesunout do „%1“: %2. Nic se nepřesunulo, Vellora dál používá původní složku.</source>
        <translation>The library cannot be moved to “%1”: %2. Nothing was moved; Vellora keeps using the original folder.</translation>
    </message>
    <message>
        <source>Knihovna je přesunutá do „%1“, ale některé soubory z původní složky nešlo smazat a zůstaly v ní.</source>
        <translation>The library has been moved to “%1”, but some files in the original folder could not be deleted and remain there.</translation>
    </message>
    <message>
        <source>Knihovnu nelze přesunout do „%1“: je to složka, ve které knihovna už je.</source>
        <translation>The library cannot be moved to “%1”: the library is already in that folder.</translation>
    </message>
    <message>
        <source>Knihovnu nelze přesunout do její vlastní podsložky.</source>
        <translation>The library cannot be moved into one of its own folders.</translation>
    </message>
    <message>
        <source>název skupiny nesmí obsahovat řídicí znaky, například konec řádku nebo tabulátor</source>
        <translation>a group name must not contain control characters such as a line break or a tab</translation>
    </message>
    <message>
        <source>Konflikt listu „%1“ nelze vyřešit: %2</source>
        <translation>The conflict of the sheet “%1” cannot be resolved: %2</translation>
    </message>
    <message>
        <source>List nelze rozdělit: %1</source>
        <translation>The sheet cannot be split: %1</translation>
    </message>
    <message>
        <source>přesunutí listu</source>
        <translation>move of a sheet</translation>
    </message>
    <message>
        <source>přejmenování skupiny</source>
        <translation>rename of a group</translation>
    </message>
    <message>
        <source>smazání skupiny</source>
        <translation>deletion of a group</translation>
    </message>
    <message>
        <source>spojení listů</source>
        <translation>join of sheets</translation>
    </message>
    <message>
        <source>sloučení knihoven</source>
        <translation>merge of libraries</translation>
    </message>
    <message>
        <source>rozdělení listu</source>
        <translation>split of a sheet</translation>
    </message>
    <message>
        <source>zamčení listu</source>
        <translation>lock of a sheet</translation>
    </message>
    <message>
        <source>odemčení listu</source>
        <translation>unlock of a sheet</translation>
    </message>
    <message>
        <source>vyřešení konfliktu</source>
        <translation>resolution of a conflict</translation>
    </message>
    <message>
        <source>Vellora dokončila přerušené %1.</source>
        <translation>Vellora finished the interrupted %1.</translation>
    </message>
    <message>
        <source>Vellora vrátila přerušené %1.</source>
        <translation>Vellora undid the interrupted %1.</translation>
    </message>
    <message>
        <source>zamčení skupiny</source>
        <translation>lock of a group</translation>
    </message>
    <message>
        <source>odemčení skupiny</source>
        <translation>unlock of a group</translation>
    </message>
    <message>
        <source>smazání listu</source>
        <translation>deletion of a sheet</translation>
    </message>
    <message>
        <source>Knihovnu nelze přesunout do „%1“: tamní knihovna má vlastní heslo zámku a zamčené listy této knihovny by v ní už nešlo otevřít. Před přesunem jim zámek zrušte („Zrušit zámek listu…“, „Zrušit zámek skupiny…“), nebo do složky jen přepněte.</source>
        <translation>The library cannot be moved to “%1”: the library there has a lock password of its own, and the locked sheets of this library could no longer be opened in it. Remove their lock before moving (“Remove Sheet Lock…”, “Remove Group Lock…”), or only switch to the folder.</translation>
    </message>
    <message>
        <source>jiný program jej právě stále mění</source>
        <translation>another program keeps changing it right now</translation>
    </message>
    <message>
        <source>a %1 dalších</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Text nelze nahradit: %1</source>
        <translation>The text cannot be replaced: %1</translation>
    </message>
    <message>
        <source>Vellora dokončila přerušené nahrazení textu %1.</source>
        <translation>Vellora finished the interrupted text replacement %1.</translation>
    </message>
    <message>
        <source>Přerušené nahrazení textu nešlo dokončit v těchto listech (zamčené listy odemkněte a nahraďte v nich znovu): %1.</source>
        <translation>The interrupted text replacement could not be finished in these sheets (unlock locked sheets and replace in them again): %1.</translation>
    </message>
    <message>
        <source>Import složky „%1“ byl přerušen. Nenaimportované soubory (%2): %3.</source>
        <translation>The import of the folder “%1” was interrupted. Files not imported (%2): %3.</translation>
    </message>
    <message>
        <source>Text listu „%1“ je zamčený. Odemkněte zamčené listy a vraťte ho potom.</source>
        <translation>The text of the sheet “%1” is locked. Unlock the locked sheets and then put it back.</translation>
    </message>
</context>
<context>
    <name>LibrarySwitch</name>
    <message>
        <source>Knihovnu nelze přesunout do její vlastní podsložky.</source>
        <translation>The library cannot be moved into one of its own folders.</translation>
    </message>
    <message>
        <source>Přesunout knihovnu do nové složky?</source>
        <translation>Move the library to the new folder?</translation>
    </message>
    <message>
        <source>Listy a skupiny se přesunou do „%1“. Když zvolíte „Jen přepnout“, Vellora začne používat novou složku a stávající soubory zůstanou na původním místě.</source>
        <translation>Sheets and groups will move to “%1”. If you choose “Switch Only”, Vellora starts using the new folder and the existing files stay where they are.</translation>
    </message>
</context>
<context>
    <name>LibraryView</name>
    <message>
        <source>Nová skupina</source>
        <translation>New Group</translation>
    </message>
    <message>
        <source>Otevřít složku knihovny</source>
        <translation>Open Library Folder</translation>
    </message>
    <message>
        <source>Otevřít složku knihovny: </source>
        <translation>Open library folder: </translation>
    </message>
    <message>
        <source>Chytré skupiny</source>
        <translation>Smart Groups</translation>
    </message>
    <message>
        <source>Nová chytrá skupina</source>
        <translation>New Smart Group</translation>
    </message>
    <message>
        <source>Upravit…</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <source>Smazat chytrou skupinu</source>
        <translation>Delete Smart Group</translation>
    </message>
    <message>
        <source>Přejmenovat skupinu</source>
        <translation>Rename Group</translation>
    </message>
    <message>
        <source>Název skupiny</source>
        <translation>Group name</translation>
    </message>
    <message>
        <source>Ikona a barva</source>
        <translation>Icon and Colour</translation>
    </message>
</context>
<context>
    <name>LinkGraphView</name>
    <message>
        <source>Rozsah</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>Postavy a místa</source>
        <translation>Characters and places</translation>
    </message>
    <message>
        <source>I listy bez odkazů</source>
        <translation>Sheets without links too</translation>
    </message>
    <message>
        <source>Znovu rozmístit</source>
        <translation>Lay out again</translation>
    </message>
    <message>
        <source>Spočítat rozmístění znovu</source>
        <translation>Compute the layout again</translation>
    </message>
    <message>
        <source>Zatím žádné vazby</source>
        <translation>No connections yet</translation>
    </message>
    <message>
        <source>Propojte listy odkazy [[Název listu]] nebo založte kartu postavy či místa v Přehledu → Kartotéka.</source>
        <translation>Connect sheets with links [[Sheet title]] or create a character or place card in Overview → Card index.</translation>
    </message>
    <message>
        <source>list</source>
        <translation>sheet</translation>
    </message>
    <message>
        <source>postava / místo</source>
        <translation>character / place</translation>
    </message>
    <message>
        <source>odkaz</source>
        <translation>link</translation>
    </message>
    <message>
        <source>zmínka</source>
        <translation>mention</translation>
    </message>
    <message>
        <source>Táhnutím posunete, gestem nebo %1 / %2 zvětšíte, klik list otevře.</source>
        <translation>Drag to move, pinch or %1 / %2 to zoom, click to open a sheet.</translation>
    </message>
    <message>
        <source>Celá knihovna</source>
        <translation>Whole library</translation>
    </message>
</context>
<context>
    <name>LinksSection</name>
    <message>
        <source>Odkazují sem</source>
        <translation>Linking here</translation>
    </message>
    <message>
        <source>Odkazy na listy, které ještě neexistují</source>
        <translation>Links to sheets that do not exist yet</translation>
    </message>
    <message>
        <source>Vytvořit</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Na tento list zatím nic neodkazuje. Odkaz na jiný list napíšete jako [[Název listu]] (%1 nabídne názvy).</source>
        <translation>Nothing links to this sheet yet. Write a link to another sheet as [[Sheet title]] (%1 offers the titles).</translation>
    </message>
</context>
<context>
    <name>ListHeaderText</name>
    <message>
        <source>Dnešní plán splněn ✓</source>
        <translation>Today’s plan met ✓</translation>
    </message>
    <message>
        <source>Dnes ještě %1 z %2 %3</source>
        <translation>Still today: %1 of %2 %3</translation>
    </message>
    <message>
        <source>Cíl skupiny: %1 z %2 %3</source>
        <translation>Group goal: %1 of %2 %3</translation>
    </message>
</context>
<context>
    <name>LockDialogParts</name>
    <message>
        <source>Odemykání bez hesla zamčených listů tu není k dispozici: chybí ověření uživatele (polkit) nebo úložiště hesel.</source>
        <translation>Unlocking without the password of locked sheets is not available here: user authentication (polkit) or a password store is missing.</translation>
    </message>
</context>
<context>
    <name>LockPresenter</name>
    <message>
        <source>Zrušit zámek</source>
        <translation>Remove lock</translation>
    </message>
    <message>
        <source>Zrušit zámek listu „%1“?</source>
        <translation>Remove the lock of the sheet “%1”?</translation>
    </message>
    <message>
        <source>List se uloží jako obyčejný text, který si přečte kdokoli s přístupem ke složce knihovny.</source>
        <translation>The sheet will be saved as plain text that anyone with access to the library folder can read.</translation>
    </message>
    <message>
        <source>Ponechat zamčený</source>
        <translation>Keep locked</translation>
    </message>
</context>
<context>
    <name>LockSettingsDialog</name>
    <message>
        <source>Zámek</source>
        <translation>Lock</translation>
    </message>
</context>
<context>
    <name>LockSettingsSection</name>
    <message>
        <source>Zamčené listy</source>
        <translation>Locked sheets</translation>
    </message>
    <message>
        <source>List nebo skupinu zamknete v kontextové nabídce (Zamknout list…). Při prvním zamčení nastavíte heslo.</source>
        <translation>Lock a sheet or a group from its context menu (Lock sheet…). The first time, you set a password.</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>State</translation>
    </message>
    <message>
        <source>5 minutách</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>15 minutách</source>
        <translation>15 minutes</translation>
    </message>
    <message>
        <source>1 hodině</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>Nikdy</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>Zamknout po nečinnosti</source>
        <translation>Lock after inactivity of</translation>
    </message>
    <message>
        <source>Odemykat pomocí </source>
        <translation>Unlock with </translation>
    </message>
    <message>
        <source>Změnit heslo…</source>
        <translation>Change password…</translation>
    </message>
    <message>
        <source>Zamknout teď</source>
        <translation>Lock now</translation>
    </message>
    <message>
        <source>Zamčené listy se zamknou i při zamčení obrazovky a uspání počítače. Poznámky a přílohy listu se nešifrují.</source>
        <translation>Locked sheets also lock when the screen locks or the computer sleeps. Notes and attachments of a sheet are not encrypted.</translation>
    </message>
    <message>
        <source>Odemčené</source>
        <translation>Unlocked</translation>
    </message>
    <message>
        <source>Zamčené</source>
        <translation>Locked</translation>
    </message>
</context>
<context>
    <name>LockSetupView</name>
    <message>
        <source>Heslo zamčených listů</source>
        <translation>Password of locked sheets</translation>
    </message>
    <message>
        <source>Zamčené listy se ukládají zašifrované (AES‑256). Jedno heslo platí pro všechny zamčené listy v knihovně – i na dalších počítačích.</source>
        <translation>Locked sheets are stored encrypted (AES‑256). One password applies to all locked sheets in the library – on other computers too.</translation>
    </message>
    <message>
        <source>Heslo</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Heslo znovu</source>
        <translation>Password again</translation>
    </message>
    <message>
        <source>Nápověda (nepovinné)</source>
        <translation>Hint (optional)</translation>
    </message>
    <message>
        <source>Odemykat pomocí </source>
        <translation>Unlock with </translation>
    </message>
    <message>
        <source>Heslo si dobře zapamatujte. Vellora ho nikam neukládá a bez něj zamčené listy otevřít nejde.</source>
        <translation>Remember the password well. Vellora stores it nowhere, and locked sheets cannot be opened without it.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nastavit heslo</source>
        <translation>Set password</translation>
    </message>
    <message>
        <source>Hesla se neshodují.</source>
        <translation>The passwords do not match.</translation>
    </message>
    <message>
        <source>Heslo musí mít aspoň 4 znaky.</source>
        <translation>The password must have at least 4 characters.</translation>
    </message>
    <message>
        <source>Heslo zamčených listů už mezitím nastavilo jiné zařízení. Zamkněte list znovu a zadejte to heslo.</source>
        <translation>Another device has set the password of locked sheets meanwhile. Lock the sheet again and enter that password.</translation>
    </message>
    <message>
        <source>Heslo se nepodařilo nastavit.</source>
        <translation>The password could not be set.</translation>
    </message>
</context>
<context>
    <name>LockedSheetPlaceholder</name>
    <message>
        <source>List je zamčený. Jeho text je na disku zašifrovaný.</source>
        <translation>The sheet is locked. Its text is encrypted on disk.</translation>
    </message>
    <message>
        <source>Odemknout (%1)</source>
        <translation>Unlock (%1)</translation>
    </message>
    <message>
        <source>Odemknout…</source>
        <translation>Unlock…</translation>
    </message>
    <message>
        <source>Odemknout heslem…</source>
        <translation>Unlock with password…</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Chyba knihovny</source>
        <translation>Library Error</translation>
    </message>
    <message>
        <source>Pojmenovaná verze</source>
        <translation>Named Version</translation>
    </message>
    <message>
        <source>Pojmenované verze se v historii nemažou a snadno je najdete.</source>
        <translation>Named versions are never deleted from the history and are easy to find.</translation>
    </message>
    <message>
        <source>Např. Před redakcí</source>
        <translation>E.g. Before editing</translation>
    </message>
    <message>
        <source>Styl</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Asistent</source>
        <translation>Assistant</translation>
    </message>
    <message>
        <source>Podklady</source>
        <translation>Research</translation>
    </message>
    <message>
        <source>Asistent Claude</source>
        <translation>Claude Assistant</translation>
    </message>
    <message>
        <source>Podklady ke knize</source>
        <translation>Research for the book</translation>
    </message>
    <message>
        <source>Dnes</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Cíl skupiny</source>
        <translation>Group Goal</translation>
    </message>
</context>
<context>
    <name>MarkdownHighlighter</name>
    <message>
        <source>Otevřít list „%1“</source>
        <translation>Open the sheet “%1”</translation>
    </message>
    <message>
        <source>List „%1“ zatím neexistuje – kliknutím ho vytvoříte</source>
        <translation>The sheet “%1” does not exist yet – click to create it</translation>
    </message>
</context>
<context>
    <name>MicropubAPI</name>
    <message>
        <source>Nelze se spojit se serverem (%1).</source>
        <translation>Cannot connect to the server (%1).</translation>
    </message>
    <message>
        <source>Server chce obrázky na jiné nebo nezabezpečené adrese (%1), kam Vellora přístupový klíč neposílá.</source>
        <translation>The server wants images at another or insecure address (%1), where Vellora does not send the access key.</translation>
    </message>
    <message>
        <source>Server nenabízí nahrávání obrázků (media-endpoint).</source>
        <translation>The server does not offer image uploads (media-endpoint).</translation>
    </message>
</context>
<context>
    <name>NestingLimit</name>
    <message>
        <source>Dokument je vnořený příliš hluboko: načíst lze nejvýš %1 úrovní vnoření.</source>
        <translation>The document is nested too deeply: at most %1 levels of nesting can be read.</translation>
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
    <name>NotesPanel</name>
    <message>
        <source>Komentáře {&gt;&gt; … &lt;&lt;} se neexportují ani nepočítají do slov. Nový vložíte přes %1, do Wordu pro redakci jdou jako komentáře Wordu.</source>
        <translation>Comments {&gt;&gt; … &lt;&lt;} are neither exported nor counted as words. Insert a new one with %1; for editing in Word they become Word comments.</translation>
    </message>
    <message>
        <source>POZNÁMKY</source>
        <translation>NOTES</translation>
    </message>
    <message>
        <source>Rešerše, nápady, poznámky k listu… (nejsou součástí textu ani exportu)</source>
        <translation>Research, ideas, notes on the sheet… (not part of the text or the export)</translation>
    </message>
    <message>
        <source>PŘÍLOHY</source>
        <translation>ATTACHMENTS</translation>
    </message>
    <message>
        <source>Přidat soubor</source>
        <translation>Add a file</translation>
    </message>
    <message>
        <source>Přidat</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Přetáhněte sem soubory (obrázky, PDF, dokumenty…).</source>
        <translation>Drag files here (images, PDFs, documents…).</translation>
    </message>
    <message>
        <source>Dvojklikem otevřete</source>
        <translation>Double-click to open</translation>
    </message>
    <message>
        <source>KOMENTÁŘE V TEXTU (%1)</source>
        <translation>COMMENTS IN THE TEXT (%1)</translation>
    </message>
    <message>
        <source>Otevřít</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <source>Odstranit</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>OdtReader</name>
    <message>
        <source>Soubor není dokument OpenDocument (ODT).</source>
        <translation>The file is not an OpenDocument text (ODT).</translation>
    </message>
    <message>
        <source>Text dokumentu OpenDocument nelze přečíst: %1</source>
        <translation>The text of the OpenDocument file cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>OutlineRail</name>
    <message>
        <source>OSNOVA</source>
        <translation>OUTLINE</translation>
    </message>
    <message>
        <source>Nadpisy (# Nadpis) se ukážou tady.</source>
        <translation>Headings (# Heading) will show here.</translation>
    </message>
</context>
<context>
    <name>PartStream</name>
    <message>
        <source>Text dokumentu %1 je příliš velký: jeho část „%2“ má po rozbalení %3 MB, načíst lze nejvýš %4 MB.</source>
        <translation>The %1 document&apos;s text is too large: its part “%2” unpacks to %3 MB, and at most %4 MB can be read.</translation>
    </message>
</context>
<context>
    <name>PdfModel</name>
    <message>
        <source>Značku do PDF nelze uložit: %1</source>
        <translation>The mark cannot be saved in the PDF: %1</translation>
    </message>
    <message>
        <source>soubor je jen pro čtení.</source>
        <translation>the file is read-only.</translation>
    </message>
    <message>
        <source>dokument se nepodařilo zapsat.</source>
        <translation>the document could not be written.</translation>
    </message>
    <message>
        <source>PDF nelze zobrazit: %1.</source>
        <translation>The PDF cannot be shown: %1.</translation>
    </message>
</context>
<context>
    <name>PdfResearchView</name>
    <message>
        <source>Zvýraznit výběr</source>
        <translation>Highlight selection</translation>
    </message>
    <message>
        <source>Označte text v PDF a zvýrazněte ho</source>
        <translation>Select text in the PDF and highlight it</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Podklady</source>
        <translation>Research</translation>
    </message>
    <message>
        <source>(bez textu)</source>
        <translation>(no text)</translation>
    </message>
    <message>
        <source>strana %1</source>
        <translation>page %1</translation>
    </message>
    <message>
        <source>Poznámka do PDF</source>
        <translation>Note in the PDF</translation>
    </message>
    <message>
        <source>Přidat</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>PlainBackupsPrompt</name>
    <message>
        <source>Zálohy s čitelným textem</source>
        <translation>Backups with readable text</translation>
    </message>
    <message>
        <source>Zálohy pořízené před zamčením obsahují zamčený text jako obyčejný text, který si přečte kdokoli bez hesla. Takových záloh: %1.</source>
        <translation>Backups made before locking hold the locked text as plain text that anyone can read without the password. Such backups: %1.</translation>
    </message>
    <message>
        <source>Leží ve složce „%1“. Přesunout je do koše? Z koše je lze obnovit, dokud ho nevysypete.</source>
        <translation>They are in the folder “%1”. Move them to the Trash? They can be restored from the Trash until you empty it.</translation>
    </message>
    <message>
        <source>Přesunout do koše</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Ponechat</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Tyto zálohy nelze přesunout do koše:
%1</source>
        <translation>These backups cannot be moved to the Trash:
%1</translation>
    </message>
</context>
<context>
    <name>PublishRun</name>
    <message>
        <source>Zamčený list nelze publikovat. Nejdřív odemkněte zamčené listy.</source>
        <translation>A locked sheet cannot be published. Unlock the locked sheets first.</translation>
    </message>
</context>
<context>
    <name>PublishSettings</name>
    <message>
        <source>Publikování</source>
        <translation>Publishing</translation>
    </message>
    <message>
        <source>Přidat blog…</source>
        <translation>Add Blog…</translation>
    </message>
    <message>
        <source>Upravit…</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <source>Odebrat</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Žádný blog. Přidejte WordPress (s heslem aplikace), Ghost (s Admin API klíčem) nebo Micro.blog (s tokenem).</source>
        <translation>No blog. Add WordPress (with an application password), Ghost (with an Admin API key) or Micro.blog (with a token).</translation>
    </message>
    <message>
        <source>Hesla a klíče jsou uložené v úložišti hesel systému. Publikovaný list si pamatuje svůj článek – další publikování ho aktualizuje.</source>
        <translation>Passwords and keys are stored in the system&apos;s password store. A published sheet remembers its post – publishing again updates it.</translation>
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
        <translation>System</translation>
    </message>
    <message>
        <source>Můj blog</source>
        <translation>My blog</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Adresa webu</source>
        <translation>Site address</translation>
    </message>
    <message>
        <source>Uživatel</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Ověřit připojení</source>
        <translation>Test Connection</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Heslo aplikace vytvoříte ve WordPressu v Uživatelé → Profil → Hesla aplikací. Vaše běžné heslo sem nepatří.</source>
        <translation>Create an application password in WordPress under Users → Profile → Application Passwords. Your regular password does not belong here.</translation>
    </message>
    <message>
        <source>Klíč vytvoříte v Ghostu v Settings → Integrations → Add custom integration (Admin API key).</source>
        <translation>Create the key in Ghost under Settings → Integrations → Add custom integration (Admin API key).</translation>
    </message>
    <message>
        <source>Token vytvoříte na Micro.blogu v Account → Edit Apps → New Token. Jako adresu zadejte Micropub endpoint, u Micro.blogu %1; funguje i jiný Micropub server.</source>
        <translation>Create the token on Micro.blog under Account → Edit Apps → New Token. Enter the Micropub endpoint as the address, for Micro.blog %1; any other Micropub server works too.</translation>
    </message>
    <message>
        <source>Nový blog</source>
        <translation>New Blog</translation>
    </message>
    <message>
        <source>Heslo aplikace</source>
        <translation>Application password</translation>
    </message>
    <message>
        <source>Admin API klíč</source>
        <translation>Admin API key</translation>
    </message>
    <message>
        <source>id:tajemství</source>
        <translation>id:secret</translation>
    </message>
    <message>
        <source>Token aplikace</source>
        <translation>App token</translation>
    </message>
    <message>
        <source>uloženo – vyplňte jen při změně</source>
        <translation>saved – fill in only to change it</translation>
    </message>
    <message>
        <source>adresa se změnila – zadejte znovu</source>
        <translation>the address changed – enter it again</translation>
    </message>
    <message>
        <source>Připojeno (%1).</source>
        <translation>Connected (%1).</translation>
    </message>
</context>
<context>
    <name>PublishView</name>
    <message>
        <source>Zamčený list</source>
        <translation>Locked Sheet</translation>
    </message>
    <message>
        <source>List „%1“ je zamčený. Na webu bude jeho text nešifrovaný a uvidí ho každý, kdo článek otevře. Přesto ho publikovat?</source>
        <translation>The sheet “%1” is locked. On the site its text will not be encrypted and anyone who opens the post will see it. Publish it anyway?</translation>
    </message>
    <message>
        <source>Publikovat na blog</source>
        <translation>Publish to Blog</translation>
    </message>
    <message>
        <source>Publikovat „%1“</source>
        <translation>Publish “%1”</translation>
    </message>
    <message>
        <source>Kam</source>
        <translation>Where</translation>
    </message>
    <message>
        <source>Koncept</source>
        <translation>Draft</translation>
    </message>
    <message>
        <source>Zveřejnit hned</source>
        <translation>Publish Now</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Štítky jako tagy (%1)</source>
        <translation>Sheet tags as tags (%1)</translation>
    </message>
    <message>
        <source>Dříve publikováno</source>
        <translation>Published before</translation>
    </message>
    <message>
        <source>Zobrazit článek</source>
        <translation>View Post</translation>
    </message>
    <message>
        <source>Upravit na webu</source>
        <translation>Edit on the Site</translation>
    </message>
    <message>
        <source>Kopírovat pro Medium</source>
        <translation>Copy for Medium</translation>
    </message>
    <message>
        <source>Medium už nevydává klíče k API – formátovaný text vložte do jeho editoru.</source>
        <translation>Medium no longer issues API keys – paste the formatted text into its editor.</translation>
    </message>
    <message>
        <source>Odesílám…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source> – článek se aktualizuje</source>
        <translation> – the post will be updated</translation>
    </message>
    <message>
        <source>Koncept je uložený na webu.</source>
        <translation>The draft is saved on the site.</translation>
    </message>
    <message>
        <source>Článek je zveřejněný.</source>
        <translation>The post is published.</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Uložit koncept</source>
        <translation>Save Draft</translation>
    </message>
    <message>
        <source>Publikovat</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>Zatím nemáte nastavený žádný blog. Přidejte WordPress, Ghost nebo Micro.blog v Nastavení → Publikování.</source>
        <translation>You have no blog set up yet. Add WordPress, Ghost or Micro.blog in Settings → Publishing.</translation>
    </message>
    <message>
        <source>Otevřít Nastavení…</source>
        <translation>Open Settings…</translation>
    </message>
</context>
<context>
    <name>Publisher</name>
    <message>
        <source>Adresa webu není platná.</source>
        <translation>The site address is not valid.</translation>
    </message>
    <message>
        <source>Web musí mít zabezpečenou adresu (https). Nešifrované spojení (http) je dovolené jen s tímto počítačem.</source>
        <translation>The site must have a secure address (https). An unencrypted connection (http) is allowed only to this computer.</translation>
    </message>
    <message>
        <source>Nelze se spojit s webem (%1).</source>
        <translation>Cannot connect to the site (%1).</translation>
    </message>
    <message>
        <source>%1 odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč.</source>
        <translation>%1 refused the login. Check the user name and the password/key.</translation>
    </message>
    <message>
        <source>%1: adresa API nenalezena. Je adresa webu správně?</source>
        <translation>%1: API address not found. Is the site address correct?</translation>
    </message>
    <message>
        <source>%1 vrátil chybu %2: %3</source>
        <translation>%1 returned error %2: %3</translation>
    </message>
    <message>
        <source>%1 vrátil chybu %2.</source>
        <translation>%1 returned error %2.</translation>
    </message>
    <message>
        <source>Web přesměroval požadavek na jinou adresu (%1). Opravte adresu webu v Nastavení → Publikování.</source>
        <translation>The site redirected the request to another address (%1). Correct the site address in Settings → Publishing.</translation>
    </message>
    <message>
        <source>Chybí heslo nebo klíč. Doplňte ho v Nastavení → Publikování.</source>
        <translation>The password or key is missing. Add it in Settings → Publishing.</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <comment>All other platforms</comment>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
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
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Close without Saving</source>
        <translation>Close without Saving</translation>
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
        <translation>Save</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
</context>
<context>
    <name>QuickCapturePanel</name>
    <message>
        <source>Rychlý zápis</source>
        <translation>Quick capture</translation>
    </message>
    <message>
        <source>Nápad, poznámka, první věta… První řádek bude názvem listu.</source>
        <translation>An idea, a note, a first sentence… The first line becomes the sheet’s title.</translation>
    </message>
    <message>
        <source>Ctrl+Enter uložit · Esc zavřít</source>
        <translation>Ctrl+Enter save · Esc close</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>List se nepodařilo vytvořit.</source>
        <translation>The sheet could not be created.</translation>
    </message>
</context>
<context>
    <name>QuickCaptureSettings</name>
    <message>
        <source>Rychlý zápis</source>
        <translation>Quick Capture</translation>
    </message>
    <message>
        <source>Ikona v oznamovací oblasti</source>
        <translation>Icon in the system tray</translation>
    </message>
    <message>
        <source>Označený text z jiné aplikace pošlete do Vellorau příkazem „vellora capture --selection“, který si můžete přiřadit ke klávesové zkratce prostředí.</source>
        <translation>Send selected text from another application to Vellora with the command “vellora capture --selection”, which you can bind to a desktop shortcut.</translation>
    </message>
</context>
<context>
    <name>QuickOpenView</name>
    <message>
        <source>Najít list podle názvu nebo textu…</source>
        <translation>Find a sheet by title or text…</translation>
    </message>
    <message>
        <source>Rychle otevřít</source>
        <translation>Quick Open</translation>
    </message>
    <message>
        <source>Nic nenalezeno</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Knihovna</source>
        <translation>Library</translation>
    </message>
</context>
<context>
    <name>ReadAloudEngine</name>
    <message>
        <source>Předčítání se nepodařilo spustit: %1.</source>
        <translation>Read-aloud could not start: %1.</translation>
    </message>
</context>
<context>
    <name>ReadAloudSpeaker</name>
    <message>
        <source>Předčítání není k dispozici: počítač nemá žádný zvukový výstup. Připojte reproduktory nebo sluchátka a zkuste to znovu.</source>
        <translation>Read-aloud is not available: this computer has no audio output. Connect speakers or headphones and try again.</translation>
    </message>
    <message>
        <source>Předčítání se nepodařilo spustit: hlasový modul espeak-ng není k dispozici.</source>
        <translation>Read-aloud could not start: the espeak-ng speech engine is not available.</translation>
    </message>
</context>
<context>
    <name>Readability</name>
    <message>
        <source>velmi snadné</source>
        <translation>very easy</translation>
    </message>
    <message>
        <source>snadné</source>
        <translation>easy</translation>
    </message>
    <message>
        <source>středně náročné</source>
        <translation>moderately difficult</translation>
    </message>
    <message>
        <source>náročné</source>
        <translation>difficult</translation>
    </message>
    <message>
        <source>velmi náročné</source>
        <translation>very difficult</translation>
    </message>
</context>
<context>
    <name>ReadabilityCard</name>
    <message>
        <source>ČITELNOST</source>
        <translation>READABILITY</translation>
    </message>
    <message>
        <source>Index LIX = průměrná délka věty + procento slov delších než 6 písmen. Beletrie bývá 35–45, odborný text nad 55.</source>
        <translation>LIX index = average sentence length + percentage of words longer than 6 letters. Fiction is usually 35–45, technical text above 55.</translation>
    </message>
    <message>
        <source>Průměrná věta</source>
        <translation>Average sentence</translation>
    </message>
    <message>
        <source>Dialogy</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>dělat / mít / dát</source>
        <translation>the verbs dělat / mít / dát</translation>
    </message>
</context>
<context>
    <name>RecoveryCopies</name>
    <message>
        <source>složku „%1“ nelze vytvořit</source>
        <translation>the folder “%1” cannot be created</translation>
    </message>
</context>
<context>
    <name>ResearchLibrary</name>
    <message>
        <source>Podklad nelze přidat: %1</source>
        <translation>The research item cannot be added: %1</translation>
    </message>
    <message>
        <source>složka podkladů leží mimo knihovnu.</source>
        <translation>the research folder lies outside the library.</translation>
    </message>
    <message>
        <source>není to soubor.</source>
        <translation>it is not a file.</translation>
    </message>
    <message>
        <source>Stránka</source>
        <translation>Page</translation>
    </message>
</context>
<context>
    <name>ResearchOpen</name>
    <message>
        <source>Soubor nelze otevřít: v systému pro něj není nastavena žádná aplikace.</source>
        <translation>The file cannot be opened: no application is set up for it on this system.</translation>
    </message>
</context>
<context>
    <name>ResearchPanel</name>
    <message>
        <source>Přidat podklad</source>
        <translation>Add research</translation>
    </message>
    <message>
        <source>Přidat soubor (PDF, obrázek, text)…</source>
        <translation>Add file (PDF, image, text)…</translation>
    </message>
    <message>
        <source>Stránka z webu…</source>
        <translation>Web page…</translation>
    </message>
    <message>
        <source>Nová poznámka</source>
        <translation>New note</translation>
    </message>
    <message>
        <source>Sem přetáhněte PDF, obrázky nebo texty ke knize, nebo uložte stránku z webu.</source>
        <translation>Drag PDFs, images or texts for the book here, or save a web page.</translation>
    </message>
    <message>
        <source>PODKLADY · %1</source>
        <translation>RESEARCH · %1</translation>
    </message>
    <message>
        <source>Podklady jsou společné pro celou knihu (%1) a leží ve složce .podklady – do textu ani exportu nepatří.</source>
        <translation>Research is shared by the whole book (%1) and lies in the folder .podklady – it is not part of the text or the export.</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <source>Otevřít v jiné aplikaci</source>
        <translation>Open in another application</translation>
    </message>
    <message>
        <source>Smazat</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Podklady (*.pdf *.png *.jpg *.jpeg *.heic *.gif *.tiff *.webp *.txt *.md);;Všechny soubory (*)</source>
        <translation>Research (*.pdf *.png *.jpg *.jpeg *.heic *.gif *.tiff *.webp *.txt *.md);;All files (*)</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Stránka z webu</source>
        <translation>Web page</translation>
    </message>
    <message>
        <source>Vellora stáhne text stránky (bez reklam a nabídek) a uloží ho mezi podklady i s odkazem na zdroj.</source>
        <translation>Vellora downloads the page&apos;s text (without ads and menus) and saves it to the research with a link to its source.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>ResearchViewer</name>
    <message>
        <source>Otevřít zdroj: %1</source>
        <translation>Open source: %1</translation>
    </message>
    <message>
        <source>Otevřít v jiné aplikaci</source>
        <translation>Open in another application</translation>
    </message>
    <message>
        <source>Zavřít podklad</source>
        <translation>Close research item</translation>
    </message>
    <message>
        <source>Podklad „%1“ nelze uložit: %2</source>
        <translation>The research item “%1” cannot be saved: %2</translation>
    </message>
    <message>
        <source>Náhled není k dispozici</source>
        <translation>No preview available</translation>
    </message>
</context>
<context>
    <name>RevisionSection</name>
    <message>
        <source>Vrátit všechny změny?</source>
        <translation>Undo all changes?</translation>
    </message>
    <message>
        <source>Text se vrátí do stavu před zahájením revizí. Současné znění se uloží do historie verzí.</source>
        <translation>The text returns to how it was before the revision started. The current wording is saved to the version history.</translation>
    </message>
    <message>
        <source>Vrátit původní text</source>
        <translation>Restore the original text</translation>
    </message>
    <message>
        <source>Zahájit revize</source>
        <translation>Start revision</translation>
    </message>
    <message>
        <source>Změny se pak barevně vyznačí a jde je jednotlivě přijmout nebo vrátit. Export „Word pro redakci“ je převede na sledované změny Wordu.</source>
        <translation>Changes are then marked in colour and can be accepted or undone one by one. The “Word for the editor” export turns them into Word tracked changes.</translation>
    </message>
    <message>
        <source>Revize běží</source>
        <translation>Revision in progress</translation>
    </message>
    <message>
        <source>+%1 / −%2 sl.</source>
        <translation>+%1 / −%2 words</translation>
    </message>
    <message>
        <source>Zatím žádné změny. Upravujte text – vložené se podbarví zeleně, smazané místo označí červená značka.</source>
        <translation>No changes yet. Edit the text – insertions are shaded green, a red mark shows where text was deleted.</translation>
    </message>
    <message>
        <source>Přijmout změnu</source>
        <translation>Accept change</translation>
    </message>
    <message>
        <source>Vrátit původní znění</source>
        <translation>Restore the original wording</translation>
    </message>
    <message>
        <source>Přijmout vše</source>
        <translation>Accept all</translation>
    </message>
    <message>
        <source>Ukončit revize a ponechat text, jak je</source>
        <translation>End the revision and keep the text as it is</translation>
    </message>
    <message>
        <source>Odmítnout vše…</source>
        <translation>Reject all…</translation>
    </message>
    <message>
        <source>a %1</source>
        <translation>and %1</translation>
    </message>
</context>
<context>
    <name>RichDocumentReader</name>
    <message>
        <source>Soubor je příliš velký.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Webový archiv nelze přečíst.</source>
        <translation>The web archive cannot be read.</translation>
    </message>
    <message>
        <source>Formát dokumentu nelze rozpoznat.</source>
        <translation>The document format cannot be recognized.</translation>
    </message>
</context>
<context>
    <name>RtfReader</name>
    <message>
        <source>Soubor není ve formátu RTF.</source>
        <translation>The file is not in RTF format.</translation>
    </message>
</context>
<context>
    <name>SaveProblemBanner</name>
    <message>
        <source>Text zůstává v okně a Vellora ho uloží, jakmile to disk dovolí. Do té doby je jeho kopie uschovaná mimo knihovnu.</source>
        <translation>The text stays in the window, and Vellora saves it as soon as the disk allows. Until then a copy of it is kept outside the library.</translation>
    </message>
</context>
<context>
    <name>SecondaryEditorPane</name>
    <message>
        <source>Prohodit</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>Prohodit s hlavním editorem</source>
        <translation>Swap with the main editor</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zavřít vedlejší editor</source>
        <translation>Close the side editor</translation>
    </message>
    <message>
        <source> sl.</source>
        <translation> w.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Obecné</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Zámek a sdílení</source>
        <translation>Lock and Sharing</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Asistent</source>
        <translation>Assistant</translation>
    </message>
    <message>
        <source>Asistent Claude</source>
        <translation>Claude Assistant</translation>
    </message>
</context>
<context>
    <name>SheetGoalSection</name>
    <message>
        <source>Nastavit cíl psaní</source>
        <translation>Set a writing goal</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; / %2 %3</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; / %2 %3</translation>
    </message>
    <message>
        <source>Splněno! 🎉</source>
        <translation>Done! 🎉</translation>
    </message>
    <message>
        <source>Zbývá %1</source>
        <translation>%1 to go</translation>
    </message>
    <message>
        <source>Cíl</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>Odebrat cíl</source>
        <translation>Remove goal</translation>
    </message>
</context>
<context>
    <name>SheetListLogic</name>
    <message>
        <source>Všechny listy</source>
        <translation>All Sheets</translation>
    </message>
    <message>
        <source>Štítek: </source>
        <translation>Tag: </translation>
    </message>
    <message>
        <source>Chytrá skupina</source>
        <translation>Smart Group</translation>
    </message>
    <message>
        <source>Oblíbené</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation>Last 7 Days</translation>
    </message>
    <message>
        <source>Koš</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>Nic nenalezeno</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Žádný list s tímto stavem</source>
        <translation>No sheet with this status</translation>
    </message>
    <message>
        <source>Filtr stavu je zapnutý.</source>
        <translation>The status filter is on.</translation>
    </message>
    <message>
        <source>Zrušit filtr</source>
        <translation>Clear Filter</translation>
    </message>
    <message>
        <source>Zatím žádné listy</source>
        <translation>No sheets yet</translation>
    </message>
    <message>
        <source>Každý příběh začíná prázdnou stránkou.</source>
        <translation>Every story begins with a blank page.</translation>
    </message>
    <message>
        <source>Prázdná skupina</source>
        <translation>Empty group</translation>
    </message>
    <message>
        <source>Napište první list, nebo sem nějaký přetáhněte.</source>
        <translation>Write the first sheet, or drag one here.</translation>
    </message>
    <message>
        <source>Štítek „</source>
        <translation>The tag “</translation>
    </message>
    <message>
        <source>“ nemá žádný list</source>
        <translation>” has no sheets</translation>
    </message>
    <message>
        <source>Podmínkám neodpovídá žádný list</source>
        <translation>No sheet matches the conditions</translation>
    </message>
    <message>
        <source>Chytrou skupinu upravíte v kontextovém menu.</source>
        <translation>Edit the smart group in its context menu.</translation>
    </message>
    <message>
        <source>Kartotéka je prázdná</source>
        <translation>The card index is empty</translation>
    </message>
    <message>
        <source>Z listu uděláte kartu v Přehledu → Kartotéka.</source>
        <translation>Turn a sheet into a card under Overview → Card Index.</translation>
    </message>
    <message>
        <source>Zatím žádné oblíbené</source>
        <translation>No favourites yet</translation>
    </message>
    <message>
        <source>Týden bez psaní</source>
        <translation>A week without writing</translation>
    </message>
    <message>
        <source>Tady budou listy upravené za posledních sedm dní.</source>
        <translation>Sheets edited in the last seven days will appear here.</translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation>New Sheet</translation>
    </message>
    <message>
        <source>Koš je prázdný</source>
        <translation>The trash is empty</translation>
    </message>
    <message>
        <source>Smazané listy tu počkají, dokud koš nevysypete.</source>
        <translation>Deleted sheets wait here until you empty the trash.</translation>
    </message>
    <message>
        <source>“ tu není. Zkuste jiné slovo, nebo hledejte v celé knihovně</source>
        <translation>” is not here. Try another word, or search the whole library</translation>
    </message>
    <message>
        <source>List přidáte do oblíbených hvězdičkou v nabídce ⋯ nebo zkratkou %1.</source>
        <translation>Add a sheet to your favourites with the star in the ⋯ menu or with %1.</translation>
    </message>
</context>
<context>
    <name>SheetListMenu</name>
    <message>
        <source>Kartotéka</source>
        <translation>Card Index</translation>
    </message>
    <message>
        <source>Běžný list</source>
        <translation>Plain Sheet</translation>
    </message>
    <message>
        <source>Přesunout do</source>
        <translation>Move To</translation>
    </message>
    <message>
        <source>Štítky</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Upravit štítky…</source>
        <translation>Edit Tags…</translation>
    </message>
    <message>
        <source>Obnovit</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Smazat</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Odebrat z oblíbených</source>
        <translation>Remove from Favourites</translation>
    </message>
    <message>
        <source>Přidat do oblíbených</source>
        <translation>Add to Favourites</translation>
    </message>
    <message>
        <source>Zobrazit ve správci souborů</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <source>Posunout výš</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>Posunout níž</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>Přesunout do koše</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Otevřít vedle</source>
        <translation>Open alongside</translation>
    </message>
    <message>
        <source>Otevřít v novém okně</source>
        <translation>Open in a new window</translation>
    </message>
    <message>
        <source>Zrušit zámek listu…</source>
        <translation>Remove Sheet Lock…</translation>
    </message>
    <message>
        <source>Zamknout list…</source>
        <translation>Lock Sheet…</translation>
    </message>
</context>
<context>
    <name>SheetListToolbar</name>
    <message>
        <source>Vysypat koš</source>
        <translation>Empty Trash</translation>
    </message>
    <message>
        <source>Smazat všechny listy v koši (soubory půjdou do koše systému)</source>
        <translation>Delete every sheet in the trash (the files go to the system trash)</translation>
    </message>
    <message>
        <source>Uložit hledání</source>
        <translation>Save Search</translation>
    </message>
    <message>
        <source>Uložit hledání jako chytrou skupinu</source>
        <translation>Save the search as a smart group</translation>
    </message>
    <message>
        <source>Nový list</source>
        <translation>New Sheet</translation>
    </message>
    <message>
        <source>Nový list (%1), podržením ze šablony</source>
        <translation>New sheet (%1); hold for a template</translation>
    </message>
    <message>
        <source>Řazení a filtr (zapnutý)</source>
        <translation>Sort and Filter (on)</translation>
    </message>
    <message>
        <source>Řazení a filtr</source>
        <translation>Sort and Filter</translation>
    </message>
    <message>
        <source>Řadit podle</source>
        <translation>Sort By</translation>
    </message>
    <message>
        <source>Data úpravy</source>
        <translation>Date Modified</translation>
    </message>
    <message>
        <source>Data vytvoření</source>
        <translation>Date Created</translation>
    </message>
    <message>
        <source>Názvu</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Vlastní pořadí</source>
        <translation>Custom Order</translation>
    </message>
    <message>
        <source>Zobrazení</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Kompaktní</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>S úryvkem</source>
        <translation>With Excerpt</translation>
    </message>
    <message>
        <source>S obrázkem</source>
        <translation>With Image</translation>
    </message>
    <message>
        <source>Všechny listy</source>
        <translation>All Sheets</translation>
    </message>
    <message>
        <source>Zobrazit stav</source>
        <translation>Show Status</translation>
    </message>
    <message>
        <source>Prázdný list</source>
        <translation>Blank Sheet</translation>
    </message>
    <message>
        <source>Vysypat koš?</source>
        <translation>Empty the Trash?</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Exportovat jako knihu</source>
        <translation>Export as Book</translation>
    </message>
    <message>
        <source>Exportovat skupinu jako knihu (DOCX, PDF, EPUB…)</source>
        <translation>Export the group as a book (DOCX, PDF, EPUB…)</translation>
    </message>
    <message>
        <source>Souvislé čtení</source>
        <translation>Continuous Reading</translation>
    </message>
    <message>
        <source>Všechny listy skupiny v jednom editoru</source>
        <translation>All sheets of the group in one editor</translation>
    </message>
</context>
<context>
    <name>SheetListView</name>
    <message>
        <source>Hledat v listech</source>
        <translation>Search Sheets</translation>
    </message>
</context>
<context>
    <name>SheetRowDelegate</name>
    <message>
        <source>Stav: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>Naposledy upravil(a) </source>
        <translation>Last edited by </translation>
    </message>
</context>
<context>
    <name>SheetRowText</name>
    <message>
        <source>Zamčený list</source>
        <translation>Locked sheet</translation>
    </message>
    <message>
        <source>Prázdný list</source>
        <translation>Empty sheet</translation>
    </message>
    <message>
        <source>List má poznámky nebo přílohy</source>
        <translation>The sheet has notes or attachments</translation>
    </message>
    <message>
        <source>Zamčený list – teď odemčený</source>
        <translation>Locked sheet – unlocked now</translation>
    </message>
    <message>
        <source> sl.</source>
        <translation> w.</translation>
    </message>
    <message>
        <source>Cíl: </source>
        <translation>Goal: </translation>
    </message>
    <message>
        <source> z </source>
        <translation> of </translation>
    </message>
</context>
<context>
    <name>SheetSplit</name>
    <message>
        <source>Kurzor musí být uvnitř textu – před ním i za ním musí něco zůstat.</source>
        <translation>The cursor must be inside the text – something must remain before and after it.</translation>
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
    <name>SheetWindowView</name>
    <message>
        <source>List není k dispozici</source>
        <translation>Sheet not available</translation>
    </message>
    <message>
        <source>Mohl být přesunut do koše nebo smazán.</source>
        <translation>It may have been moved to the Trash or deleted.</translation>
    </message>
</context>
<context>
    <name>SidebarModel</name>
    <message>
        <source>Knihovna</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>Všechny listy</source>
        <translation>All Sheets</translation>
    </message>
    <message>
        <source>Oblíbené</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation>Last 7 Days</translation>
    </message>
    <message>
        <source>Deník</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Koš</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>Skupiny</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Chytré skupiny</source>
        <translation>Smart Groups</translation>
    </message>
    <message>
        <source>Kartotéka</source>
        <translation>Card Index</translation>
    </message>
    <message>
        <source>Štítky</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Zápis na každý den</source>
        <translation>An entry for every day</translation>
    </message>
</context>
<context>
    <name>SmartGroupEditor</name>
    <message>
        <source>Chytrá skupina</source>
        <translation>Smart Group</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Podmínky (musí platit všechny)</source>
        <translation>Conditions (all must hold)</translation>
    </message>
    <message>
        <source>Obsahuje text</source>
        <translation>Contains Text</translation>
    </message>
    <message>
        <source>Kdekoli</source>
        <translation>Anywhere</translation>
    </message>
    <message>
        <source>Ve skupině</source>
        <translation>In Group</translation>
    </message>
    <message>
        <source>Kdykoli</source>
        <translation>Any Time</translation>
    </message>
    <message>
        <source>Dnes</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation>Last 7 Days</translation>
    </message>
    <message>
        <source>Posledních 30 dní</source>
        <translation>Last 30 Days</translation>
    </message>
    <message>
        <source>Posledních 90 dní</source>
        <translation>Last 90 Days</translation>
    </message>
    <message>
        <source>Posledních %1</source>
        <translation>Last %1</translation>
    </message>
    <message>
        <source>Upraveno</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Jen oblíbené</source>
        <translation>Favourites Only</translation>
    </message>
    <message>
        <source>S poznámkami, přílohami nebo komentáři</source>
        <translation>With Notes, Attachments or Comments</translation>
    </message>
    <message>
        <source>S cílem psaní</source>
        <translation>With a Writing Goal</translation>
    </message>
    <message>
        <source>Se štítkem (kterýmkoli z vybraných)</source>
        <translation>With a Tag (any of those chosen)</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>SpeechSettings</name>
    <message>
        <source> – prémiový</source>
        <translation> – premium</translation>
    </message>
    <message>
        <source> – vylepšený</source>
        <translation> – enhanced</translation>
    </message>
    <message>
        <source>Předčítání</source>
        <translation>Read Aloud</translation>
    </message>
    <message>
        <source>Výchozí český</source>
        <translation>Default Czech</translation>
    </message>
    <message>
        <source>Hlas</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Vyzkoušet</source>
        <translation>Try</translation>
    </message>
    <message>
        <source>Rychlost</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Předčítání spustíte v nabídce Text → Předčítat%1.</source>
        <translation>Start reading aloud with Text → Read Aloud%1.</translation>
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
        <translation> w.</translation>
    </message>
    <message>
        <source>Do cíle %1 %2.</source>
        <translation>Goal of %1 %2.</translation>
    </message>
    <message>
        <source>Cíl %1 %2 splněn! 🎉</source>
        <translation>Goal of %1 %2 reached! 🎉</translation>
    </message>
</context>
<context>
    <name>SprintResultView</name>
    <message>
        <source>Sprint dokončen</source>
        <translation>Sprint Complete</translation>
    </message>
    <message>
        <source>Sprint ukončen</source>
        <translation>Sprint Stopped</translation>
    </message>
    <message>
        <source>Další sprint</source>
        <translation>Next Sprint</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>za %1 min · %2 slova za minutu</source>
        <translation>in %1 min · %2 words a minute</translation>
    </message>
</context>
<context>
    <name>SprintSetupView</name>
    <message>
        <source>Psací sprint</source>
        <translation>Writing Sprint</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Délka</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Cíl slov</source>
        <translation>Word goal</translation>
    </message>
    <message>
        <source>Počet slov</source>
        <translation>Number of words</translation>
    </message>
    <message>
        <source>Zapnout režim soustředění</source>
        <translation>Turn on focus mode</translation>
    </message>
    <message>
        <source>Pište bez přestávky, dokud neuplyne čas. Na konci uvidíte, kolik jste napsal.</source>
        <translation>Write without a break until the time is up. At the end you will see how much you wrote.</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Začít</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>SprintToolbarItem</name>
    <message>
        <source>Ukončit sprint</source>
        <translation>Stop Sprint</translation>
    </message>
</context>
<context>
    <name>StatsCharts</name>
    <message>
        <source>Slova</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>Den</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Cíl</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>denní cíl %1</source>
        <translation>daily goal %1</translation>
    </message>
    <message>
        <source>Hodina</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Graf nelze zobrazit: %1.</source>
        <translation>The chart cannot be shown: %1.</translation>
    </message>
</context>
<context>
    <name>StatsFigures</name>
    <message>
        <source>Série: %1</source>
        <translation>Streak: %1</translation>
    </message>
    <message>
        <source>Sprinty tento týden: %1 (%2 %3)</source>
        <translation>Sprints this week: %1 (%2 %3)</translation>
    </message>
    <message>
        <source>Nejlepší den: %1 %2 (%3)</source>
        <translation>Best day: %1 %2 (%3)</translation>
    </message>
</context>
<context>
    <name>StatsView</name>
    <message>
        <source>Statistiky psaní</source>
        <translation>Writing Statistics</translation>
    </message>
    <message>
        <source>14 dní</source>
        <translation>14 days</translation>
    </message>
    <message>
        <source>30 dní</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>90 dní</source>
        <translation>90 days</translation>
    </message>
    <message>
        <source>rok</source>
        <translation>year</translation>
    </message>
    <message>
        <source>Dnes</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Tento týden</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>Tento měsíc</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Počítají se slova, která přibyla v Vellorau. Úpravy v jiných aplikacích a obnovení starší verze se nezapočítávají.</source>
        <translation>Counted are the words added in Vellora. Edits in other apps and restoring an older version do not count.</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Bez stavu</source>
        <translation>No Status</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>StatusSynopsisSection</name>
    <message>
        <source>Synopse pro nástěnku</source>
        <translation>Synopsis for the board</translation>
    </message>
    <message>
        <source>Zrušit stav</source>
        <translation>Clear status</translation>
    </message>
    <message>
        <source>Stav: %1</source>
        <translation>Status: %1</translation>
    </message>
</context>
<context>
    <name>StoryAssistantWindow</name>
    <message>
        <source>Chybí klíč k Claude API</source>
        <translation>The Claude API key is missing</translation>
    </message>
    <message>
        <source>Klíč vložíte v Nastavení → Asistent. Bez něj Vellora nic neodesílá.</source>
        <translation>Enter the key in Settings → Assistant. Without it, Vellora sends nothing.</translation>
    </message>
    <message>
        <source>Odešle se</source>
        <translation>To be sent</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Text je na jeden dotaz moc dlouhý. Spusťte kontrolu pro menší skupinu (podskupinu kapitol).</source>
        <translation>The text is too long for one request. Run the check on a smaller group (a sub-group of chapters).</translation>
    </message>
    <message>
        <source>Text se odešle do Claude API z vašeho klíče a účtuje se podle ceníku Anthropic. Zamčené listy se neposílají.</source>
        <translation>The text is sent to the Claude API with your key and billed at Anthropic&apos;s prices. Locked sheets are never sent.</translation>
    </message>
    <message>
        <source>U dlouhé knihy to může trvat i několik minut.</source>
        <translation>For a long book this can take several minutes.</translation>
    </message>
    <message>
        <source>Nepodařilo se</source>
        <translation>It did not work</translation>
    </message>
    <message>
        <source>Zkusit znovu</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>Spustit znovu</source>
        <translation>Run Again</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Claude čte text… %1 s</source>
        <translation>Claude is reading the text… %1 s</translation>
    </message>
    <message>
        <source>Spustit kontrolu</source>
        <translation>Start Check</translation>
    </message>
    <message>
        <source>Napsat synopse</source>
        <translation>Write Synopses</translation>
    </message>
    <message>
        <source>Uložit synopse (%1)</source>
        <translation>Save Synopses (%1)</translation>
    </message>
    <message>
        <source>Sestavit kartu</source>
        <translation>Build Card</translation>
    </message>
    <message>
        <source>Vložit na konec karty</source>
        <translation>Append to Card</translation>
    </message>
    <message>
        <source>Žádné rozpory</source>
        <translation>No Contradictions</translation>
    </message>
    <message>
        <source>Claude nenašel nic, co by si v knize odporovalo.</source>
        <translation>Claude found nothing in the book that contradicts itself.</translation>
    </message>
    <message>
        <source>Kontrola %1 · %2 %3</source>
        <translation>Checked %1 · %2 %3</translation>
    </message>
    <message>
        <source>Skočit na místo v textu</source>
        <translation>Jump to the passage</translation>
    </message>
    <message>
        <source>Návrh: </source>
        <translation>Suggestion: </translation>
    </message>
    <message>
        <source>Vložit jako komentář</source>
        <translation>Insert as Comment</translation>
    </message>
    <message>
        <source>Skrýt</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Synopse</source>
        <translation>Synopsis</translation>
    </message>
    <message>
        <source>Dosavadní: </source>
        <translation>Current: </translation>
    </message>
    <message>
        <source>Náhled (můžete upravit):</source>
        <translation>Preview (you can edit it):</translation>
    </message>
    <message>
        <source>Claude přečte celou skupinu i s kartotékou a najde rozpory: barvu očí, která se změnila, středu po pondělí, postavu, která ví něco, co vědět nemůže, různé psaní jmen. Každý nález má citace obou míst – kliknutím na ně skočíte do textu.</source>
        <translation>Claude reads the whole group together with the card index and finds contradictions: eye colour that changed, a Wednesday after a Monday, a character who knows something they cannot know, names spelled differently. Every finding quotes both places – click them to jump into the text.</translation>
    </message>
    <message>
        <source>Claude ke každé kapitole napíše jednu až dvě věty pro nástěnku. Před uložením je uvidíte a můžete je upravit nebo vynechat.</source>
        <translation>Claude writes one or two sentences for the board for each chapter. You will see them before they are saved and can edit or skip them.</translation>
    </message>
    <message>
        <source>Claude projde všechna místa, kde se „%1“ v knize objevuje, a sestaví kartu: shrnutí, vzhled, povahu, vztahy, fakta a možné rozpory. Kartu si před vložením prohlédnete.</source>
        <translation>Claude goes through every place where “%1” appears in the book and builds a card: summary, appearance, character, relationships, facts and possible contradictions. You will review the card before it is inserted.</translation>
    </message>
    <message>
        <source>%1 %2, asi %3 %4</source>
        <translation>%1 %2, about %3 %4</translation>
    </message>
    <message>
        <source>Otevřít Nastavení</source>
        <translation>Open Settings</translation>
    </message>
</context>
<context>
    <name>StoryCheck</name>
    <message>
        <source>Postavy</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Čas</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Místa</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Jména</source>
        <translation>Names</translation>
    </message>
    <message>
        <source>Fakta a předměty</source>
        <translation>Facts and objects</translation>
    </message>
</context>
<context>
    <name>StoryRun</name>
    <message>
        <source>Karta místa z textu</source>
        <translation>Place Card from the Text</translation>
    </message>
    <message>
        <source>Karta postavy z textu</source>
        <translation>Character Card from the Text</translation>
    </message>
    <message>
        <source>Odpověď se nepodařilo přečíst. Zkuste to znovu.</source>
        <translation>The answer could not be read. Try again.</translation>
    </message>
    <message>
        <source>Kontrola návaznosti</source>
        <translation>Continuity Check</translation>
    </message>
    <message>
        <source>Synopse kapitol</source>
        <translation>Chapter synopses</translation>
    </message>
</context>
<context>
    <name>StyleChecker</name>
    <message>
        <source>většinou jde vynechat</source>
        <translation>can usually be left out</translation>
    </message>
    <message>
        <source>zkuste „při“, „během“, „v“</source>
        <translation>try “při”, “během”, “v”</translation>
    </message>
    <message>
        <source>zkuste „a také“</source>
        <translation>try “a také”</translation>
    </message>
    <message>
        <source>zkuste „aby“, „kvůli“</source>
        <translation>try “aby”, “kvůli”</translation>
    </message>
    <message>
        <source>zkuste činný rod: kdo co udělal</source>
        <translation>try the active voice: who did what</translation>
    </message>
    <message>
        <source>zkuste „teď“, „dnes“</source>
        <translation>try “teď”, “dnes”</translation>
    </message>
    <message>
        <source>zkuste „během“</source>
        <translation>try “během”</translation>
    </message>
    <message>
        <source>zkuste sloveso: co se děje</source>
        <translation>try a verb: what is happening</translation>
    </message>
    <message>
        <source>zkuste sloveso: co se stalo</source>
        <translation>try a verb: what happened</translation>
    </message>
    <message>
        <source>zkuste „musíme“, „je třeba“</source>
        <translation>try “musíme”, “je třeba”</translation>
    </message>
    <message>
        <source>zkuste „udělat“, „uskutečnit“</source>
        <translation>try “udělat”, “uskutečnit”</translation>
    </message>
    <message>
        <source>zkuste „teď“</source>
        <translation>try “teď”</translation>
    </message>
    <message>
        <source>zkuste konkrétnější slovo</source>
        <translation>try a more specific word</translation>
    </message>
    <message>
        <source>zkuste konkrétnější vyjádření</source>
        <translation>try a more specific expression</translation>
    </message>
    <message>
        <source>zkuste „ale“, „zato“</source>
        <translation>try “ale”, “zato”</translation>
    </message>
    <message>
        <source>stačí jedno z nich</source>
        <translation>one of them is enough</translation>
    </message>
    <message>
        <source>stačí „navzájem“</source>
        <translation>“navzájem” is enough</translation>
    </message>
    <message>
        <source>stačí „spolupracovat“</source>
        <translation>“spolupracovat” is enough</translation>
    </message>
    <message>
        <source>zkuste „podle“, „kvůli“</source>
        <translation>try “podle”, “kvůli”</translation>
    </message>
    <message>
        <source>zkuste „po“, „kvůli“</source>
        <translation>try “po”, “kvůli”</translation>
    </message>
    <message>
        <source>zkuste „kvůli“, „kvůli tomu, že“</source>
        <translation>try “kvůli”, “kvůli tomu, že”</translation>
    </message>
    <message>
        <source>zkuste „o“, „k“</source>
        <translation>try “o”, “k”</translation>
    </message>
    <message>
        <source>zkuste „kvůli“, „protože“</source>
        <translation>try “kvůli”, “protože”</translation>
    </message>
    <message>
        <source>zkuste „kvůli“, „vzhledem k“</source>
        <translation>try “kvůli”, “vzhledem k”</translation>
    </message>
    <message>
        <source>zkuste „pokud“, „když“</source>
        <translation>try “pokud”, “když”</translation>
    </message>
    <message>
        <source>zkuste „mít“</source>
        <translation>try “mít”</translation>
    </message>
    <message>
        <source>zkuste „má“</source>
        <translation>try “má”</translation>
    </message>
    <message>
        <source>zkuste „zkontrolovat“</source>
        <translation>try “zkontrolovat”</translation>
    </message>
    <message>
        <source>zkuste „zkontroloval“</source>
        <translation>try “zkontroloval”</translation>
    </message>
    <message>
        <source>zkuste konkrétní sloveso</source>
        <translation>try a specific verb</translation>
    </message>
    <message>
        <source>zkuste „dosáhnout“</source>
        <translation>try “dosáhnout”</translation>
    </message>
    <message>
        <source>zkuste „dostat“</source>
        <translation>try “dostat”</translation>
    </message>
    <message>
        <source>zkuste „dostal“</source>
        <translation>try “dostal”</translation>
    </message>
    <message>
        <source>zkuste jméno nebo „ten“</source>
        <translation>try a name or “ten”</translation>
    </message>
    <message>
        <source>zkuste „ten“, „zmíněný“</source>
        <translation>try “ten”, “zmíněný”</translation>
    </message>
    <message>
        <source>zkuste „jako“</source>
        <translation>try “jako”</translation>
    </message>
    <message>
        <source>často jde vynechat</source>
        <translation>can often be left out</translation>
    </message>
    <message>
        <source>zkuste „rozhodnout“</source>
        <translation>try “rozhodnout”</translation>
    </message>
    <message>
        <source>zkuste „je rozumné“, „je pochopitelné“</source>
        <translation>try “je rozumné”, “je pochopitelné”</translation>
    </message>
    <message>
        <source>zkuste „být rozumné“</source>
        <translation>try “být rozumné”</translation>
    </message>
    <message>
        <source>zkuste „nakonec“, „v konečném důsledku“</source>
        <translation>try “nakonec”, “v konečném důsledku”</translation>
    </message>
    <message>
        <source>zkuste „něco změnit“</source>
        <translation>try “něco změnit”</translation>
    </message>
    <message>
        <source>zkuste „jde o“, „záleží na“</source>
        <translation>try “jde o”, “záleží na”</translation>
    </message>
    <message>
        <source>zkuste „zavést“, „uskutečnit“</source>
        <translation>try “zavést”, “uskutečnit”</translation>
    </message>
    <message>
        <source>zkuste „zavést“</source>
        <translation>try “zavést”</translation>
    </message>
    <message>
        <source>zkuste „schůzka“, „porada“</source>
        <translation>try “schůzka”, “porada”</translation>
    </message>
    <message>
        <source>zkuste „termín“, „uzávěrka“</source>
        <translation>try “termín”, “uzávěrka”</translation>
    </message>
    <message>
        <source>zkuste „zpětná vazba“, „ohlas“</source>
        <translation>try “zpětná vazba”, “ohlas”</translation>
    </message>
    <message>
        <source>zkuste „zaměření“</source>
        <translation>try “zaměření”</translation>
    </message>
    <message>
        <source>zkuste „výzva“</source>
        <translation>try “výzva”</translation>
    </message>
    <message>
        <source>zkuste „aktualizovat“</source>
        <translation>try “aktualizovat”</translation>
    </message>
    <message>
        <source>zkuste „hlásit“, „podávat zprávu“</source>
        <translation>try “hlásit”, “podávat zprávu”</translation>
    </message>
    <message>
        <source>zkuste „mluvit o pocitech“</source>
        <translation>try “mluvit o pocitech”</translation>
    </message>
    <message>
        <source>zkuste „ozývat se“, „mít spojení“</source>
        <translation>try “ozývat se”, “mít spojení”</translation>
    </message>
    <message>
        <source>Dvojitá mezera</source>
        <translation>Double space</translation>
    </message>
    <message>
        <source>Mezera před interpunkcí</source>
        <translation>Space before punctuation</translation>
    </message>
    <message>
        <source>Chybí mezera za interpunkcí</source>
        <translation>Missing space after punctuation</translation>
    </message>
    <message>
        <source>Chybí mezera za koncem věty</source>
        <translation>Missing space after the end of a sentence</translation>
    </message>
    <message>
        <source>„%1“ se opakuje (předtím „%2“)</source>
        <translation>“%1” is repeated (earlier “%2”)</translation>
    </message>
    <message>
        <source>Věta má %1 slov – zkuste ji rozdělit</source>
        <translation>The sentence has %1 words – try splitting it</translation>
    </message>
    <message>
        <source>„%1“ – %2</source>
        <translation>“%1” – %2</translation>
    </message>
    <message>
        <source>Trpný rod „%1“ – zvažte činný</source>
        <translation>Passive “%1” – consider the active voice</translation>
    </message>
</context>
<context>
    <name>StyleFindingRow</name>
    <message>
        <source>Opravit</source>
        <translation>Fix</translation>
    </message>
</context>
<context>
    <name>StylePanel</name>
    <message>
        <source>Není vybrán žádný list</source>
        <translation>No sheet selected</translation>
    </message>
    <message>
        <source>Korektor češtiny (čárky, tvary)</source>
        <translation>Czech proofing (commas, forms)</translation>
    </message>
    <message>
        <source>Podtrhává plnou čarou i bez stylistické kontroly; opravu nabídne pravé tlačítko myši.</source>
        <translation>Underlines with a solid line even without the style check; right-click offers the fix.</translation>
    </message>
    <message>
        <source>Stylistika v editoru</source>
        <translation>Style in the editor</translation>
    </message>
    <message>
        <source>Kontrola je jen orientační – rozhodnutí je na vás.</source>
        <translation>The check is only a guide – the decision is yours.</translation>
    </message>
    <message>
        <source>Bez nálezů – pěkně napsáno.</source>
        <translation>No findings – nicely written.</translation>
    </message>
    <message>
        <source>List je zamčený</source>
        <translation>The sheet is locked</translation>
    </message>
</context>
<context>
    <name>StylePanelText</name>
    <message>
        <source>Doplnit čárku</source>
        <translation>Add a comma</translation>
    </message>
    <message>
        <source>Nahradit: %1</source>
        <translation>Replace: %1</translation>
    </message>
    <message>
        <source>NÁLEZY (%1)</source>
        <translation>FINDINGS (%1)</translation>
    </message>
    <message>
        <source>Na rozbor je text zatím krátký.</source>
        <translation>The text is still too short to analyse.</translation>
    </message>
    <message>
        <source>LIX · %1</source>
        <translation>LIX · %1</translation>
    </message>
    <message>
        <source>%1 % odstavců</source>
        <translation>%1 % of paragraphs</translation>
    </message>
    <message>
        <source>Nejčastější slova: %1</source>
        <translation>Most frequent words: %1</translation>
    </message>
    <message>
        <source>%1 slova</source>
        <translation>%1 words</translation>
    </message>
</context>
<context>
    <name>StyleRule</name>
    <message>
        <source>Čárky</source>
        <translation>Commas</translation>
    </message>
    <message>
        <source>Chybějící čárka před „že“, „aby“, „který“, „když“ a dalšími spojkami.</source>
        <translation>A missing comma before “že”, “aby”, “který”, “když” and other Czech conjunctions.</translation>
    </message>
    <message>
        <source>Pravopis a tvary</source>
        <translation>Spelling and forms</translation>
    </message>
    <message>
        <source>Shoda podmětu s přísudkem (ženy šly), mě/mně, bychom, s sebou a časté chyby.</source>
        <translation>Subject–verb agreement (ženy šly), mě/mně, bychom, s sebou and common Czech mistakes.</translation>
    </message>
    <message>
        <source>Opakovaná slova</source>
        <translation>Repeated words</translation>
    </message>
    <message>
        <source>Stejné slovo (nebo jeho tvar) znovu v blízkém okolí.</source>
        <translation>The same word (or a form of it) again close by.</translation>
    </message>
    <message>
        <source>Dlouhé věty</source>
        <translation>Long sentences</translation>
    </message>
    <message>
        <source>Věta delší než 35 slov se čte obtížně.</source>
        <translation>A sentence longer than 35 words is hard to read.</translation>
    </message>
    <message>
        <source>Vata a klišé</source>
        <translation>Padding and clichés</translation>
    </message>
    <message>
        <source>Výrazy, které text natahují, ale nic neříkají.</source>
        <translation>Phrases that stretch the text but say nothing.</translation>
    </message>
    <message>
        <source>Kancelářština</source>
        <translation>Officialese</translation>
    </message>
    <message>
        <source>Úřednický jazyk, který text zbytečně ztěžuje („na základě“, „provést kontrolu“).</source>
        <translation>Bureaucratic language that makes the text needlessly heavy (“na základě”, “provést kontrolu”).</translation>
    </message>
    <message>
        <source>Anglicismy</source>
        <translation>Anglicisms</translation>
    </message>
    <message>
        <source>Kalky z angličtiny („dává smysl“, „na konci dne“, „implementovat“).</source>
        <translation>Calques from English (“dává smysl”, “na konci dne”, “implementovat”).</translation>
    </message>
    <message>
        <source>Trpný rod</source>
        <translation>Passive voice</translation>
    </message>
    <message>
        <source>Trpný rod („byl napsán“) bývá těžkopádnější než činný.</source>
        <translation>The passive voice (“byl napsán”) tends to be clumsier than the active.</translation>
    </message>
    <message>
        <source>Mezery a interpunkce</source>
        <translation>Spacing and punctuation</translation>
    </message>
    <message>
        <source>Dvojité mezery, mezera před čárkou, chybějící mezera za ní.</source>
        <translation>Double spaces, a space before a comma, a missing space after it.</translation>
    </message>
</context>
<context>
    <name>SuggestionRow</name>
    <message>
        <source>(smazat)</source>
        <translation>(delete)</translation>
    </message>
    <message>
        <source>Přijmout</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Odmítnout</source>
        <translation>Reject</translation>
    </message>
</context>
<context>
    <name>SynopsisEditor</name>
    <message>
        <source>Synopse</source>
        <translation>Synopsis</translation>
    </message>
    <message>
        <source>Synopse: </source>
        <translation>Synopsis: </translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>SystemCommands</name>
    <message>
        <source>Předčítání</source>
        <translation>Read Aloud</translation>
    </message>
    <message>
        <source>Záloha je hotová</source>
        <translation>The backup is done</translation>
    </message>
    <message>
        <source>Zálohu se nepodařilo vytvořit</source>
        <translation>The backup could not be created</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>název souboru je příliš dlouhý</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>na disku není místo</source>
        <translation>there is no space left on the disk</translation>
    </message>
    <message>
        <source>soubor se nepodařilo celý zapsat</source>
        <translation>the file could not be written whole</translation>
    </message>
    <message>
        <source>byla překročena kvóta disku</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>k souboru nebo složce nemáte oprávnění</source>
        <translation>you have no permission for the file or folder</translation>
    </message>
    <message>
        <source>disk je jen pro čtení</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>soubor nebo složka neexistuje</source>
        <translation>the file or folder does not exist</translation>
    </message>
    <message>
        <source>soubor už existuje</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>na místě souboru je složka</source>
        <translation>a folder stands where the file should be</translation>
    </message>
    <message>
        <source>část cesty není složka</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>disk ohlásil chybu čtení nebo zápisu</source>
        <translation>the disk reported a read or write error</translation>
    </message>
    <message>
        <source>je otevřeno příliš mnoho souborů</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>cesta obsahuje příliš mnoho odkazů</source>
        <translation>the path has too many links</translation>
    </message>
</context>
<context>
    <name>TagChip</name>
    <message>
        <source>Odebrat štítek</source>
        <translation>Remove Tag</translation>
    </message>
</context>
<context>
    <name>TagEditor</name>
    <message>
        <source>Přidat štítek…</source>
        <translation>Add a tag…</translation>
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
    <name>TextPrompt</name>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TextResearchView</name>
    <message>
        <source>Soubor není v kódování UTF-8, proto ho tu nejde zobrazit ani upravit.</source>
        <translation>The file is not UTF-8, so it cannot be shown or edited here.</translation>
    </message>
</context>
<context>
    <name>TextTools</name>
    <message>
        <source>Dnes %1</source>
        <translation>Today %1</translation>
    </message>
    <message>
        <source>Včera %1</source>
        <translation>Yesterday %1</translation>
    </message>
    <message>
        <source>Po</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Út</source>
        <translation>Tu</translation>
    </message>
    <message>
        <source>St</source>
        <translation>We</translation>
    </message>
    <message>
        <source>Čt</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>Pá</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>So</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Ne</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>Bez názvu</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Papír</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Sépie</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Les</source>
        <translation>Forest</translation>
    </message>
    <message>
        <source>Noc</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>Inkoust</source>
        <translation>Ink</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contrast</translation>
    </message>
</context>
<context>
    <name>ThemeEditorModel</name>
    <message>
        <source> – vlastní</source>
        <translation> – custom</translation>
    </message>
</context>
<context>
    <name>ThemeEditorView</name>
    <message>
        <source>Importovat motivy</source>
        <translation>Import Themes</translation>
    </message>
    <message>
        <source>Motivy (*.json)</source>
        <translation>Themes (*.json)</translation>
    </message>
    <message>
        <source>Exportovat motiv</source>
        <translation>Export Theme</translation>
    </message>
    <message>
        <source>Motiv editoru</source>
        <translation>Editor Theme</translation>
    </message>
    <message>
        <source>Žádný motiv</source>
        <translation>No Theme</translation>
    </message>
    <message>
        <source>Tlačítkem + vytvoříte vlastní motiv jako kopii některého z vestavěných.</source>
        <translation>Use the + button to create a custom theme as a copy of a built-in one.</translation>
    </message>
    <message>
        <source>Vlastní motivy</source>
        <translation>Custom Themes</translation>
    </message>
    <message>
        <source>Nový motiv jako kopie existujícího</source>
        <translation>New theme as a copy of an existing one</translation>
    </message>
    <message>
        <source>Smazat motiv</source>
        <translation>Delete theme</translation>
    </message>
    <message>
        <source>Importovat…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tmavý motiv</source>
        <translation>Dark theme</translation>
    </message>
    <message>
        <source>Papír</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Vedlejší text (citace, poznámky)</source>
        <translation>Secondary text (quotes, notes)</translation>
    </message>
    <message>
        <source>Značky Markdownu</source>
        <translation>Markdown marks</translation>
    </message>
    <message>
        <source>Akcent (odrážky, odkazy, kurzor)</source>
        <translation>Accent (bullets, links, cursor)</translation>
    </message>
    <message>
        <source>Exportovat…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Kopie motivu %1</source>
        <translation>Copy of Theme %1</translation>
    </message>
    <message>
        <source>Používá se</source>
        <translation>In Use</translation>
    </message>
    <message>
        <source>Použít v editoru</source>
        <translation>Use in Editor</translation>
    </message>
    <message>
        <source>Soubor „%1“ není motiv Vellorau.</source>
        <translation>The file “%1” is not a Vellora theme.</translation>
    </message>
</context>
<context>
    <name>ThemeSwatchButton</name>
    <message>
        <source>Motiv %1</source>
        <translation>Theme %1</translation>
    </message>
</context>
<context>
    <name>TodayFigures</name>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; %2 dnes</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; %2 today</translation>
    </message>
    <message>
        <source>Do cíle %1 zbývá %2</source>
        <translation>%2 left to the goal of %1</translation>
    </message>
    <message>
        <source>Denní cíl splněn! 🎉</source>
        <translation>Daily goal reached! 🎉</translation>
    </message>
    <message>
        <source>🔥 Série: %1 v řadě</source>
        <translation>🔥 Streak: %1 in a row</translation>
    </message>
</context>
<context>
    <name>TodaySection</name>
    <message>
        <source>Statistiky…</source>
        <translation>Statistics…</translation>
    </message>
    <message>
        <source>Denní cíl psaní</source>
        <translation>Daily Writing Goal</translation>
    </message>
    <message>
        <source>slov denně</source>
        <translation>words a day</translation>
    </message>
    <message>
        <source>Odebrat</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Změnit cíl</source>
        <translation>Change Goal</translation>
    </message>
    <message>
        <source>Nastavit denní cíl</source>
        <translation>Set Daily Goal</translation>
    </message>
</context>
<context>
    <name>TourPages</name>
    <message>
        <source>Vítejte v Vellorau</source>
        <translation>Welcome to Vellora</translation>
    </message>
    <message>
        <source>Klidné místo pro vaše texty – od deníku po román. Každý list je obyčejný soubor Markdown ve složce, kterou máte pod kontrolou.</source>
        <translation>A calm place for your writing – from a journal to a novel. Every sheet is a plain Markdown file in a folder you control.</translation>
    </message>
    <message>
        <source>Knihovna je složka na disku</source>
        <translation>The library is a folder on your disk</translation>
    </message>
    <message>
        <source>Ukládá se samo, změny z jiných aplikací se načtou</source>
        <translation>Saving is automatic; changes from other apps are picked up</translation>
    </message>
    <message>
        <source>Složku můžete synchronizovat mezi počítači, listy zůstanou stejné</source>
        <translation>Sync the folder between computers and the sheets stay the same</translation>
    </message>
    <message>
        <source>Knihovna, skupiny, listy</source>
        <translation>Library, groups, sheets</translation>
    </message>
    <message>
        <source>Vlevo jsou skupiny, uprostřed jejich listy a vpravo editor. Listy přetahujete mezi skupinami, pořadí kapitol měníte myší.</source>
        <translation>Groups on the left, their sheets in the middle and the editor on the right. Drag sheets between groups and reorder chapters with the mouse.</translation>
    </message>
    <message>
        <source>Skupině dáte ikonu, emoji a barvu v kontextovém menu</source>
        <translation>Give a group an icon, emoji and colour in its context menu</translation>
    </message>
    <message>
        <source>Nástěnka ukáže kapitoly jako kartičky</source>
        <translation>The board shows chapters as cards</translation>
    </message>
    <message>
        <source>[[Odkazy]] mezi listy a kartotéka postav a míst</source>
        <translation>[[Links]] between sheets and a card index of characters and places</translation>
    </message>
    <message>
        <source>Pište v Markdownu</source>
        <translation>Write in Markdown</translation>
    </message>
    <message>
        <source>Formátování je vidět hned, text zůstává čistý. České uvozovky a nezlomitelné mezery Vellora vkládá sám.</source>
        <translation>Formatting shows at once while the text stays clean. Vellora puts in Czech quotation marks and non-breaking spaces by itself.</translation>
    </message>
    <message>
        <source># Nadpis, **tučně**, *kurzíva*, &gt; citace</source>
        <translation># Heading, **bold**, *italic*, &gt; quote</translation>
    </message>
    <message>
        <source>Česká typografie celého listu</source>
        <translation>Czech typography for the whole sheet</translation>
    </message>
    <message>
        <source>Česká typografie celého listu: %1</source>
        <translation>Czech typography for the whole sheet: %1</translation>
    </message>
    <message>
        <source>Knižní sazba, dělení slov a šest motivů v Nastavení</source>
        <translation>Book layout, hyphenation and six themes in Settings</translation>
    </message>
    <message>
        <source>Soustřeďte se na psaní</source>
        <translation>Concentrate on writing</translation>
    </message>
    <message>
        <source>Když je potřeba, zmizí všechno kromě textu.</source>
        <translation>When you need it, everything but the text disappears.</translation>
    </message>
    <message>
        <source>Režim soustředění zvýrazní odstavec, větu nebo řádek</source>
        <translation>Focus mode highlights the paragraph, sentence or line</translation>
    </message>
    <message>
        <source>Psací stroj drží řádek uprostřed</source>
        <translation>Typewriter mode keeps the line in the middle</translation>
    </message>
    <message>
        <source>Cíle listů a skupin, psací sprinty a kalendář psaní</source>
        <translation>Goals for sheets and groups, writing sprints and a writing calendar</translation>
    </message>
    <message>
        <source>A pak to pustit do světa</source>
        <translation>And then send it out into the world</translation>
    </message>
    <message>
        <source>Hotový text vyexportujete nebo rovnou publikujete.</source>
        <translation>Export the finished text or publish it straight away.</translation>
    </message>
    <message>
        <source>Word, PDF, EPUB a HTML ve stylu, který si vyberete</source>
        <translation>Word, PDF, EPUB and HTML in the style you choose</translation>
    </message>
    <message>
        <source>Blogy na WordPressu a Ghostu, mikroblog přes Micropub, export pro Hugo a Jekyll</source>
        <translation>Blogs on WordPress and Ghost, a microblog over Micropub, export for Hugo and Jekyll</translation>
    </message>
    <message>
        <source>Soukromé listy zamknete heslem</source>
        <translation>Lock private sheets with a password</translation>
    </message>
</context>
<context>
    <name>TourView</name>
    <message>
        <source>Průvodce Velloraem</source>
        <translation>Vellora Tour</translation>
    </message>
    <message>
        <source>Přeskočit</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Zpět</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Další</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Začít psát</source>
        <translation>Start Writing</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Rychlý zápis…</source>
        <translation>Quick capture…</translation>
    </message>
    <message>
        <source>Otevřít Vellora</source>
        <translation>Open Vellora</translation>
    </message>
    <message>
        <source>Ukončit Vellora</source>
        <translation>Quit Vellora</translation>
    </message>
</context>
<context>
    <name>TrayMenuText</name>
    <message>
        <source>Dnes %1 %2</source>
        <translation>Today %1 %2</translation>
    </message>
    <message>
        <source>Dnes %1 / %2 %3</source>
        <translation>Today %1 / %2 %3</translation>
    </message>
    <message>
        <source>Sprint: %1 %2, konec v %3</source>
        <translation>Sprint: %1 %2, ends at %3</translation>
    </message>
</context>
<context>
    <name>UnlockView</name>
    <message>
        <source>Odemknout zamčené listy</source>
        <translation>Unlock locked sheets</translation>
    </message>
    <message>
        <source>Heslo zamčených listů</source>
        <translation>Password of locked sheets</translation>
    </message>
    <message>
        <source>Nesprávné heslo.</source>
        <translation>Wrong password.</translation>
    </message>
    <message>
        <source>Příště odemykat pomocí </source>
        <translation>Next time unlock with </translation>
    </message>
    <message>
        <source>Nápověda: %1</source>
        <translation>Hint: %1</translation>
    </message>
    <message>
        <source>Zobrazit nápovědu</source>
        <translation>Show hint</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Odemknout</source>
        <translation>Unlock</translation>
    </message>
</context>
<context>
    <name>UnsavedTextGuard</name>
    <message>
        <source>Neuložený text</source>
        <translation>Unsaved text</translation>
    </message>
    <message>
        <source>Do knihovny se nepodařilo uložit %1: %2</source>
        <translation>Vellora could not save %1 to the library: %2</translation>
    </message>
    <message>
        <source>Kopie textu je uschovaná mimo knihovnu a Vellora ji nabídne při příštím spuštění.</source>
        <translation>A copy of the text is kept outside the library, and Vellora will offer it the next time it starts.</translation>
    </message>
    <message>
        <source>Ponechat okno otevřené</source>
        <translation>Keep the Window Open</translation>
    </message>
    <message>
        <source>Uložit jinam…</source>
        <translation>Save Elsewhere…</translation>
    </message>
    <message>
        <source>Ukončit bez uložení</source>
        <translation>Quit Without Saving</translation>
    </message>
    <message>
        <source>Uložit neuložené texty do složky</source>
        <translation>Save the Unsaved Texts to a Folder</translation>
    </message>
    <message>
        <source>Text „%1“ nelze uložit do „%2“: %3</source>
        <translation>The text “%1” cannot be saved to “%2”: %3</translation>
    </message>
    <message>
        <source>Obnovit neuložený text</source>
        <translation>Recover Unsaved Text</translation>
    </message>
    <message>
        <source>Vrácený text nahradí text listu; ten zůstane v historii verzí. List, který už v knihovně není, vznikne znovu ve složce Doručené.</source>
        <translation>The recovered text replaces the sheet’s text, which stays in the version history. A sheet that is no longer in the library is created again in the Inbox.</translation>
    </message>
    <message>
        <source>Vrátit do knihovny</source>
        <translation>Put Back into the Library</translation>
    </message>
    <message>
        <source>Později</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Zahodit do koše</source>
        <translation>Move to the Trash</translation>
    </message>
    <message>
        <source>Minule se do knihovny nepodařilo uložit %1. Kopie jsou uschované mimo knihovnu.</source>
        <translation>Last time Vellora could not save %1 to the library. Copies are kept outside the library.</translation>
    </message>
</context>
<context>
    <name>UpdateAlerts</name>
    <message>
        <source>Aktualizace</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Stáhnout</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Později</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Tuto verzi přeskočit</source>
        <translation>Skip this version</translation>
    </message>
    <message>
        <source>Máte nejnovější verzi</source>
        <translation>You have the latest version</translation>
    </message>
    <message>
        <source>Vellora %1 je aktuální.</source>
        <translation>Vellora %1 is up to date.</translation>
    </message>
    <message>
        <source>Aktualizace se nepodařilo ověřit</source>
        <translation>Could not check for updates</translation>
    </message>
    <message>
        <source>Zkontrolujte připojení k internetu a zkuste to později.</source>
        <translation>Check your internet connection and try again later.</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>Je k dispozici Vellora %1</source>
        <translation>Vellora %1 is available</translation>
    </message>
    <message>
        <source>Máte verzi %1. Novou verzi stáhnete z %2. Vaše texty zůstanou, kde jsou.</source>
        <translation>You have version %1. Download the new version from %2. Your texts stay where they are.</translation>
    </message>
</context>
<context>
    <name>UpdateSettings</name>
    <message>
        <source>Aktualizace</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Jednou denně zkontrolovat novou verzi</source>
        <translation>Check for a new version once a day</translation>
    </message>
    <message>
        <source>Stáhnout</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Zkontrolovat teď</source>
        <translation>Check now</translation>
    </message>
    <message>
        <source>Vellora se ptá jen webu %1 na číslo nejnovější verze a nic dalšího neodesílá.</source>
        <translation>Vellora only asks %1 for the number of the newest version and sends nothing else.</translation>
    </message>
    <message>
        <source>K dispozici je verze %1.</source>
        <translation>Version %1 is available.</translation>
    </message>
    <message>
        <source>Verze %1 · naposledy ověřeno %2</source>
        <translation>Version %1 · last checked %2</translation>
    </message>
    <message>
        <source>Verze %1</source>
        <translation>Version %1</translation>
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
        <translation>Settings</translation>
    </message>
    <message>
        <source>Asistent pro knihu</source>
        <translation>Book Assistant</translation>
    </message>
    <message>
        <source>Mapa odkazů</source>
        <translation>Link Map</translation>
    </message>
    <message>
        <source>Motivy editoru</source>
        <translation>Editor Themes</translation>
    </message>
    <message>
        <source>Styly exportu</source>
        <translation>Export Styles</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Sheet</translation>
    </message>
</context>
<context>
    <name>VelloraCommands</name>
    <message>
        <source>&amp;Soubor</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Nový list ze šablony</source>
        <translation>New Sheet from Template</translation>
    </message>
    <message>
        <source>Ú&amp;pravy</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Formát</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Zobrazení</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Nápověda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Uložit list jako šablonu</source>
        <translation>Save Sheet as Template</translation>
    </message>
    <message>
        <source>Šablona se uloží do složky šablon v knihovně. Můžete použít {{datum}}, {{čas}} a {{den}}.</source>
        <translation>The template is saved in the library’s templates folder. You can use {{datum}}, {{čas}} and {{den}}.</translation>
    </message>
    <message>
        <source>Exportovat list</source>
        <translation>Export Sheet</translation>
    </message>
    <message>
        <source>Word pro redakci (změny a komentáře)…</source>
        <translation>Word for the Editor (Changes and Comments)…</translation>
    </message>
</context>
<context>
    <name>VelloraTextView</name>
    <message>
        <source>Žádné návrhy</source>
        <translation>No Suggestions</translation>
    </message>
</context>
<context>
    <name>VelloraWidgetWindow</name>
    <message>
        <source>Denní cíl</source>
        <translation>Daily goal</translation>
    </message>
    <message>
        <source>Kolik jste dnes napsali, série dní a poslední týden.</source>
        <translation>How much you wrote today, your streak of days and the last week.</translation>
    </message>
    <message>
        <source>Začněte sérii</source>
        <translation>Start a streak</translation>
    </message>
    <message>
        <source>%1 %2 v řadě</source>
        <translation>%1 %2 in a row</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>DNES</source>
        <translation>TODAY</translation>
    </message>
    <message>
        <source>POSLEDNÍCH 7 DNÍ</source>
        <translation>LAST 7 DAYS</translation>
    </message>
    <message>
        <source>Otevřete Vellora</source>
        <translation>Open Vellora</translation>
    </message>
    <message>
        <source>a začněte psát</source>
        <translation>and start writing</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>VersionHistorySection</name>
    <message>
        <source>Verze se ukládají samy při psaní (nejvýš co 10 minut). Ručně je uložíte přes Ctrl+S.</source>
        <translation>Versions are saved automatically as you write (at most every 10 minutes). Save one by hand with Ctrl+S.</translation>
    </message>
    <message>
        <source>Uložit verzi</source>
        <translation>Save version</translation>
    </message>
    <message>
        <source>Pojmenovat…</source>
        <translation>Name…</translation>
    </message>
    <message>
        <source>Uložit verzi s vlastním názvem (Ctrl+Alt+S)</source>
        <translation>Save a version with its own name (Ctrl+Alt+S)</translation>
    </message>
    <message>
        <source>Přejmenovat…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Zrušit název</source>
        <translation>Remove name</translation>
    </message>
    <message>
        <source>Název verze</source>
        <translation>Version name</translation>
    </message>
    <message>
        <source>Např. Verze pro nakladatele</source>
        <translation>E.g. Version for the publisher</translation>
    </message>
    <message>
        <source>a %1</source>
        <translation>and %1</translation>
    </message>
</context>
<context>
    <name>VersionPreview</name>
    <message>
        <source>Verze z </source>
        <translation>Version of </translation>
    </message>
    <message>
        <source> · stejně jako nyní</source>
        <translation> · the same as now</translation>
    </message>
    <message>
        <source> · o </source>
        <translation> · </translation>
    </message>
    <message>
        <source>míň</source>
        <translation>fewer</translation>
    </message>
    <message>
        <source>víc</source>
        <translation>more</translation>
    </message>
    <message>
        <source> než nyní</source>
        <translation> than now</translation>
    </message>
</context>
<context>
    <name>VersionPreviewView</name>
    <message>
        <source>Verze</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Text verze</source>
        <translation>Version text</translation>
    </message>
    <message>
        <source>Porovnat</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>s</source>
        <translation>with</translation>
    </message>
    <message>
        <source>Vyberte libovolnou jinou verzi nebo současný text</source>
        <translation>Choose any other version or the current text</translation>
    </message>
    <message>
        <source>Kopírovat text</source>
        <translation>Copy text</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Obnovit tuto verzi</source>
        <translation>Restore this version</translation>
    </message>
    <message>
        <source>současným textem</source>
        <translation>the current text</translation>
    </message>
    <message>
        <source>předchozí verzí</source>
        <translation>the previous version</translation>
    </message>
    <message>
        <source>Beze změn.</source>
        <translation>No changes.</translation>
    </message>
    <message>
        <source>Současný text se nejdřív uloží do historie, takže o nic nepřijdete.</source>
        <translation>The current text is saved to the history first, so nothing is lost.</translation>
    </message>
</context>
<context>
    <name>VersionRestore</name>
    <message>
        <source>Verzi nelze obnovit: %1</source>
        <translation>The version cannot be restored: %1</translation>
    </message>
    <message>
        <source>soubor verze chybí.</source>
        <translation>the version file is missing.</translation>
    </message>
    <message>
        <source>verze je zamčená. Nejdřív odemkněte zamčené listy.</source>
        <translation>the version is locked. Unlock the locked sheets first.</translation>
    </message>
    <message>
        <source>soubor verze nelze přečíst.</source>
        <translation>the version file cannot be read.</translation>
    </message>
</context>
<context>
    <name>WebClipFetcher</name>
    <message>
        <source>Stránku nejde stáhnout: %1</source>
        <translation>The page cannot be downloaded: %1</translation>
    </message>
    <message>
        <source>adresa musí začínat http nebo https.</source>
        <translation>the address must begin with http or https.</translation>
    </message>
    <message>
        <source>stránka je větší než %1 MB.</source>
        <translation>the page is larger than %1 MB.</translation>
    </message>
    <message>
        <source>stránka přesměrovává na nezabezpečenou adresu %1.</source>
        <translation>the page redirects to the insecure address %1.</translation>
    </message>
    <message>
        <source>příliš mnoho přesměrování.</source>
        <translation>too many redirects.</translation>
    </message>
</context>
<context>
    <name>WebEngineSupport</name>
    <message>
        <source>Náhled nelze zobrazit: chybí webové jádro (QtWebEngineProcess).</source>
        <translation>The preview cannot be shown: the web engine (QtWebEngineProcess) is missing.</translation>
    </message>
    <message>
        <source>Náhled nelze zobrazit: webové jádro se pod účtem root bez izolace nespustí. Spusťte Velloru pod běžným uživatelem.</source>
        <translation>The preview cannot be shown: the web engine does not start under the root account without its sandbox. Start Vellora as an ordinary user.</translation>
    </message>
</context>
<context>
    <name>WebPreview</name>
    <message>
        <source>Náhled nelze zobrazit: chybí modul webového jádra.</source>
        <translation>The preview cannot be shown: the web engine&apos;s module is missing.</translation>
    </message>
    <message>
        <source>Náhled nelze zobrazit: modul webového jádra nelze načíst (%1).</source>
        <translation>The preview cannot be shown: the web engine&apos;s module cannot be loaded (%1).</translation>
    </message>
</context>
<context>
    <name>WordCountPill</name>
    <message>
        <source>Počet slov a znaků – klikem otevřete Přehled s cílem a statistikami</source>
        <translation>Words and characters – click to open the Overview with the goal and statistics</translation>
    </message>
    <message>
        <source>zn.</source>
        <translation>ch.</translation>
    </message>
</context>
<context>
    <name>WordReviewCommand</name>
    <message>
        <source>Vyberte dokument Wordu od redakce (se sledovanými změnami a komentáři).</source>
        <translation>Choose the Word document from your editor (with tracked changes and comments).</translation>
    </message>
    <message>
        <source>Dokument Wordu (*.docx)</source>
        <translation>Word document (*.docx)</translation>
    </message>
</context>
<context>
    <name>WritingCalendar</name>
    <message>
        <source>méně</source>
        <translation>less</translation>
    </message>
    <message>
        <source>více</source>
        <translation>more</translation>
    </message>
    <message>
        <source>splněný cíl</source>
        <translation>goal reached</translation>
    </message>
    <message>
        <source>Měsíc</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Slova</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>Dny psaní</source>
        <translation>Writing days</translation>
    </message>
    <message>
        <source>Nejlepší den</source>
        <translation>Best day</translation>
    </message>
    <message>
        <source>po</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>st</source>
        <translation>We</translation>
    </message>
    <message>
        <source>pá</source>
        <translation>Fr</translation>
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
        <translation>You write most between %1 and %2 h.</translation>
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
        <translation>Writing Time</translation>
    </message>
    <message>
        <source>Dnes</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Posledních 7 dní</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>Tempo (30 dní)</source>
        <translation>Pace (30 days)</translation>
    </message>
    <message>
        <source>Až budete psát, uvidíte tu, ve kterých hodinách vám to jde nejlíp.</source>
        <translation>Once you write, you will see here at which hours it goes best.</translation>
    </message>
</context>
<context>
    <name>XmlTree</name>
    <message>
        <source>Soubor neobsahuje XML.</source>
        <translation>The file contains no XML.</translation>
    </message>
</context>
</TS>
