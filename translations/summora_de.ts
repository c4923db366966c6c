<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Form1</name>
    <message>
        <source>Pager Name:  (Example.. Joe Smith)</source>
        <extracomment>Joe Smith is an example of a name; a name common in the language suits better.</extracomment>
        <translation>Pager-Name:  (Beispiel: Max Mustermann)</translation>
    </message>
    <message>
        <source>Pager Number:  (Example.. 5551212)</source>
        <translation>Pager-Nummer:  (Beispiel: 5551212)</translation>
    </message>
    <message>
        <source>Numeric Message:  (Example.. 9115569)</source>
        <translation>Zahlennachricht:  (Beispiel: 9115569)</translation>
    </message>
    <message>
        <source>Auto Notify:</source>
        <extracomment>The box that marks the one contact summora-notify pages.</extracomment>
        <translation>Auto-Benachrichtigung:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Page &amp;History</source>
        <translation>&amp;Rufprotokoll</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>A&amp;bout</source>
        <translation>&amp;Über Summora</translation>
    </message>
    <message>
        <source>&amp;How To</source>
        <translation>&amp;Anleitung</translation>
    </message>
    <message>
        <source>Pager List:</source>
        <translation>Pager-Liste:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Page</source>
        <translation>&amp;Rufen</translation>
    </message>
    <message>
        <source>&amp;Config</source>
        <translation>&amp;Einstellungen</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>Summora Configuration</source>
        <translation>Summora-Einstellungen</translation>
    </message>
    <message>
        <source>Pager Delay:</source>
        <translation>Pager-Verzögerung:</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Modem Port:</source>
        <translation>Modem-Port:</translation>
    </message>
    <message>
        <source>Initialization:</source>
        <translation>Initialisierung:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>How To</source>
        <translation>Anleitung</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The data file %1 cannot hold a double quote or a line break in a value.</source>
        <translation>Die Datendatei %1 kann in einem Wert kein doppeltes Anführungszeichen und keinen Zeilenumbruch aufnehmen.</translation>
    </message>
    <message numerus="yes">
        <source>The data file %1 has reached its limit of %n MiB.</source>
        <translation>
            <numerusform>Die Datendatei %1 hat ihre Grenze von %n MiB erreicht.</numerusform>
            <numerusform>Die Datendatei %1 hat ihre Grenze von %n MiB erreicht.</numerusform>
        </translation>
    </message>
    <message>
        <source>The data file %1 cannot be written (%2).</source>
        <translation>Die Datendatei %1 kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>The data file %1 is locked by another program (process %2), which has held it too long.</source>
        <translation>Die Datendatei %1 ist von einem anderen Programm gesperrt (Prozess %2), das sie schon zu lange sperrt.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be locked (%2).</source>
        <translation>Die Datendatei %1 kann nicht gesperrt werden (%2).</translation>
    </message>
    <message>
        <source>The data folder %1 does not exist.</source>
        <translation>Der Datenordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be read (%2).</source>
        <translation>Der Datenordner %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message numerus="yes">
        <source>The Initialization string must be 1 to %n characters: letters, digits, spaces and the signs on a keyboard, without a double quote or an accented letter. Most modems take ATDT.</source>
        <extracomment>ATDT is the modem command that dials by tone.</extracomment>
        <translation>
            <numerusform>Das Feld „Initialisierung“ muss 1 bis %n Zeichen lang sein: Buchstaben, Ziffern, Leerzeichen und die Zeichen einer Tastatur, ohne doppeltes Anführungszeichen und ohne Buchstaben mit Akzent oder Umlaut. Die meisten Modems verstehen ATDT.</numerusform>
            <numerusform>Das Feld „Initialisierung“ muss 1 bis %n Zeichen lang sein: Buchstaben, Ziffern, Leerzeichen und die Zeichen einer Tastatur, ohne doppeltes Anführungszeichen und ohne Buchstaben mit Akzent oder Umlaut. Die meisten Modems verstehen ATDT.</numerusform>
        </translation>
    </message>
    <message>
        <source>Dialing %1 at %2.</source>
        <extracomment>%1 is the contact&apos;s name, %2 the pager number being dialled.</extracomment>
        <translation>%1 wird unter %2 angewählt.</translation>
    </message>
    <message numerus="yes">
        <source>The pager number &quot;%1&quot; cannot be dialled: use at most %n digits.</source>
        <translation>
            <numerusform>Die Pager-Nummer „%1“ kann nicht gewählt werden: Verwenden Sie höchstens %n Ziffer.</numerusform>
            <numerusform>Die Pager-Nummer „%1“ kann nicht gewählt werden: Verwenden Sie höchstens %n Ziffern.</numerusform>
        </translation>
    </message>
    <message>
        <source>The pager number &quot;%1&quot; cannot be dialled: use digits only.</source>
        <translation>Die Pager-Nummer „%1“ kann nicht gewählt werden: Verwenden Sie nur Ziffern.</translation>
    </message>
    <message numerus="yes">
        <source>The pager message &quot;%1&quot; cannot be sent: use at most %n digits.</source>
        <translation>
            <numerusform>Die Pager-Nachricht „%1“ kann nicht gesendet werden: Verwenden Sie höchstens %n Ziffer.</numerusform>
            <numerusform>Die Pager-Nachricht „%1“ kann nicht gesendet werden: Verwenden Sie höchstens %n Ziffern.</numerusform>
        </translation>
    </message>
    <message>
        <source>The pager message &quot;%1&quot; cannot be sent: use digits only.</source>
        <translation>Die Pager-Nachricht „%1“ kann nicht gesendet werden: Verwenden Sie nur Ziffern.</translation>
    </message>
    <message>
        <source>The pager delay &quot;%1&quot; is not a usable number of seconds: use a whole number from 0 to %2.</source>
        <translation>Die Pager-Verzögerung „%1“ ist keine verwendbare Anzahl Sekunden: Verwenden Sie eine ganze Zahl zwischen 0 und %2.</translation>
    </message>
    <message numerus="yes">
        <source>The initialization string &quot;%1&quot; cannot be used: use 1 to %n printable characters, such as ATDT, and no double quote.</source>
        <translation>
            <numerusform>Die Initialisierung „%1“ kann nicht verwendet werden: Verwenden Sie 1 bis %n druckbare Zeichen, etwa ATDT, und kein doppeltes Anführungszeichen.</numerusform>
            <numerusform>Die Initialisierung „%1“ kann nicht verwendet werden: Verwenden Sie 1 bis %n druckbare Zeichen, etwa ATDT, und kein doppeltes Anführungszeichen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Permission denied: only members of the dialout group may open it. Choose another Modem Port in Summora&apos;s Config window, or join the group (then log in again) with root&apos;s password:
%1</source>
        <extracomment>dialout is the name of the group; %1 is the command that joins it.</extracomment>
        <translation>Zugriff verweigert: Nur Mitglieder der Gruppe dialout dürfen ihn öffnen. Wählen Sie im Einstellungsfenster von Summora einen anderen Modem-Port, oder treten Sie der Gruppe bei (dazu ist das root-Passwort nötig; melden Sie sich danach neu an):
