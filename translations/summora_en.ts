<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>Messages</name>
    <message numerus="yes">
        <source>The pager number &quot;%1&quot; cannot be dialled: use at most %n digits.</source>
        <translation>
            <numerusform>The pager number &quot;%1&quot; cannot be dialled: use at most %n digit.</numerusform>
            <numerusform>The pager number &quot;%1&quot; cannot be dialled: use at most %n digits.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The pager message &quot;%1&quot; cannot be sent: use at most %n digits.</source>
        <translation>
            <numerusform>The pager message &quot;%1&quot; cannot be sent: use at most %n digit.</numerusform>
            <numerusform>The pager message &quot;%1&quot; cannot be sent: use at most %n digits.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The initialization string &quot;%1&quot; cannot be used: use 1 to %n printable characters, such as ATDT, and no double quote.</source>
        <translation>
            <numerusform>The initialization string &quot;%1&quot; cannot be used: use 1 to %n printable character, such as ATDT, and no double quote.</numerusform>
            <numerusform>The initialization string &quot;%1&quot; cannot be used: use 1 to %n printable characters, such as ATDT, and no double quote.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paging %1 failed: the modem did not answer within %n seconds.</source>
        <translation>
            <numerusform>Paging %1 failed: the modem did not answer within %n second.</numerusform>
            <numerusform>Paging %1 failed: the modem did not answer within %n seconds.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paging %1 failed: the page before it in the line for the modem has had the port for more than %n seconds and has not ended. Look for a summora-notify that hangs, or end it.</source>
        <extracomment>%1 is the contact.</extracomment>
        <translation>
            <numerusform>Paging %1 failed: the page before it in the line for the modem has had the port for more than %n second and has not ended. Look for a summora-notify that hangs, or end it.</numerusform>
            <numerusform>Paging %1 failed: the page before it in the line for the modem has had the port for more than %n seconds and has not ended. Look for a summora-notify that hangs, or end it.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The message &apos;%1&apos; of --message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</source>
        <translation>
            <numerusform>The message &apos;%1&apos; of --message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</numerusform>
            <numerusform>The message &apos;%1&apos; of --message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The Pager Number must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</source>
        <translation>
            <numerusform>The Pager Number must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</numerusform>
            <numerusform>The Pager Number must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The Numeric Message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</source>
        <translation>
            <numerusform>The Numeric Message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</numerusform>
            <numerusform>The Numeric Message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The Initialization string must be 1 to %n characters: letters, digits, spaces and the signs on a keyboard, without a double quote or an accented letter. Most modems take ATDT.</source>
        <extracomment>ATDT is the modem command that dials by tone.</extracomment>
        <translation>
            <numerusform>The Initialization string must be 1 to %n character: letters, digits, spaces and the signs on a keyboard, without a double quote or an accented letter. Most modems take ATDT.</numerusform>
            <numerusform>The Initialization string must be 1 to %n characters: letters, digits, spaces and the signs on a keyboard, without a double quote or an accented letter. Most modems take ATDT.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The data file %1 is larger than %n MiB, far more than a data file holds, so it is not the right file.</source>
        <translation>
            <numerusform>The data file %1 is larger than %n MiB, far more than a data file holds, so it is not the right file.</numerusform>
            <numerusform>The data file %1 is larger than %n MiB, far more than a data file holds, so it is not the right file.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The data file %1 ends in an incomplete record: each record needs %n fields, in double quotes and separated by commas.</source>
        <translation>
            <numerusform>The data file %1 ends in an incomplete record: each record needs %n field, in double quotes and separated by commas.</numerusform>
            <numerusform>The data file %1 ends in an incomplete record: each record needs %n fields, in double quotes and separated by commas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The data file %1 has reached its limit of %n MiB.</source>
        <translation>
            <numerusform>The data file %1 has reached its limit of %n MiB.</numerusform>
            <numerusform>The data file %1 has reached its limit of %n MiB.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The data file %1 has %n names (hard links): it is also a file of another name, which Summora&apos;s writes to it would change.</source>
        <translation>
            <numerusform>The data file %1 has %n name (hard links): it is also a file of another name, which Summora&apos;s writes to it would change.</numerusform>
            <numerusform>The data file %1 has %n names (hard links): it is also a file of another name, which Summora&apos;s writes to it would change.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This page is missing from the page history: the data file %1 has reached its limit of %n MiB. Move it away, and the next page starts a new one:
%2</source>
        <translation>
            <numerusform>This page is missing from the page history: the data file %1 has reached its limit of %n MiB. Move it away, and the next page starts a new one:
%2</numerusform>
            <numerusform>This page is missing from the page history: the data file %1 has reached its limit of %n MiB. Move it away, and the next page starts a new one:
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The page history was not cut to its newest %n records; the next page tries again. %1</source>
        <translation>
            <numerusform>The page history was not cut to its newest %n record; the next page tries again. %1</numerusform>
            <numerusform>The page history was not cut to its newest %n records; the next page tries again. %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of %1 hold no page record and are not listed.</source>
        <translation>
            <numerusform>One line of %1 holds no page record and is not listed.</numerusform>
            <numerusform>%n lines of %1 hold no page record and are not listed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1… (%n characters)</source>
        <extracomment>A value cut to its first characters, and its length.</extracomment>
        <translation>
            <numerusform>%1… (%n character)</numerusform>
            <numerusform>%1… (%n characters)</numerusform>
        </translation>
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
            <numerusform>Usage: summora-notify [--contact NAME] [--message DIGITS] [--alert PAYLOAD]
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
</numerusform>
            <numerusform>Usage: summora-notify [--contact NAME] [--message DIGITS] [--alert PAYLOAD]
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
</numerusform>
        </translation>
    </message>
</context>
</TS>
