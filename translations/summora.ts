<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>Form1</name>
    <message>
        <location filename="../app/entry_window.cpp" line="+34"/>
        <source>Pager Name:  (Example.. Joe Smith)</source>
        <extracomment>Joe Smith is an example of a name; a name common in the language suits better.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pager Number:  (Example.. 5551212)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Numeric Message:  (Example.. 9115569)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Auto Notify:</source>
        <extracomment>The box that marks the one contact summora-notify pages.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <location filename="../app/list_window.cpp" line="+55"/>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Page &amp;History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A&amp;bout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;How To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Pager List:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Config</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <location filename="../app/config_window.cpp" line="+25"/>
        <source>Summora Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pager Delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Modem Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Initialization:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <location filename="../app/help_window.cpp" line="+36"/>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+14"/>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>How To</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <location filename="../messages/file_messages.cpp" line="+267"/>
        <source>The data file %1 cannot hold a double quote or a line break in a value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>The data file %1 has reached its limit of %n MiB.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The data file %1 cannot be written (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+64"/>
        <source>The data file %1 is locked by another program (process %2), which has held it too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The data file %1 cannot be locked (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The data folder %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The data folder %1 cannot be read (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../messages/contact_messages.cpp" line="+59"/>
        <source>The Initialization string must be 1 to %n characters: letters, digits, spaces and the signs on a keyboard, without a double quote or an accented letter. Most modems take ATDT.</source>
        <extracomment>ATDT is the modem command that dials by tone.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../messages/call_messages.cpp" line="+26"/>
        <source>Dialing %1 at %2.</source>
        <extracomment>%1 is the contact&apos;s name, %2 the pager number being dialled.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>The pager number &quot;%1&quot; cannot be dialled: use at most %n digits.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The pager number &quot;%1&quot; cannot be dialled: use digits only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>The pager message &quot;%1&quot; cannot be sent: use at most %n digits.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The pager message &quot;%1&quot; cannot be sent: use digits only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The pager delay &quot;%1&quot; is not a usable number of seconds: use a whole number from 0 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>The initialization string &quot;%1&quot; cannot be used: use 1 to %n printable characters, such as ATDT, and no double quote.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Permission denied: only members of the dialout group may open it. Choose another Modem Port in Summora&apos;s Config window, or join the group (then log in again) with root&apos;s password:
%1</source>
        <extracomment>dialout is the name of the group; %1 is the command that joins it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Permission denied: %1 belongs to %2 (group %3), and you may not open it. Choose another Modem Port in Summora&apos;s Config window, or start what makes that device (the modem simulator, socat) as your own user.</source>
        <extracomment>%1 is the device, %2 the user it belongs to, %3 its group.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Permission denied: you may not open it. Choose another Modem Port in Summora&apos;s Config window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Paging %1 failed: the modem answered %2.</source>
        <extracomment>%2 is the modem&apos;s own answer, such as BUSY or NO CARRIER.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Paging %1 failed: the connection to the modem was lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Paging %1 failed: the modem did not answer within %2 seconds.</source>
        <extracomment>%2 is a number of seconds with a fraction, such as 0.5, in the user&apos;s locale&apos;s way of writing numbers.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>Paging %1 failed: the modem did not answer within %n seconds.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../messages/file_messages.cpp" line="-326"/>
        <source>Restore it from a backup, or write the first-start settings into it (then set the Modem Port in Summora&apos;s Config window):
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Restore it from a backup, or create it empty (then, in Summora, check the Auto Notify box of the contact to page):
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Restore it from a backup, or create it empty, with no contact marked for Auto Notify:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Restore it from a backup, or start with an empty list:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore it from a backup, or let the next page start a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Move it away, then restore the file from a backup, or write the first-start settings into it (then set the Modem Port in Summora&apos;s Config window):
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Move it away, then restore the file from a backup, or create it empty (then, in Summora, check the Auto Notify box of the contact to page):
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Move it away, then restore the file from a backup, or create it empty, with no contact marked for Auto Notify:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Move it away, then restore the file from a backup, or start with an empty list:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Move it away, then restore the file from a backup, or let the next page start a new one:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Move it away, then restore the file from a backup, or remove it:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Remove the link, then restore the file from a backup, or write the first-start settings into it (then set the Modem Port in Summora&apos;s Config window):
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Remove the link, then restore the file from a backup, or create it empty (then, in Summora, check the Auto Notify box of the contact to page):
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Remove the link, then restore the file from a backup, or create it empty, with no contact marked for Auto Notify:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Remove the link, then restore the file from a backup, or start with an empty list:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Remove the link, then restore the file from a backup, or let the next page start a new one:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Remove the link, then restore the file from a backup, or remove it:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The data file %1 is a folder, not a data file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The data file %1 is a named pipe (FIFO), not a data file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The data file %1 is a character device, not a data file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The data file %1 is a block device, not a data file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The data file %1 is a socket, not a data file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The data file %1 is a special file, not a data file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-16"/>
        <source>The data folder %1 is a regular file, not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The data folder %1 is a named pipe (FIFO), not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The data folder %1 is a character device, not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The data folder %1 is a block device, not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The data folder %1 is a socket, not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The data folder %1 is a special file, not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The data file %1 does not exist: Summora writes it for itself and reads it back at once, and another program removed it in between.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The data file %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The data file %1 cannot be read (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Make it yours to read and write:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Restore it from a backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>The data file %1 is larger than %n MiB, far more than a data file holds, so it is not the right file.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>The data file %1 ends in an incomplete record: each record needs %n fields, in double quotes and separated by commas.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Complete its last record with a text editor, then start Summora again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Complete its last record with a text editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The data file %1 holds a double quote or a line break inside the record of &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Correct that record with a text editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Delete contacts you no longer need, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Free some disk space, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Make the data folder and its files yours to write to, then try again:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The data file %1 is a link to %2, which is not a file of your own that only you can change, in a folder that only you can change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Put the file itself in the data folder, after checking what it holds:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The data file %1 is a link to %2, which does not exist, and Summora writes nothing through such a link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The data file %1 is a link that leads back to itself through links, to no file at all, and Summora reads and writes nothing through it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Remove the link:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>The data file %1 has %n names (hard links): it is also a file of another name, which Summora&apos;s writes to it would change.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Remove this name (the file stays under its others), and Summora makes a file of its own at its next start:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The data file %1 is locked by another program, which has held it too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>It may run on another machine that shares the data folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The data file %1 cannot be locked (%2): the file system of the data folder does not lock files, which Summora needs so that two programs never change the same file at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>On NFS, mount it without the nolock option and with the lock service (rpc.statd) running.</source>
        <extracomment>rpc.statd is the name of NFS&apos;s lock service; nolock is a mount option.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The data file %1 holds a contact without a name, which Summora cannot put back into the pager list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Look at what it holds, add the contact again with a name if you need it, then remove the file:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The data file %1 holds no contact named &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Give the name exactly as Summora&apos;s list shows it: capitals, spaces and accents count.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Summora is not set up for the user %1: the data folder %2 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Summora is not set up for the user %1: the data folder %2 is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Move it away, and summora makes a new one at its next start:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The data folder %1 belongs to another user (user ID %2), and Summora uses only a data folder of your own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Make it yours:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The data folder %1 can be changed by other users (its mode is %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Make it yours alone:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The data folder %1 cannot be created (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Check that you may write to the folder above it:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Start summora as %1, set the Modem Port in its Config window, add the contact to page and check its Auto Notify box.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <source>%1 could not be opened for editing: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The contact could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The contact %1 (pager number %2, message %3) could not be written back to the contact file; it stays in the recovery file, and Summora puts it back at its next start: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The contact %1 (pager number %2, message %3) could not be written back to the contact file: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 could not be deleted: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 was deleted, but the Auto Notify contact could not be cleared; Summora clears it at its next start: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 was deleted, but the Auto Notify contact could not be cleared: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 could not be paged: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The settings could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A contact that was being edited when Summora ended could not be put back; it stays in the recovery file, and Summora puts it back at its next start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A contact that was being edited when Summora ended could not be put back: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../messages/contact_messages.cpp" line="-44"/>
        <source>The Pager Name cannot contain a double quote (&quot;). Please remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The Pager Number cannot contain a double quote (&quot;). Please remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The Numeric Message cannot contain a double quote (&quot;). Please remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The Pager Delay cannot contain a double quote (&quot;). Please remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The Modem Port cannot contain a double quote (&quot;). Please remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The Initialization cannot contain a double quote (&quot;). Please remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>The Pager Number must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>The Numeric Message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The Pager Delay must be a whole number of seconds from 0 to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The Modem Port &quot;%1&quot; is not a serial port: use a number such as 1, or a device such as /dev/ttyUSB0.</source>
        <extracomment>%1 is what was typed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>You must first select a record to edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>You must first select a person to page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is being edited. Save or cancel the edit first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The Pager Name, Number and Numeric Message fields are required fields. Would you like to cancel this record entry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 is already the primary contact. Edit %1&apos;s record before making %2 the primary contact.</source>
        <extracomment>The primary contact is the one marked for Auto Notify; %1 is it, %2 the contact saved.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 is already the primary contact, so %2 was put back without Auto Notify.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1&apos;s record was put back: Summora ended while it was being edited.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is already the primary contact, so %2 is no longer marked for Auto Notify.</source>
        <extracomment>The primary contact is the one marked for Auto Notify; %1 is it, %2 the contact put back.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../messages/program_messages.cpp" line="+22"/>
        <source>Summora is already running for %1 but does not answer.
It is process %2. If its window does not come back, end it with this command, then start Summora again:
kill -TERM %2 &amp;&amp; kill -CONT %2</source>
        <extracomment>%1 is the data folder, %2 the process; the last line is a command.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+120"/>
        <source>%1

Summora will now close.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>running without a window: %1</source>
        <extracomment>Written after &quot;summora-notify: &quot; on standard error; %1 is why the window could not load.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-8"/>
        <source>needs a graphical display; start it from a desktop session (DISPLAY or WAYLAND_DISPLAY must name a running display)</source>
        <extracomment>Written after &quot;summora: &quot; on standard error.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../messages/call_messages.cpp" line="+119"/>
        <source>No contact is marked for Auto Notify. In Summora, select the contact to page, press Edit, check its Auto Notify box and press OK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../messages/command_line_messages.cpp" line="+33"/>
        <source>Usage: summora [option]
Keeps a list of pager contacts and pages them through a modem.
It needs a graphical display. See summora(1).

Options:
  -h, --help     Show this help and end.
  -v, --version  Show the version and end.
</source>
        <extracomment>The answer to summora --help. Keep the options&apos; names and the lines within 80 columns.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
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
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The option &apos;--%1&apos; is given more than once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The file &apos;%1&apos; of --alert-file holds no Alertmanager notification: a JSON object with its groupKey, as Alertmanager&apos;s webhook sends it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The file &apos;%1&apos; of --alert-file cannot be read: %2.</source>
        <extracomment>%2 is the system&apos;s reason.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Give the notification with --alert or with --alert-file, not with both.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1: %2 See &apos;%1 --help&apos;.
</source>
        <extracomment>%1 is the program&apos;s name, %2 why its command line is refused.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../messages/call_messages.cpp" line="-298"/>
        <source>Set the Modem Port in Summora&apos;s Config window to a number such as 1, or a device such as /dev/ttyUSB0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The modem port &quot;%1&quot; is not a serial port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>It is in use by another program (process %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It is in use by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wait for it to end, or choose another Modem Port in Summora&apos;s Config window.</source>
        <extracomment>&quot;it&quot; is the other program, which has the modem port.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+4"/>
        <source>There is no such device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Check that the modem is plugged in, or choose another Modem Port in Summora&apos;s Config window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Start what makes it at that path (the modem simulator, socat or another program), or choose another Modem Port in Summora&apos;s Config window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>It is not a serial port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>It is not in use: its lock file %1 was left behind by process %2, which no longer runs.</source>
        <extracomment>%1 is the lock file, %2 the process it names.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Remove that stale lock file:
%1</source>
        <extracomment>%1 is the command that removes the file, on a line of its own.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Remove that stale lock file, with root&apos;s password:
%1</source>
        <extracomment>%1 is the command that removes the file, on a line of its own.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Check the modem and its cable, or choose another Modem Port in Summora&apos;s Config window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The system gave no reason.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1.</source>
        <extracomment>The system&apos;s reason why the port could not be opened, without its full stop, as a sentence of its own.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Comm Port %1 not available.</source>
        <extracomment>&quot;Comm Port&quot; is the program&apos;s traditional word for the modem port; %1 is the port.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Change the CommPort property to another port.</source>
        <extracomment>&quot;CommPort property&quot; is the program&apos;s traditional word for the modem port&apos;s setting.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change the CommPort property to another port in the main program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Paged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Line busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No dial tone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No carrier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Modem error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Modem did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Modem connection lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Port not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot be sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No Auto Notify contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Auto Notify</source>
        <extracomment>Which program paged: summora-notify, which pages the contact marked for Auto Notify.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Serial device by %1, %2</source>
        <extracomment>A serial device of the Modem Port list: %1 its maker, %2 the device its stable link leads to now.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Serial device by %1</source>
        <extracomment>A serial device of the Modem Port list: %1 its maker.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Serial device, %1</source>
        <extracomment>A serial device of the Modem Port list: %1 the device its stable link leads to now.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../messages/file_messages.cpp" line="+16"/>
        <source>This page is missing from the page history: the data file %1 cannot be written (%2). Free some disk space for the next pages to be recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>This page is missing from the page history: the data file %1 has reached its limit of %n MiB. Move it away, and the next page starts a new one:
%2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This page is missing from the page history: %1</source>
        <extracomment>%1 is the data file&apos;s problem, in sentences of its own.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>The page history was not cut to its newest %n records; the next page tries again. %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>This page may be missing from the page history: the program was ended before its record was written to the disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The page history cannot be read. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n lines of %1 hold no page record and are not listed.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../messages/call_messages.cpp" line="+2"/>
        <source>Serial device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 by %2, %3</source>
        <extracomment>A serial device of the Modem Port list: %1 what it is, %2 its maker, %3 the device its stable link leads to now.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 by %2</source>
        <extracomment>A serial device of the Modem Port list: %1 what it is, %2 its maker.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, %2</source>
        <extracomment>A serial device of the Modem Port list: %1 what it is, %2 the device its stable link leads to now.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../messages/wording.cpp" line="+33"/>
        <source>%1… (%n characters)</source>
        <extracomment>A value cut to its first characters, and its length.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+34"/>
        <source>%1 %2</source>
        <extracomment>Two sentences of one message, the second after the first: what is wrong, then what to do.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../messages/program_messages.cpp" line="-116"/>
        <source>End it there, then start Summora again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Summora is already running for %1 on another machine that shares the folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Summora is already running for %1 on %2 (process %3).</source>
        <extracomment>%1 is the data folder, %2 the machine, %3 the process.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>End that program, then start Summora again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The data folder %1 is locked by another program, unknown (process %2), not by Summora.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The data folder %1 is locked by another program, %2 (process %3), not by Summora.</source>
        <extracomment>%2 is the name of the program that holds the folder, %3 its process.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Summora is already running for %1 (process %2), but another program of yours, %4 (process %3), has taken the name on which Summora is asked to come forward, so its window cannot be brought forward from here.
Bring Summora&apos;s window forward yourself, or end %4, then end Summora and start it again.</source>
        <extracomment>%1 is the data folder, %2 the process of summora, %3 and %4 the process and name of the program that answers in its place.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Summora is already running for %1 (process %2), but process %3 of the user %4 has taken the name on which Summora is asked to come forward, so its window cannot be brought forward from here.
Bring Summora&apos;s window forward yourself.</source>
        <extracomment>%1 is the data folder, %2 the process of summora, %3 the process and %4 the user of the program that answers in its place.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Another program has taken the name on which a second start of Summora asks this one to come forward, so starting Summora again will not bring this window forward. Once that program has ended, end Summora and start it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Another program of yours, %1 (process %2), has taken the name on which a second start of Summora asks this one to come forward, so starting Summora again will not bring this window forward. End %1, then end Summora and start it again.</source>
        <extracomment>%1 is the name of the program, %2 its process.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Process %1 of the user %2 has taken the name on which a second start of Summora asks this one to come forward, so starting Summora again will not bring this window forward. Ask %2 or the administrator to end that process, then end Summora and start it again.</source>
        <extracomment>%1 is the process, %2 the user it runs as.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The data folder %1 is on a file system mounted read-only: Summora shows the pager list and pages, but cannot add, edit or delete contacts, change the settings or keep the page history.</source>
        <extracomment>%1 is the data folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>An edit or a delete that was under way when Summora last ended is finished at its first start on a folder it can write.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>To make changes, mount the folder for writing, then start Summora again:
%1</source>
        <extracomment>The last line is a command.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The data folder %1 is mounted read-only, so Summora cannot change its contacts or settings.</source>
        <translation></translation>
    </message>
    <message>
        <location filename="../messages/call_messages.cpp" line="-99"/>
        <source>The message had gone out; then the connection to the modem was lost during the final wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../messages/file_messages.cpp" line="-93"/>
        <source>No contact was selected, and the contact file could not be rewritten: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../messages/command_line_messages.cpp" line="-34"/>
        <source>The message &apos;%1&apos; of --message must be digits only, at most %n of them, without spaces or characters such as -, ( or ).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The argument &apos;%1&apos; is not valid UTF-8 text.</source>
        <extracomment>%1 is the argument, each byte of it that is not UTF-8 written as a backslash, x and the byte&apos;s two hexadecimal digits.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-41"/>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../messages/call_messages.cpp" line="+119"/>
        <source>%1 was paged for this alert at %2; the page is not sent again.</source>
        <extracomment>%1 is the contact, %2 the time of the page as the page history gives it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Another request for this alert, which ended at %2, did not page %1: %3 Try again later.</source>
        <extracomment>%1 is the contact, %2 the time the other request ended, %3 what it was told.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>Paging %1 failed: the page before it in the line for the modem has had the port for more than %n seconds and has not ended. Look for a summora-notify that hangs, or end it.</source>
        <extracomment>%1 is the contact.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../messages/command_line_messages.cpp" line="+13"/>
        <source>The value of --alert is not an Alertmanager notification: a JSON object with its groupKey, as Alertmanager&apos;s webhook sends it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The value &apos;%1&apos; of --alert-window must be a whole number of seconds, at most a year.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Notice</name>
    <message>
        <location filename="../app/notice.cpp" line="+21"/>
        <source>Notice</source>
        <extracomment>The title of the boxes that tell or ask the user something.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageHistoryWindow</name>
    <message>
        <location filename="../app/page_history_window.cpp" line="+41"/>
        <location line="+17"/>
        <source>Page History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Time</source>
        <extracomment>The columns: when, which program paged (Summora or Auto Notify), whom, the pager number, how the page ended, and why it did not go out.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PagerListModel</name>
    <message>
        <location filename="../app/pager_list_model.cpp" line="+83"/>
        <source>Auto Notify</source>
        <extracomment>Said of the contact marked for Auto Notify, the one summora-notify pages.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowParts</name>
    <message>
        <location filename="../widgets/window_parts.cpp" line="+131"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <location filename="../app/splash_window.cpp" line="+55"/>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pages people by modem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