%1</translation>
    </message>
    <message>
        <source>Permission denied: %1 belongs to %2 (group %3), and you may not open it. Choose another Modem Port in Summora&apos;s Config window, or start what makes that device (the modem simulator, socat) as your own user.</source>
        <extracomment>%1 is the device, %2 the user it belongs to, %3 its group.</extracomment>
        <translation>Zugriff verweigert: %1 gehört %2 (Gruppe %3), und Sie dürfen es nicht öffnen. Wählen Sie im Einstellungsfenster von Summora einen anderen Modem-Port, oder starten Sie das Programm, das dieses Gerät anlegt (den Modem-Simulator, socat), unter Ihrem eigenen Benutzerkonto.</translation>
    </message>
    <message>
        <source>Permission denied: you may not open it. Choose another Modem Port in Summora&apos;s Config window.</source>
        <translation>Zugriff verweigert: Sie dürfen ihn nicht öffnen. Wählen Sie im Einstellungsfenster von Summora einen anderen Modem-Port.</translation>
    </message>
    <message>
        <source>Paging %1 failed: the modem answered %2.</source>
        <extracomment>%2 is the modem&apos;s own answer, such as BUSY or NO CARRIER.</extracomment>
        <translation>Der Ruf an %1 ist fehlgeschlagen: Das Modem meldete %2.</translation>
    </message>
    <message>
        <source>Paging %1 failed: the connection to the modem was lost.</source>
        <translation>Der Ruf an %1 ist fehlgeschlagen: Die Verbindung zum Modem ist verloren gegangen.</translation>
    </message>
    <message>
        <source>Paging %1 failed: the modem did not answer within %2 seconds.</source>
        <extracomment>%2 is a number of seconds with a fraction, such as 0.5, in the user&apos;s locale&apos;s way of writing numbers.</extracomment>
        <translation>Der Ruf an %1 ist fehlgeschlagen: Das Modem antwortete nicht innerhalb von %2 Sekunden.</translation>
    </message>
    <message numerus="yes">
        <source>Paging %1 failed: the modem did not answer within %n seconds.</source>
        <translation>
            <numerusform>Der Ruf an %1 ist fehlgeschlagen: Das Modem antwortete nicht innerhalb von %n Sekunde.</numerusform>
            <numerusform>Der Ruf an %1 ist fehlgeschlagen: Das Modem antwortete nicht innerhalb von %n Sekunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 could not be opened for editing: %2</source>
        <translation>%1 konnte nicht zum Bearbeiten geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The contact could not be saved: %1</source>
        <translation>Der Kontakt konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The contact %1 (pager number %2, message %3) could not be written back to the contact file; it stays in the recovery file, and Summora puts it back at its next start: %4</source>
        <translation>Der Kontakt %1 (Pager-Nummer %2, Nachricht %3) konnte nicht in die Kontaktdatei zurückgeschrieben werden; er bleibt in der Wiederherstellungsdatei, und Summora stellt ihn beim nächsten Start wieder her: %4</translation>
    </message>
    <message>
        <source>The contact %1 (pager number %2, message %3) could not be written back to the contact file: %4</source>
        <translation>Der Kontakt %1 (Pager-Nummer %2, Nachricht %3) konnte nicht in die Kontaktdatei zurückgeschrieben werden: %4</translation>
    </message>
    <message>
        <source>%1 could not be deleted: %2</source>
        <translation>%1 konnte nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>%1 was deleted, but the Auto Notify contact could not be cleared; Summora clears it at its next start: %2</source>
        <translation>%1 wurde gelöscht, aber die Auto-Benachrichtigung konnte nicht zurückgesetzt werden; Summora setzt sie beim nächsten Start zurück: %2</translation>
    </message>
    <message>
        <source>%1 was deleted, but the Auto Notify contact could not be cleared: %2</source>
        <translation>%1 wurde gelöscht, aber die Auto-Benachrichtigung konnte nicht zurückgesetzt werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be paged: %2</source>
        <translation>%1 konnte nicht gerufen werden: %2</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>A contact that was being edited when Summora ended could not be put back; it stays in the recovery file, and Summora puts it back at its next start: %1</source>
        <translation>Ein Kontakt, der gerade bearbeitet wurde, als Summora beendet wurde, konnte nicht wiederhergestellt werden; er bleibt in der Wiederherstellungsdatei, und Summora stellt ihn beim nächsten Start wieder her: %1</translation>
    </message>
    <message>
        <source>A contact that was being edited when Summora ended could not be put back: %1</source>
        <translation>Ein Kontakt, der gerade bearbeitet wurde, als Summora beendet wurde, konnte nicht wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>You must first select a record to edit.</source>
        <translation>Sie müssen zuerst einen Eintrag zum Bearbeiten auswählen.</translation>
    </message>
    <message>
        <source>You must first select a person to page.</source>
        <translation>Sie müssen zuerst eine Person zum Rufen auswählen.</translation>
    </message>
    <message>
        <source>%1 is being edited. Save or cancel the edit first.</source>
        <translation>%1 wird gerade bearbeitet. Speichern oder verwerfen Sie zuerst die Bearbeitung.</translation>
    </message>
    <message>
        <source>The Pager Name, Number and Numeric Message fields are required fields. Would you like to cancel this record entry?</source>
        <translation>Die Felder „Pager-Name“, „Pager-Nummer“ und „Zahlennachricht“ sind Pflichtfelder. Möchten Sie diese Eingabe abbrechen?</translation>
    </message>
    <message>
        <source>%1 is already the primary contact. Edit %1&apos;s record before making %2 the primary contact.</source>
        <extracomment>The primary contact is the one marked for Auto Notify; %1 is it, %2 the contact saved.</extracomment>
        <translation>%1 ist bereits für die Auto-Benachrichtigung markiert. Bearbeiten Sie zuerst den Eintrag von %1, bevor Sie %2 dafür markieren.</translation>
    </message>
    <message>
        <source>%1 is already the primary contact, so %2 was put back without Auto Notify.</source>
        <translation>%1 ist bereits für die Auto-Benachrichtigung markiert, daher wurde %2 ohne Auto-Benachrichtigung wiederhergestellt.</translation>
    </message>
    <message>
        <source>%1&apos;s record was put back: Summora ended while it was being edited.</source>
        <translation>Der Eintrag von %1 wurde wiederhergestellt: Summora wurde beendet, während er bearbeitet wurde.</translation>
    </message>
    <message>
        <source>Summora is already running for %1 but does not answer.
It is process %2. If its window does not come back, end it with this command, then start Summora again:
kill -TERM %2 &amp;&amp; kill -CONT %2</source>
        <extracomment>%1 is the data folder, %2 the process; the last line is a command.</extracomment>
        <translation>Summora läuft bereits für %1, antwortet aber nicht.
Es handelt sich um Prozess %2. Wenn sein Fenster nicht wieder reagiert, beenden Sie es mit diesem Befehl und starten Sie Summora dann erneut:
kill -TERM %2 &amp;&amp; kill -CONT %2</translation>
    </message>
    <message>
        <source>%1

Summora will now close.</source>
        <translation>%1

Summora wird jetzt beendet.</translation>
    </message>
    <message>
        <source>running without a window: %1</source>
        <extracomment>Written after &quot;summora-notify: &quot; on standard error; %1 is why the window could not load.</extracomment>
        <translation>läuft ohne Fenster: %1</translation>
    </message>
    <message>
        <source>needs a graphical display; start it from a desktop session (DISPLAY or WAYLAND_DISPLAY must name a running display)</source>
        <extracomment>Written after &quot;summora: &quot; on standard error.</extracomment>
        <translation>benötigt eine grafische Oberfläche; starten Sie es aus einer Desktop-Sitzung (DISPLAY oder WAYLAND_DISPLAY muss eine laufende Anzeige nennen)</translation>
    </message>
    <message>
        <source>No contact is marked for Auto Notify. In Summora, select the contact to page, press Edit, check its Auto Notify box and press OK.</source>
        <translation>Kein Kontakt ist für die Auto-Benachrichtigung markiert. Wählen Sie in Summora den zu rufenden Kontakt aus, drücken Sie „Bearbeiten“, kreuzen Sie das Kästchen „Auto-Benachrichtigung“ an und drücken Sie „OK“.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Usage: summora [option]
Keeps a list of pager contacts and pages them through a modem.
It needs a graphical display. See summora(1).

Options:
  -h, --help     Show this help and end.
  -v, --version  Show the version and end.
</source>
        <extracomment>The answer to summora --help. Keep the options&apos; names and the lines within 80 columns.</extracomment>
        <translation>Aufruf: summora [Option]
Führt eine Liste von Pager-Kontakten und ruft sie über ein Modem.
Das Programm benötigt eine grafische Oberfläche. Siehe summora(1).

Optionen:
  -h, --help     Diese Hilfe anzeigen und beenden.
  -v, --version  Versionsinformation anzeigen und beenden.
