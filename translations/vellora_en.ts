<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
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
        <source>Zvýraznit v textu (Ctrl+Meta+A)</source>
        <translation>Highlight in the text (Ctrl+Meta+A)</translation>
    </message>
    <message>
        <source>Přepsaný text se počítá jako váš. Výběr označíte jako vlastní v nabídce Text.</source>
        <translation>Rewritten text counts as yours. Mark a selection as your own in the Text menu.</translation>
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
        <source>Uchovávat posledních </source>
        <translation>Keep the last </translation>
    </message>
    <message>
        <source> záloh</source>
        <translation> backups</translation>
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
        <source> slov</source>
        <translation> words</translation>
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
    <name>ClaudeClient</name>
    <message>
        <source>Klíč API je neplatný. Zkontrolujte ho v Předvolbách → Asistent.</source>
        <translation>The API key is invalid. Check it in Settings → Assistant.</translation>
    </message>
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
        <source>Klíč API obsahuje neplatné znaky. Zkontrolujte ho v Předvolbách → Asistent.</source>
        <translation>The API key contains invalid characters. Check it in Settings → Assistant.</translation>
    </message>
    <message>
        <source>vypršel časový limit</source>
        <translation>the request timed out</translation>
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
        <source>Nastavení…</source>
        <translation>Settings…</translation>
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
        <source> slov</source>
        <translation> words</translation>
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
    <name>EditorScreen</name>
    <message>
        <source>Režim soustředění</source>
        <translation>Focus Mode</translation>
    </message>
    <message>
        <source>Režim soustředění (Ctrl+Shift+F)</source>
        <translation>Focus Mode (Ctrl+Shift+F)</translation>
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
        <source>Přehled: cíl, statistiky a osnova (Ctrl+3)</source>
        <translation>Overview: goal, statistics and outline (Ctrl+3)</translation>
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
        <source>Náhled bez značek Markdownu (Ctrl+Shift+P)</source>
        <translation>Preview without Markdown marks (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <source>Nástěnka</source>
        <translation>Board</translation>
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
        <source>Tiskové PDF se nepodařilo vytvořit.</source>
        <translation>The print-ready PDF could not be created.</translation>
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
        <source>PDF se nepodařilo zapsat do „%1“.</source>
        <translation>The PDF could not be written to “%1”.</translation>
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
    <name>GroupAnalysis</name>
    <message>
        <source>LIX %1 · %2</source>
        <translation>LIX %1 · %2</translation>
    </message>
    <message>
        <source>%1 slov · věta %2 slov · dialogy %3 %</source>
        <translation>%1 words · sentence %2 words · dialogue %3 %</translation>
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
    <message>
        <source>Knihovnu nelze přesunout do „%1“: %2</source>
        <translation>The library cannot be moved to “%1”: %2</translation>
    </message>
    <message>
        <source>Knihovnu se nepodařilo celou přesunout do „%1“. Vellora dál používá původní složku; co se přesunout podařilo, je v nové složce.</source>
        <translation>Not all of the library could be moved to “%1”. Vellora keeps using the original folder; whatever was moved is in the new folder.</translation>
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
    <name>LinksSection</name>
    <message>
        <source>Na tento list zatím nic neodkazuje. Odkaz na jiný list napíšete jako [[Název listu]] (Ctrl+Meta+K nabídne názvy).</source>
        <translation>Nothing links to this sheet yet. Write a link to another sheet as [[Sheet title]] (Ctrl+Meta+K offers titles).</translation>
    </message>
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
</context>
<context>
    <name>ListHeaderText</name>
    <message>
        <source>Dnešní plán splněn ✓</source>
        <translation>Today’s plan met ✓</translation>
    </message>
    <message>
        <source>Dnes ještě </source>
        <translation>Still today: </translation>
    </message>
    <message>
        <source> z </source>
        <translation> of </translation>
    </message>
    <message>
        <source> slov</source>
        <translation> words</translation>
    </message>
    <message>
        <source>Cíl skupiny: </source>
        <translation>Group goal: </translation>
    </message>
</context>
<context>
    <name>LockedSheetPlaceholder</name>
    <message>
        <source>List je zamčený. Jeho text je na disku zašifrovaný.</source>
        <translation>The sheet is locked. Its text is encrypted on disk.</translation>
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
        <source>Web přesměroval požadavek na jinou adresu (%1). Opravte adresu webu v Předvolbách → Publikování.</source>
        <translation>The site redirected the request to another address (%1). Correct the site address in Settings → Publishing.</translation>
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
        <source>a %1 dalších změn</source>
        <translation>and %1 more changes</translation>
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
</context>
<context>
    <name>SecondEditors</name>
    <message>
        <source> slov · </source>
        <translation> words · </translation>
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
        <source> se přesune do koše systému. Odtud je ještě půjde obnovit ve správci souborů.</source>
        <translation> will be moved to the system trash. They can still be restored from there in the file manager.</translation>
    </message>
    <message>
        <source>Vysypat koš?</source>
        <translation>Empty the Trash?</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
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
    <message>
        <source>Odpovídá </source>
        <translation>Matches </translation>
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
        <source>%1 slov</source>
        <translation>%1 words</translation>
    </message>
    <message>
        <source>%1 % odstavců</source>
        <translation>%1 % of paragraphs</translation>
    </message>
    <message>
        <source>Nejčastější slova: %1</source>
        <translation>Most frequent words: %1</translation>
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
    <name>TextTools</name>
    <message>
        <source>Dnes %1</source>
        <translation>Today %1</translation>
    </message>
    <message>
        <source>Včera %1</source>
        <translation>Yesterday %1</translation>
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
    <name>VelloraApp</name>
    <message>
        <source>Vellora</source>
        <translation>Vellora</translation>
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
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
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
</context>
<context>
    <name>VelloraTextView</name>
    <message>
        <source>Žádné návrhy</source>
        <translation>No Suggestions</translation>
    </message>
</context>
<context>
    <name>VersionHistorySection</name>
    <message>
        <source>Verze se ukládají samy při psaní (nejvýš co 10 minut). Ručně je uložíte přes Ctrl+S.</source>
        <translation>Versions are saved automatically as you write (at most every 10 minutes). Save one by hand with Ctrl+S.</translation>
    </message>
    <message>
        <source>a %1 starších</source>
        <translation>and %1 older</translation>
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
    <message>
        <source> slov</source>
        <translation> words</translation>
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