</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; is given more than once.</source>
        <translation>Die Option „--%1“ ist mehr als einmal angegeben.</translation>
    </message>
    <message>
        <source>%1: %2 See &apos;%1 --help&apos;.
</source>
        <extracomment>%1 is the program&apos;s name, %2 why its command line is refused.</extracomment>
        <translation>%1: %2 Siehe „%1 --help“.
</translation>
    </message>
    <message>
        <source>Paged</source>
        <translation>Gerufen</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Line busy</source>
        <translation>Besetzt</translation>
    </message>
    <message>
        <source>No dial tone</source>
        <translation>Kein Wählton</translation>
    </message>
    <message>
        <source>No carrier</source>
        <translation>Keine Verbindung</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Modem error</source>
        <translation>Modemfehler</translation>
    </message>
    <message>
        <source>Modem did not answer</source>
        <translation>Modem antwortete nicht</translation>
    </message>
    <message>
        <source>Modem connection lost</source>
        <translation>Verbindung zum Modem verloren</translation>
    </message>
    <message>
        <source>Port not available</source>
        <translation>Port nicht verfügbar</translation>
    </message>
    <message>
        <source>Cannot be sent</source>
        <translation>Kann nicht gesendet werden</translation>
    </message>
    <message>
        <source>No Auto Notify contact</source>
        <translation>Kein Kontakt für Auto-Benachrichtigung</translation>
    </message>
    <message>
        <source>Auto Notify</source>
        <extracomment>Which program paged: summora-notify, which pages the contact marked for Auto Notify.</extracomment>
        <translation>Auto-Benachrichtigung</translation>
    </message>
    <message>
        <source>This page is missing from the page history: the data file %1 cannot be written (%2). Free some disk space for the next pages to be recorded.</source>
        <translation>Dieser Ruf fehlt im Rufprotokoll: Die Datendatei %1 kann nicht geschrieben werden (%2). Geben Sie Speicherplatz frei, damit die nächsten Rufe aufgezeichnet werden.</translation>
    </message>
    <message numerus="yes">
        <source>This page is missing from the page history: the data file %1 has reached its limit of %n MiB. Move it away, and the next page starts a new one:
%2</source>
        <translation>
            <numerusform>Dieser Ruf fehlt im Rufprotokoll: Die Datendatei %1 hat ihre Grenze von %n MiB erreicht. Verschieben Sie sie an einen anderen Ort, dann beginnt der nächste Ruf eine neue:
%2</numerusform>
            <numerusform>Dieser Ruf fehlt im Rufprotokoll: Die Datendatei %1 hat ihre Grenze von %n MiB erreicht. Verschieben Sie sie an einen anderen Ort, dann beginnt der nächste Ruf eine neue:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>This page is missing from the page history: %1</source>
        <extracomment>%1 is the data file&apos;s problem, in sentences of its own.</extracomment>
        <translation>Dieser Ruf fehlt im Rufprotokoll: %1</translation>
    </message>
    <message numerus="yes">
        <source>The page history was not cut to its newest %n records; the next page tries again. %1</source>
        <translation>
            <numerusform>Das Rufprotokoll wurde nicht auf seinen neuesten Eintrag gekürzt; der nächste Ruf versucht es erneut. %1</numerusform>
            <numerusform>Das Rufprotokoll wurde nicht auf seine neuesten %n Einträge gekürzt; der nächste Ruf versucht es erneut. %1</numerusform>
        </translation>
    </message>
    <message>
        <source>This page may be missing from the page history: the program was ended before its record was written to the disk.</source>
        <translation>Dieser Ruf fehlt vielleicht im Rufprotokoll: Das Programm wurde beendet, bevor sein Eintrag auf den Datenträger geschrieben war.</translation>
    </message>
    <message>
        <source>The page history cannot be read. %1</source>
        <translation>Das Rufprotokoll kann nicht gelesen werden. %1</translation>
    </message>
    <message numerus="yes">
        <source>%n lines of %1 hold no page record and are not listed.</source>
        <translation>
            <numerusform>Eine Zeile von %1 enthält keinen Rufeintrag und wird nicht aufgeführt.</numerusform>
            <numerusform>%n Zeilen von %1 enthalten keinen Rufeintrag und werden nicht aufgeführt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Serial device</source>
        <translation>Serielles Gerät</translation>
    </message>
    <message>
        <source>%1 by %2, %3</source>
        <extracomment>A serial device of the Modem Port list: %1 what it is, %2 its maker, %3 the device its stable link leads to now.</extracomment>
        <translation>%1 von %2, %3</translation>
    </message>
    <message>
        <source>%1 by %2</source>
        <extracomment>A serial device of the Modem Port list: %1 what it is, %2 its maker.</extracomment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A serial device of the Modem Port list: %1 what it is, %2 the device its stable link leads to now.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%1… (%n characters)</source>
        <extracomment>A value cut to its first characters, and its length.</extracomment>
        <translation>
            <numerusform>%1… (%n Zeichen)</numerusform>
            <numerusform>%1… (%n Zeichen)</numerusform>
        </translation>
    </message>
    <message>
        <source>Summora is already running for %1 (process %2), but another program of yours, %4 (process %3), has taken the name on which Summora is asked to come forward, so its window cannot be brought forward from here.
Bring Summora&apos;s window forward yourself, or end %4, then end Summora and start it again.</source>
        <extracomment>%1 is the data folder, %2 the process of summora, %3 and %4 the process and name of the program that answers in its place.</extracomment>
        <translation>Summora läuft bereits für %1 (Prozess %2), aber ein anderes Ihrer Programme, %4 (Prozess %3), hat den Namen belegt, unter dem Summora gebeten wird, nach vorn zu kommen; sein Fenster kann deshalb von hier aus nicht nach vorn geholt werden.
Holen Sie das Fenster von Summora selbst nach vorn, oder beenden Sie %4, dann Summora, und starten Sie Summora erneut.</translation>
    </message>
    <message>
        <source>Summora is already running for %1 (process %2), but process %3 of the user %4 has taken the name on which Summora is asked to come forward, so its window cannot be brought forward from here.
Bring Summora&apos;s window forward yourself.</source>
        <extracomment>%1 is the data folder, %2 the process of summora, %3 the process and %4 the user of the program that answers in its place.</extracomment>
        <translation>Summora läuft bereits für %1 (Prozess %2), aber Prozess %3 des Benutzers %4 hat den Namen belegt, unter dem Summora gebeten wird, nach vorn zu kommen; sein Fenster kann deshalb von hier aus nicht nach vorn geholt werden.
Holen Sie das Fenster von Summora selbst nach vorn.</translation>
    </message>
    <message>
        <source>Another program has taken the name on which a second start of Summora asks this one to come forward, so starting Summora again will not bring this window forward. Once that program has ended, end Summora and start it again.</source>
        <translation>Ein anderes Programm hat den Namen belegt, unter dem ein zweiter Start von Summora dieses hier bittet, nach vorn zu kommen; ein erneuter Start von Summora holt dieses Fenster deshalb nicht nach vorn. Sobald jenes Programm beendet ist, beenden Sie Summora und starten Sie es erneut.</translation>
    </message>
    <message>
        <source>Another program of yours, %1 (process %2), has taken the name on which a second start of Summora asks this one to come forward, so starting Summora again will not bring this window forward. End %1, then end Summora and start it again.</source>
        <extracomment>%1 is the name of the program, %2 its process.</extracomment>
        <translation>Ein anderes Ihrer Programme, %1 (Prozess %2), hat den Namen belegt, unter dem ein zweiter Start von Summora dieses hier bittet, nach vorn zu kommen; ein erneuter Start von Summora holt dieses Fenster deshalb nicht nach vorn. Beenden Sie %1, dann Summora, und starten Sie Summora erneut.</translation>
    </message>
    <message>
        <source>Process %1 of the user %2 has taken the name on which a second start of Summora asks this one to come forward, so starting Summora again will not bring this window forward. Ask %2 or the administrator to end that process, then end Summora and start it again.</source>
        <extracomment>%1 is the process, %2 the user it runs as.</extracomment>
        <translation>Prozess %1 des Benutzers %2 hat den Namen belegt, unter dem ein zweiter Start von Summora dieses hier bittet, nach vorn zu kommen; ein erneuter Start von Summora holt dieses Fenster deshalb nicht nach vorn. Bitten Sie %2 oder die Administration, diesen Prozess zu beenden, beenden Sie dann Summora und starten Sie es erneut.</translation>
    </message>
    <message>
        <source>The data folder %1 is mounted read-only, so Summora cannot change its contacts or settings.</source>
        <translation>Der Datenordner %1 ist nur lesbar eingehängt; Summora kann deshalb weder seine Kontakte noch die Einstellungen ändern.</translation>
    </message>
    <message>
        <source>The message had gone out; then the connection to the modem was lost during the final wait.</source>
        <translation>Die Nachricht war gesendet; danach ist die Verbindung zum Modem während der letzten Wartezeit verloren gegangen.</translation>
    </message>
    <message>
        <source>No contact was selected, and the contact file could not be rewritten: %1</source>
        <translation>Es war kein Kontakt ausgewählt, und die Kontaktdatei konnte nicht neu geschrieben werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>The message &apos;%1&apos; of --message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</source>
        <translation>
            <numerusform>Die Nachricht „%1“ von --message darf nur aus Ziffern bestehen, höchstens %n, ohne Leerzeichen oder Zeichen wie -, ( oder ).</numerusform>
            <numerusform>Die Nachricht „%1“ von --message darf nur aus Ziffern bestehen, höchstens %n, ohne Leerzeichen oder Zeichen wie -, ( oder ).</numerusform>
        </translation>
    </message>
    <message>
        <source>The argument &apos;%1&apos; is not valid UTF-8 text.</source>
        <extracomment>%1 is the argument, each byte of it that is not UTF-8 written as a backslash, x and the byte&apos;s two hexadecimal digits.</extracomment>
        <translation>Das Argument „%1“ ist kein gültiger UTF-8-Text.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Nach „%1“ fehlt der Wert.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Nach „%1“ ist kein Wert erlaubt.</translation>
    </message>
    <message>
        <source>%1 was paged for this alert at %2; the page is not sent again.</source>
        <extracomment>%1 is the contact, %2 the time of the page as the page history gives it.</extracomment>
        <translation>%1 wurde für diesen Alarm um %2 gerufen; der Ruf wird nicht erneut gesendet.</translation>
    </message>
    <message>
        <source>Another request for this alert, which ended at %2, did not page %1: %3 Try again later.</source>
        <extracomment>%1 is the contact, %2 the time the other request ended, %3 what it was told.</extracomment>
        <translation>Eine andere Anfrage für diesen Alarm, die um %2 endete, hat %1 nicht gerufen: %3 Versuchen Sie es später erneut.</translation>
    </message>
    <message numerus="yes">
        <source>Paging %1 failed: the page before it in the line for the modem has had the port for more than %n seconds and has not ended. Look for a summora-notify that hangs, or end it.</source>
        <extracomment>%1 is the contact.</extracomment>
        <translation>
            <numerusform>Der Ruf an %1 ist fehlgeschlagen: Der Ruf vor ihm in der Warteschlange für das Modem hat den Port seit mehr als %n Sekunde und endet nicht. Suchen Sie nach einem summora-notify, das hängt, oder beenden Sie es.</numerusform>
            <numerusform>Der Ruf an %1 ist fehlgeschlagen: Der Ruf vor ihm in der Warteschlange für das Modem hat den Port seit mehr als %n Sekunden und endet nicht. Suchen Sie nach einem summora-notify, das hängt, oder beenden Sie es.</numerusform>
        </translation>
    </message>
    <message>
        <source>The value of --alert is not an Alertmanager notification: a JSON object with its groupKey, as Alertmanager&apos;s webhook sends it.</source>
        <translation>Der Wert von --alert ist keine Benachrichtigung von Alertmanager: ein JSON-Objekt mit seinem groupKey, wie es der Webhook von Alertmanager sendet.</translation>
    </message>
    <message>
        <source>The value &apos;%1&apos; of --alert-window must be a whole number of seconds, at most a year.</source>
        <translation>Der Wert „%1“ von --alert-window muss eine ganze Zahl von Sekunden sein, höchstens ein Jahr.</translation>
    </message>
    <message>
        <source>Set the Modem Port in Summora&apos;s Config window to a number such as 1, or a device such as /dev/ttyUSB0.</source>
        <translation>Stellen Sie den Modem-Port im Einstellungsfenster von Summora auf eine Zahl wie 1 oder ein Gerät wie /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>The modem port &quot;%1&quot; is not a serial port.</source>
        <translation>Der Modem-Port „%1“ ist keine serielle Schnittstelle.</translation>
    </message>
    <message>
        <source>It is in use by another program (process %1).</source>
        <translation>Er wird von einem anderen Programm benutzt (Prozess %1).</translation>
    </message>
    <message>
        <source>It is in use by another program.</source>
        <translation>Er wird von einem anderen Programm benutzt.</translation>
    </message>
    <message>
        <source>Wait for it to end, or choose another Modem Port in Summora&apos;s Config window.</source>
        <extracomment>&quot;it&quot; is the other program, which has the modem port.</extracomment>
        <translation>Warten Sie, bis es endet, oder wählen Sie im Einstellungsfenster von Summora einen anderen Modem-Port.</translation>
    </message>
    <message>
        <source>There is no such device.</source>
        <translation>Dieses Gerät gibt es nicht.</translation>
    </message>
    <message>
        <source>Check that the modem is plugged in, or choose another Modem Port in Summora&apos;s Config window.</source>
        <translation>Prüfen Sie, ob das Modem angeschlossen ist, oder wählen Sie im Einstellungsfenster von Summora einen anderen Modem-Port.</translation>
    </message>
    <message>
        <source>Start what makes it at that path (the modem simulator, socat or another program), or choose another Modem Port in Summora&apos;s Config window.</source>
        <translation>Starten Sie das Programm, das es unter diesem Pfad anlegt (den Modem-Simulator, socat oder ein anderes Programm), oder wählen Sie im Einstellungsfenster von Summora einen anderen Modem-Port.</translation>
    </message>
    <message>
        <source>It is not a serial port.</source>
        <translation>Er ist keine serielle Schnittstelle.</translation>
    </message>
    <message>
        <source>It is not in use: its lock file %1 was left behind by process %2, which no longer runs.</source>
        <extracomment>%1 is the lock file, %2 the process it names.</extracomment>
        <translation>Er wird nicht benutzt: Seine Sperrdatei %1 stammt von Prozess %2, der nicht mehr läuft.</translation>
    </message>
    <message>
        <source>Remove that stale lock file:
%1</source>
        <extracomment>%1 is the command that removes the file, on a line of its own.</extracomment>
        <translation>Entfernen Sie die veraltete Sperrdatei:
%1</translation>
    </message>
    <message>
        <source>Remove that stale lock file, with root&apos;s password:
%1</source>
        <extracomment>%1 is the command that removes the file, on a line of its own.</extracomment>
        <translation>Entfernen Sie die veraltete Sperrdatei (dazu ist das root-Passwort nötig):
%1</translation>
    </message>
    <message>
        <source>Check the modem and its cable, or choose another Modem Port in Summora&apos;s Config window.</source>
        <translation>Prüfen Sie das Modem und sein Kabel, oder wählen Sie im Einstellungsfenster von Summora einen anderen Modem-Port.</translation>
    </message>
    <message>
        <source>The system gave no reason.</source>
        <translation>Das System nannte keinen Grund.</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>The system&apos;s reason why the port could not be opened, without its full stop, as a sentence of its own.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Comm Port %1 not available.</source>
        <extracomment>&quot;Comm Port&quot; is the program&apos;s traditional word for the modem port; %1 is the port.</extracomment>
        <translation>COM-Port %1 nicht verfügbar.</translation>
    </message>
    <message>
        <source>Change the CommPort property to another port.</source>
        <extracomment>&quot;CommPort property&quot; is the program&apos;s traditional word for the modem port&apos;s setting.</extracomment>
        <translation>Stellen Sie die Eigenschaft CommPort auf einen anderen Port um.</translation>
    </message>
    <message>
        <source>Change the CommPort property to another port in the main program.</source>
        <translation>Stellen Sie die Eigenschaft CommPort im Hauptprogramm auf einen anderen Port um.</translation>
    </message>
    <message>
        <source>Serial device by %1, %2</source>
        <extracomment>A serial device of the Modem Port list: %1 its maker, %2 the device its stable link leads to now.</extracomment>
        <translation>Serielles Gerät von %1, %2</translation>
    </message>
    <message>
        <source>Serial device by %1</source>
        <extracomment>A serial device of the Modem Port list: %1 its maker.</extracomment>
        <translation>Serielles Gerät von %1</translation>
    </message>
    <message>
        <source>Serial device, %1</source>
        <extracomment>A serial device of the Modem Port list: %1 the device its stable link leads to now.</extracomment>
        <translation>Serielles Gerät, %1</translation>
    </message>
    <message>
        <source>The Pager Name cannot contain a double quote (&quot;). Please remove it.</source>
        <translation>Das Feld „Pager-Name“ darf kein doppeltes Anführungszeichen (&quot;) enthalten. Bitte entfernen Sie es.</translation>
    </message>
    <message>
        <source>The Pager Number cannot contain a double quote (&quot;). Please remove it.</source>
        <translation>Das Feld „Pager-Nummer“ darf kein doppeltes Anführungszeichen (&quot;) enthalten. Bitte entfernen Sie es.</translation>
    </message>
    <message>
        <source>The Numeric Message cannot contain a double quote (&quot;). Please remove it.</source>
        <translation>Das Feld „Zahlennachricht“ darf kein doppeltes Anführungszeichen (&quot;) enthalten. Bitte entfernen Sie es.</translation>
    </message>
    <message>
        <source>The Pager Delay cannot contain a double quote (&quot;). Please remove it.</source>
        <translation>Das Feld „Pager-Verzögerung“ darf kein doppeltes Anführungszeichen (&quot;) enthalten. Bitte entfernen Sie es.</translation>
    </message>
    <message>
        <source>The Modem Port cannot contain a double quote (&quot;). Please remove it.</source>
        <translation>Das Feld „Modem-Port“ darf kein doppeltes Anführungszeichen (&quot;) enthalten. Bitte entfernen Sie es.</translation>
    </message>
    <message>
        <source>The Initialization cannot contain a double quote (&quot;). Please remove it.</source>
        <translation>Das Feld „Initialisierung“ darf kein doppeltes Anführungszeichen (&quot;) enthalten. Bitte entfernen Sie es.</translation>
    </message>
    <message numerus="yes">
        <source>The Pager Number must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</source>
        <translation>
            <numerusform>Das Feld „Pager-Nummer“ darf nur Ziffern enthalten, höchstens %n, ohne Leerzeichen und ohne Zeichen wie -, ( oder ).</numerusform>
            <numerusform>Das Feld „Pager-Nummer“ darf nur Ziffern enthalten, höchstens %n, ohne Leerzeichen und ohne Zeichen wie -, ( oder ).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The Numeric Message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</source>
        <translation>
            <numerusform>Das Feld „Zahlennachricht“ darf nur Ziffern enthalten, höchstens %n, ohne Leerzeichen und ohne Zeichen wie -, ( oder ).</numerusform>
            <numerusform>Das Feld „Zahlennachricht“ darf nur Ziffern enthalten, höchstens %n, ohne Leerzeichen und ohne Zeichen wie -, ( oder ).</numerusform>
        </translation>
    </message>
    <message>
        <source>The Pager Delay must be a whole number of seconds from 0 to %1.</source>
        <translation>Das Feld „Pager-Verzögerung“ muss eine ganze Zahl zwischen 0 und %1 (Sekunden) sein.</translation>
    </message>
    <message>
        <source>The Modem Port &quot;%1&quot; is not a serial port: use a number such as 1, or a device such as /dev/ttyUSB0.</source>
        <extracomment>%1 is what was typed.</extracomment>
        <translation>„%1“ im Feld „Modem-Port“ ist keine serielle Schnittstelle: Verwenden Sie eine Zahl wie 1 oder ein Gerät wie /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>%1 is already the primary contact, so %2 is no longer marked for Auto Notify.</source>
        <extracomment>The primary contact is the one marked for Auto Notify; %1 is it, %2 the contact put back.</extracomment>
        <translation>%1 ist bereits für die Auto-Benachrichtigung markiert, daher ist %2 nicht mehr dafür markiert.</translation>
    </message>
    <message>
        <source>Restore it from a backup, or write the first-start settings into it (then set the Modem Port in Summora&apos;s Config window):
%1</source>
        <translation>Stellen Sie sie aus einer Sicherung wieder her, oder schreiben Sie die Standardeinstellungen hinein (und stellen Sie dann den Modem-Port im Einstellungsfenster von Summora ein):
%1</translation>
    </message>
    <message>
        <source>Restore it from a backup, or create it empty (then, in Summora, check the Auto Notify box of the contact to page):
%1</source>
        <translation>Stellen Sie sie aus einer Sicherung wieder her, oder legen Sie sie leer an (und kreuzen Sie dann in Summora beim zu rufenden Kontakt das Kästchen „Auto-Benachrichtigung“ an):
%1</translation>
    </message>
    <message>
        <source>Restore it from a backup, or create it empty, with no contact marked for Auto Notify:
%1</source>
        <translation>Stellen Sie sie aus einer Sicherung wieder her, oder legen Sie sie leer an, ohne Kontakt für die Auto-Benachrichtigung:
%1</translation>
    </message>
    <message>
        <source>Restore it from a backup, or start with an empty list:
%1</source>
        <translation>Stellen Sie sie aus einer Sicherung wieder her, oder beginnen Sie mit einer leeren Liste:
%1</translation>
    </message>
    <message>
        <source>Restore it from a backup, or let the next page start a new one.</source>
        <translation>Stellen Sie sie aus einer Sicherung wieder her, oder lassen Sie den nächsten Ruf eine neue beginnen.</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>Move it away, then restore the file from a backup, or write the first-start settings into it (then set the Modem Port in Summora&apos;s Config window):
%1</source>
        <translation>Verschieben Sie sie an einen anderen Ort und stellen Sie die Datei dann aus einer Sicherung wieder her, oder schreiben Sie die Standardeinstellungen hinein (und stellen Sie dann den Modem-Port im Einstellungsfenster von Summora ein):
%1</translation>
    </message>
    <message>
        <source>Move it away, then restore the file from a backup, or create it empty (then, in Summora, check the Auto Notify box of the contact to page):
%1</source>
        <translation>Verschieben Sie sie an einen anderen Ort und stellen Sie die Datei dann aus einer Sicherung wieder her, oder legen Sie sie leer an (und kreuzen Sie dann in Summora beim zu rufenden Kontakt das Kästchen „Auto-Benachrichtigung“ an):
%1</translation>
    </message>
    <message>
        <source>Move it away, then restore the file from a backup, or create it empty, with no contact marked for Auto Notify:
%1</source>
        <translation>Verschieben Sie sie an einen anderen Ort und stellen Sie die Datei dann aus einer Sicherung wieder her, oder legen Sie sie leer an, ohne Kontakt für die Auto-Benachrichtigung:
%1</translation>
    </message>
    <message>
        <source>Move it away, then restore the file from a backup, or start with an empty list:
%1</source>
        <translation>Verschieben Sie sie an einen anderen Ort und stellen Sie die Datei dann aus einer Sicherung wieder her, oder beginnen Sie mit einer leeren Liste:
%1</translation>
    </message>
    <message>
        <source>Move it away, then restore the file from a backup, or let the next page start a new one:
%1</source>
        <translation>Verschieben Sie sie an einen anderen Ort und stellen Sie die Datei dann aus einer Sicherung wieder her, oder lassen Sie den nächsten Ruf eine neue beginnen:
%1</translation>
    </message>
    <message>
        <source>Move it away, then restore the file from a backup, or remove it:
%1</source>
        <translation>Verschieben Sie sie an einen anderen Ort und stellen Sie die Datei dann aus einer Sicherung wieder her, oder entfernen Sie sie:
%1</translation>
    </message>
    <message>
        <source>Remove the link, then restore the file from a backup, or write the first-start settings into it (then set the Modem Port in Summora&apos;s Config window):
%1</source>
        <translation>Entfernen Sie die Verknüpfung und stellen Sie die Datei dann aus einer Sicherung wieder her, oder schreiben Sie die Standardeinstellungen hinein (und stellen Sie dann den Modem-Port im Einstellungsfenster von Summora ein):
%1</translation>
    </message>
    <message>
        <source>Remove the link, then restore the file from a backup, or create it empty (then, in Summora, check the Auto Notify box of the contact to page):
%1</source>
        <translation>Entfernen Sie die Verknüpfung und stellen Sie die Datei dann aus einer Sicherung wieder her, oder legen Sie sie leer an (und kreuzen Sie dann in Summora beim zu rufenden Kontakt das Kästchen „Auto-Benachrichtigung“ an):
%1</translation>
    </message>
    <message>
        <source>Remove the link, then restore the file from a backup, or create it empty, with no contact marked for Auto Notify:
%1</source>
        <translation>Entfernen Sie die Verknüpfung und stellen Sie die Datei dann aus einer Sicherung wieder her, oder legen Sie sie leer an, ohne Kontakt für die Auto-Benachrichtigung:
%1</translation>
    </message>
    <message>
        <source>Remove the link, then restore the file from a backup, or start with an empty list:
%1</source>
        <translation>Entfernen Sie die Verknüpfung und stellen Sie die Datei dann aus einer Sicherung wieder her, oder beginnen Sie mit einer leeren Liste:
%1</translation>
    </message>
    <message>
        <source>Remove the link, then restore the file from a backup, or let the next page start a new one:
%1</source>
        <translation>Entfernen Sie die Verknüpfung und stellen Sie die Datei dann aus einer Sicherung wieder her, oder lassen Sie den nächsten Ruf eine neue beginnen:
%1</translation>
    </message>
    <message>
        <source>Remove the link, then restore the file from a backup, or remove it:
%1</source>
        <translation>Entfernen Sie die Verknüpfung und stellen Sie die Datei dann aus einer Sicherung wieder her, oder entfernen Sie sie:
%1</translation>
    </message>
    <message>
        <source>The data file %1 is a folder, not a data file.</source>
        <translation>Die Datendatei %1 ist ein Ordner, keine Datendatei.</translation>
    </message>
    <message>
        <source>The data file %1 is a named pipe (FIFO), not a data file.</source>
        <translation>Die Datendatei %1 ist eine benannte Pipe (FIFO), keine Datendatei.</translation>
    </message>
    <message>
        <source>The data file %1 is a character device, not a data file.</source>
        <translation>Die Datendatei %1 ist ein zeichenorientiertes Gerät, keine Datendatei.</translation>
    </message>
    <message>
        <source>The data file %1 is a block device, not a data file.</source>
        <translation>Die Datendatei %1 ist ein blockorientiertes Gerät, keine Datendatei.</translation>
    </message>
    <message>
        <source>The data file %1 is a socket, not a data file.</source>
        <translation>Die Datendatei %1 ist ein Socket, keine Datendatei.</translation>
    </message>
    <message>
        <source>The data file %1 is a special file, not a data file.</source>
        <translation>Die Datendatei %1 ist eine Spezialdatei, keine Datendatei.</translation>
    </message>
    <message>
        <source>The data folder %1 is a regular file, not a folder.</source>
        <translation>Der Datenordner %1 ist eine gewöhnliche Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>The data folder %1 is a named pipe (FIFO), not a folder.</source>
        <translation>Der Datenordner %1 ist eine benannte Pipe (FIFO), kein Ordner.</translation>
    </message>
    <message>
        <source>The data folder %1 is a character device, not a folder.</source>
        <translation>Der Datenordner %1 ist ein zeichenorientiertes Gerät, kein Ordner.</translation>
    </message>
    <message>
        <source>The data folder %1 is a block device, not a folder.</source>
        <translation>Der Datenordner %1 ist ein blockorientiertes Gerät, kein Ordner.</translation>
    </message>
    <message>
        <source>The data folder %1 is a socket, not a folder.</source>
        <translation>Der Datenordner %1 ist ein Socket, kein Ordner.</translation>
    </message>
    <message>
        <source>The data folder %1 is a special file, not a folder.</source>
        <translation>Der Datenordner %1 ist eine Spezialdatei, kein Ordner.</translation>
    </message>
    <message>
        <source>The data file %1 does not exist: Summora writes it for itself and reads it back at once, and another program removed it in between.</source>
        <translation>Die Datendatei %1 existiert nicht: Summora legt sie selbst an und liest sie sofort wieder ein, und ein anderes Programm hat sie dazwischen entfernt.</translation>
    </message>
    <message>
        <source>The data file %1 does not exist.</source>
        <translation>Die Datendatei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be read (%2).</source>
        <translation>Die Datendatei %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>Make it yours to read and write:
%1</source>
        <translation>Übernehmen Sie die Datei als Eigentümer und geben Sie sich Lese- und Schreibrechte:
%1</translation>
    </message>
    <message>
        <source>Restore it from a backup.</source>
        <translation>Stellen Sie sie aus einer Sicherung wieder her.</translation>
    </message>
    <message numerus="yes">
        <source>The data file %1 is larger than %n MiB, far more than a data file holds, so it is not the right file.</source>
        <translation>
            <numerusform>Die Datendatei %1 ist größer als %n MiB, weit mehr, als eine Datendatei enthält; es ist also nicht die richtige Datei.</numerusform>
            <numerusform>Die Datendatei %1 ist größer als %n MiB, weit mehr, als eine Datendatei enthält; es ist also nicht die richtige Datei.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The data file %1 ends in an incomplete record: each record needs %n fields, in double quotes and separated by commas.</source>
        <translation>
            <numerusform>Die Datendatei %1 endet mit einem unvollständigen Datensatz: Jeder Datensatz braucht %n Feld, in doppelten Anführungszeichen und durch Kommas getrennt.</numerusform>
            <numerusform>Die Datendatei %1 endet mit einem unvollständigen Datensatz: Jeder Datensatz braucht %n Felder, in doppelten Anführungszeichen und durch Kommas getrennt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Complete its last record with a text editor, then start Summora again.</source>
        <translation>Vervollständigen Sie den letzten Datensatz der Datei mit einem Texteditor und starten Sie Summora dann erneut.</translation>
    </message>
    <message>
        <source>Complete its last record with a text editor.</source>
        <translation>Vervollständigen Sie den letzten Datensatz der Datei mit einem Texteditor.</translation>
    </message>
    <message>
        <source>The data file %1 holds a double quote or a line break inside the record of &quot;%2&quot;.</source>
        <translation>Die Datendatei %1 enthält ein doppeltes Anführungszeichen oder einen Zeilenumbruch im Datensatz von „%2“.</translation>
    </message>
    <message>
        <source>Correct that record with a text editor.</source>
        <translation>Korrigieren Sie diesen Datensatz mit einem Texteditor.</translation>
    </message>
    <message>
        <source>Delete contacts you no longer need, then try again.</source>
        <translation>Löschen Sie Kontakte, die Sie nicht mehr brauchen, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Free some disk space, then try again.</source>
        <translation>Geben Sie Speicherplatz frei und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Make the data folder and its files yours to write to, then try again:
%1</source>
        <translation>Übernehmen Sie den Datenordner und seine Dateien als Eigentümer und geben Sie sich Schreibrechte; versuchen Sie es dann erneut:
%1</translation>
    </message>
    <message>
        <source>The data file %1 is a link to %2, which is not a file of your own that only you can change, in a folder that only you can change.</source>
        <translation>Die Datendatei %1 ist eine Verknüpfung auf %2; das ist keine eigene Datei, die nur Sie ändern können, in einem Ordner, den nur Sie ändern können.</translation>
    </message>
    <message>
        <source>Put the file itself in the data folder, after checking what it holds:
%1</source>
        <translation>Legen Sie die Datei selbst in den Datenordner, nachdem Sie geprüft haben, was sie enthält:
%1</translation>
    </message>
    <message>
        <source>The data file %1 is a link to %2, which does not exist, and Summora writes nothing through such a link.</source>
        <translation>Die Datendatei %1 ist eine Verknüpfung auf %2; dieses Ziel existiert nicht, und Summora schreibt nie durch eine solche Verknüpfung hindurch.</translation>
    </message>
    <message>
        <source>The data file %1 is a link that leads back to itself through links, to no file at all, and Summora reads and writes nothing through it.</source>
        <translation>Die Datendatei %1 ist eine Verknüpfung, die über Verknüpfungen auf sich selbst zurückführt und so auf gar keine Datei, und Summora liest und schreibt nie durch sie hindurch.</translation>
    </message>
    <message>
        <source>Remove the link:
%1</source>
        <translation>Entfernen Sie die Verknüpfung:
%1</translation>
    </message>
    <message numerus="yes">
        <source>The data file %1 has %n names (hard links): it is also a file of another name, which Summora&apos;s writes to it would change.</source>
        <translation>
            <numerusform>Die Datendatei %1 hat %n Namen (harte Verknüpfungen): Sie ist zugleich eine Datei anderen Namens, die ein Schreiben von Summora mit verändern würde.</numerusform>
            <numerusform>Die Datendatei %1 hat %n Namen (harte Verknüpfungen): Sie ist zugleich eine Datei anderen Namens, die ein Schreiben von Summora mit verändern würde.</numerusform>
        </translation>
    </message>
    <message>
        <source>Remove this name (the file stays under its others), and Summora makes a file of its own at its next start:
%1</source>
        <translation>Entfernen Sie diesen Namen (die Datei bleibt unter ihren anderen erhalten), und Summora legt beim nächsten Start eine eigene Datei an:
%1</translation>
    </message>
    <message>
        <source>The data file %1 is locked by another program, which has held it too long.</source>
        <translation>Die Datendatei %1 ist von einem anderen Programm gesperrt, das sie schon zu lange sperrt.</translation>
    </message>
    <message>
        <source>It may run on another machine that shares the data folder.</source>
        <translation>Es läuft vielleicht auf einem anderen Rechner, der den Datenordner mitbenutzt.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be locked (%2): the file system of the data folder does not lock files, which Summora needs so that two programs never change the same file at once.</source>
        <translation>Die Datendatei %1 kann nicht gesperrt werden (%2): Das Dateisystem des Datenordners sperrt keine Dateien; Summora braucht das, damit nie zwei Programme dieselbe Datei zugleich ändern.</translation>
    </message>
    <message>
        <source>On NFS, mount it without the nolock option and with the lock service (rpc.statd) running.</source>
        <extracomment>rpc.statd is the name of NFS&apos;s lock service; nolock is a mount option.</extracomment>
        <translation>Hängen Sie es bei NFS ohne die Option nolock ein und sorgen Sie dafür, dass der Sperrdienst (rpc.statd) läuft.</translation>
    </message>
    <message>
        <source>The data file %1 holds a contact without a name, which Summora cannot put back into the pager list.</source>
        <translation>Die Datendatei %1 enthält einen Kontakt ohne Namen, den Summora nicht wieder in die Pager-Liste aufnehmen kann.</translation>
    </message>
    <message>
        <source>Look at what it holds, add the contact again with a name if you need it, then remove the file:
%1</source>
        <translation>Sehen Sie nach, was sie enthält, legen Sie den Kontakt mit einem Namen neu an, wenn Sie ihn brauchen, und entfernen Sie dann die Datei:
%1</translation>
    </message>
    <message>
        <source>The data file %1 holds no contact named &quot;%2&quot;.</source>
        <translation>Die Datendatei %1 enthält keinen Kontakt namens „%2“.</translation>
    </message>
    <message>
        <source>Give the name exactly as Summora&apos;s list shows it: capitals, spaces and accents count.</source>
        <translation>Geben Sie den Namen genau so an, wie ihn die Liste von Summora zeigt: Groß- und Kleinschreibung, Leerzeichen und Akzente zählen.</translation>
    </message>
    <message>
        <source>Summora is not set up for the user %1: the data folder %2 does not exist.</source>
        <translation>Summora ist für den Benutzer %1 nicht eingerichtet: Der Datenordner %2 existiert nicht.</translation>
    </message>
    <message>
        <source>Summora is not set up for the user %1: the data folder %2 is empty.</source>
        <translation>Summora ist für den Benutzer %1 nicht eingerichtet: Der Datenordner %2 ist leer.</translation>
    </message>
    <message>
        <source>Move it away, and summora makes a new one at its next start:
%1</source>
        <translation>Verschieben Sie ihn an einen anderen Ort, dann legt summora bei seinem nächsten Start einen neuen an:
%1</translation>
    </message>
    <message>
        <source>The data folder %1 belongs to another user (user ID %2), and Summora uses only a data folder of your own.</source>
        <translation>Der Datenordner %1 gehört einem anderen Benutzer (Benutzerkennung %2), und Summora verwendet nur einen eigenen Datenordner.</translation>
    </message>
    <message>
        <source>Make it yours:
%1</source>
        <translation>Übernehmen Sie ihn als Eigentümer:
%1</translation>
    </message>
    <message>
        <source>The data folder %1 can be changed by other users (its mode is %2).</source>
        <translation>Der Datenordner %1 kann von anderen Benutzern geändert werden (seine Rechte sind %2).</translation>
    </message>
    <message>
        <source>Make it yours alone:
%1</source>
        <translation>Entziehen Sie anderen Benutzern die Schreibrechte:
%1</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be created (%2).</source>
        <translation>Der Datenordner %1 kann nicht angelegt werden (%2).</translation>
    </message>
    <message>
        <source>Check that you may write to the folder above it:
%1</source>
        <translation>Prüfen Sie, ob Sie in den übergeordneten Ordner schreiben dürfen:
%1</translation>
    </message>
    <message>
        <source>Start summora as %1, set the Modem Port in its Config window, add the contact to page and check its Auto Notify box.</source>
        <translation>Starten Sie summora als %1, stellen Sie den Modem-Port in seinem Einstellungsfenster ein, legen Sie den zu rufenden Kontakt an und kreuzen Sie das Kästchen „Auto-Benachrichtigung“ an.</translation>
    </message>
    <message>
        <source>End it there, then start Summora again.</source>
        <translation>Beenden Sie es dort und starten Sie Summora dann erneut.</translation>
    </message>
    <message>
        <source>Summora is already running for %1 on another machine that shares the folder.</source>
        <translation>Summora läuft bereits für %1 auf einem anderen Rechner, der den Ordner mitbenutzt.</translation>
    </message>
    <message>
        <source>Summora is already running for %1 on %2 (process %3).</source>
        <extracomment>%1 is the data folder, %2 the machine, %3 the process.</extracomment>
        <translation>Summora läuft bereits für %1 auf %2 (Prozess %3).</translation>
    </message>
    <message>
        <source>End that program, then start Summora again.</source>
        <translation>Beenden Sie dieses Programm und starten Sie Summora dann erneut.</translation>
    </message>
    <message>
        <source>The data folder %1 is locked by another program, unknown (process %2), not by Summora.</source>
        <translation>Der Datenordner %1 ist nicht von Summora gesperrt, sondern von einem unbekannten Programm (Prozess %2).</translation>
    </message>
    <message>
        <source>The data folder %1 is locked by another program, %2 (process %3), not by Summora.</source>
        <extracomment>%2 is the name of the program that holds the folder, %3 its process.</extracomment>
        <translation>Der Datenordner %1 ist nicht von Summora gesperrt, sondern von %2 (Prozess %3).</translation>
    </message>
    <message>
        <source>The data folder %1 is on a file system mounted read-only: Summora shows the pager list and pages, but cannot add, edit or delete contacts, change the settings or keep the page history.</source>
        <extracomment>%1 is the data folder.</extracomment>
        <translation>Der Datenordner %1 liegt auf einem nur lesbar eingehängten Dateisystem: Summora zeigt die Pager-Liste und ruft, kann aber keine Kontakte hinzufügen, bearbeiten oder löschen, die Einstellungen nicht ändern und kein Rufprotokoll führen.</translation>
    </message>
    <message>
        <source>An edit or a delete that was under way when Summora last ended is finished at its first start on a folder it can write.</source>
        <translation>Eine Bearbeitung oder ein Löschen, das beim letzten Ende von Summora unterwegs war, wird beim ersten Start auf einem beschreibbaren Ordner abgeschlossen.</translation>
    </message>
    <message>
        <source>To make changes, mount the folder for writing, then start Summora again:
%1</source>
        <extracomment>The last line is a command.</extracomment>
        <translation>Um etwas zu ändern, hängen Sie den Ordner beschreibbar ein und starten Sie Summora dann erneut:
%1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>Two sentences of one message, the second after the first: what is wrong, then what to do.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>Usage: summora-notify [--contact NAME] [--message DIGITS] [--alert PAYLOAD]
Pages the contact marked for Auto Notify in Summora once, then ends.

Options:
  --contact NAME    Page the contact of that name instead, written exactly as
                    Summora&apos;s list shows it, in UTF-8.
  --message DIGITS  Key in DIGITS, 1 to %n digits and nothing else, instead of
                    the contact&apos;s stored message; an empty DIGITS keys in the
                    stored one.
  --alert PAYLOAD   Page for the Alertmanager notification whose JSON PAYLOAD
                    is given: an alert paged within the window is not paged
                    again, and a request for an alert being paged waits for
                    that page and ends as it does.
  --alert-file FILE The same, with the notification in FILE (one too large
                    for an argument, as the hook hands it over).
  --alert-window SECONDS
                    The window, 3600 seconds unless given.
  -h, --help        Show this help and end.
  -v, --version     Show the version and end.

Exit status: 0 paged (or paged already), 1 the page failed, 2 nothing to page,
3 a data file is missing or unreadable, or no contact has that name,
4 cancelled, 64 an unknown argument, a message that is not digits or a
payload that is no notification. See summora-notify(1).
</source>
        <extracomment>The answer to summora-notify --help. Keep the options&apos; names, NAME and DIGITS as they are, and the lines within 80 columns.</extracomment>
        <translation>
            <numerusform>Aufruf: summora-notify [--contact NAME] [--message DIGITS] [--alert PAYLOAD]
Ruft einmal den Kontakt, der in Summora für die Auto-Benachrichtigung markiert
ist, und endet dann.

Optionen:
  --contact NAME    Stattdessen den Kontakt dieses Namens rufen, genau so
                    geschrieben, wie ihn die Liste von Summora zeigt, in UTF-8.
  --message DIGITS  DIGITS, 1 bis %n Ziffer und nichts sonst, statt der
                    gespeicherten Nachricht des Kontakts eingeben; ist DIGITS
                    leer, wird die gespeicherte eingegeben.
  --alert PAYLOAD   Für die Alertmanager-Benachrichtigung rufen, deren JSON
                    PAYLOAD ist: Ein Alarm, der innerhalb des Zeitfensters
                    gerufen wurde, wird nicht erneut gerufen, und eine Anfrage
                    für einen Alarm, der gerade gerufen wird, wartet auf diesen
                    Ruf und endet wie er.
  --alert-file FILE Dasselbe, mit der Benachrichtigung in FILE (eine, die für
                    ein Argument zu groß ist, wie der Hook sie übergibt).
  --alert-window SECONDS
                    Das Zeitfenster, 3600 Sekunden, wenn nicht angegeben.
  -h, --help        Diese Hilfe anzeigen und beenden.
  -v, --version     Versionsinformation anzeigen und beenden.

Rückgabewert: 0 gerufen (oder schon gerufen), 1 der Ruf schlug fehl, 2 nichts
zu rufen, 3 eine Datendatei fehlt oder ist unlesbar, oder kein Kontakt hat
diesen Namen, 4 abgebrochen, 64 ein unbekanntes Argument, eine Nachricht, die
nicht aus Ziffern besteht, oder ein PAYLOAD, das keine Benachrichtigung ist.
Siehe summora-notify(1).
</numerusform>
            <numerusform>Aufruf: summora-notify [--contact NAME] [--message DIGITS] [--alert PAYLOAD]
Ruft einmal den Kontakt, der in Summora für die Auto-Benachrichtigung markiert
ist, und endet dann.

Optionen:
  --contact NAME    Stattdessen den Kontakt dieses Namens rufen, genau so
                    geschrieben, wie ihn die Liste von Summora zeigt, in UTF-8.
  --message DIGITS  DIGITS, 1 bis %n Ziffern und nichts sonst, statt der
                    gespeicherten Nachricht des Kontakts eingeben; ist DIGITS
                    leer, wird die gespeicherte eingegeben.
  --alert PAYLOAD   Für die Alertmanager-Benachrichtigung rufen, deren JSON
                    PAYLOAD ist: Ein Alarm, der innerhalb des Zeitfensters
                    gerufen wurde, wird nicht erneut gerufen, und eine Anfrage
                    für einen Alarm, der gerade gerufen wird, wartet auf diesen
                    Ruf und endet wie er.
  --alert-file FILE Dasselbe, mit der Benachrichtigung in FILE (eine, die für
                    ein Argument zu groß ist, wie der Hook sie übergibt).
  --alert-window SECONDS
                    Das Zeitfenster, 3600 Sekunden, wenn nicht angegeben.
  -h, --help        Diese Hilfe anzeigen und beenden.
  -v, --version     Versionsinformation anzeigen und beenden.

Rückgabewert: 0 gerufen (oder schon gerufen), 1 der Ruf schlug fehl, 2 nichts
zu rufen, 3 eine Datendatei fehlt oder ist unlesbar, oder kein Kontakt hat
diesen Namen, 4 abgebrochen, 64 ein unbekanntes Argument, eine Nachricht, die
nicht aus Ziffern besteht, oder ein PAYLOAD, das keine Benachrichtigung ist.
Siehe summora-notify(1).
</numerusform>
        </translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; of --alert-file holds no Alertmanager notification: a JSON object with its groupKey, as Alertmanager&apos;s webhook sends it.</source>
        <translation>Die Datei „%1“ von --alert-file enthält keine Benachrichtigung von Alertmanager: ein JSON-Objekt mit seinem groupKey, wie es der Webhook von Alertmanager sendet.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; of --alert-file cannot be read: %2.</source>
        <extracomment>%2 is the system&apos;s reason.</extracomment>
        <translation>Die Datei „%1“ von --alert-file kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Give the notification with --alert or with --alert-file, not with both.</source>
        <translation>Geben Sie die Benachrichtigung mit --alert oder mit --alert-file an, nicht mit beiden.</translation>
    </message>
</context>
<context>
    <name>Notice</name>
    <message>
        <source>Notice</source>
        <extracomment>The title of the boxes that tell or ask the user something.</extracomment>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>PageHistoryWindow</name>
    <message>
        <source>Page History</source>
        <translation>Rufprotokoll</translation>
    </message>
    <message>
        <source>Time</source>
        <extracomment>The columns: when, which program paged (Summora or Auto Notify), whom, the pager number, how the page ended, and why it did not go out.</extracomment>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>PagerListModel</name>
    <message>
        <source>Auto Notify</source>
        <extracomment>Said of the contact marked for Auto Notify, the one summora-notify pages.</extracomment>
        <translation>Auto-Benachrichtigung</translation>
    </message>
</context>
<context>
    <name>WindowParts</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Pages people by modem</source>
        <translation>Personenruf per Modem</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Weiter</translation>
    </message>
</context>
</TS>
